/*
 * Builds scenarios through step factories and chainable calls, which the scenario file parser uses
 * as well. Rule calls change the rule in place and return it; the order of steps counts, because a
 * new step joins the answer opened last. Input is stored without being checked.
 */
#include "localserver/Scenario.h"

namespace localserver {

Step Step::Respond(std::string command, boost::shared_ptr<Sfs2X::ISFSObject> params,
                   std::optional<std::int32_t> roomId) {
    Step step;
    step.kind = Kind::kRespond;
    step.command = std::move(command);
    step.params = std::move(params);
    step.roomId = roomId;
    return step;
}

Step Step::PublicMessage(std::int32_t roomId, std::int32_t senderId, std::string text) {
    Step step;
    step.kind = Kind::kPublicMessage;
    step.roomId = roomId;
    step.senderId = senderId;
    step.text = std::move(text);
    return step;
}

Step Step::Close() {
    Step step;
    step.kind = Kind::kClose;
    return step;
}

Step Step::Stop() {
    Step step;
    step.kind = Kind::kStop;
    return step;
}

Rule& Rule::Where(const std::string& key, boost::shared_ptr<Sfs2X::SFSDataWrapper> value) {
    // `match` stays null until the first condition, so a rule without one puts no demand on the
    // parameters.
    if (!match) match = Sfs2X::SFSObject::NewInstance();
    match->Put(key, std::move(value));
    return *this;
}

Rule& Rule::InRoom(std::int32_t id) {
    roomId = id;
    return *this;
}

Rule& Rule::ForUser(std::string name) {
    userName = std::move(name);
    return *this;
}

Rule& Rule::Once() {
    once = true;
    return *this;
}

Rule& Rule::Next() {
    // An answer that gets no steps still counts as one: the match that takes it does nothing.
    later.emplace_back();
    return *this;
}

// Before any Next the step goes to `steps`; after two Next calls it goes to `later[1]`.
Rule& Rule::Then(Step step) {
    (later.empty() ? steps : later.back()).push_back(std::move(step));
    return *this;
}

Rule& Rule::Respond(std::string command, boost::shared_ptr<Sfs2X::ISFSObject> params,
                    std::optional<std::int32_t> roomId) {
    return Then(Step::Respond(std::move(command), std::move(params), roomId));
}

Scenario& Scenario::AddAccount(std::string userName, std::string password, std::int32_t userId) {
    accounts.push_back({std::move(userName), std::move(password), userId, 0});
    return *this;
}

// The reference points into `rules`: finish with it before adding another rule, which may move the
// vector's elements.
Rule& Scenario::On(std::string command) {
    rules.emplace_back();
    rules.back().command = std::move(command);
    return rules.back();
}

Rule& Scenario::OnLogin() {
    rules.emplace_back();
    rules.back().onLogin = true;
    return rules.back();
}

Scenario& Scenario::PushAfter(std::chrono::milliseconds after, Step step) {
    pushes.push_back({after, std::move(step)});
    return *this;
}

Scenario& Scenario::Serve(std::string path, std::string body, std::string contentType) {
    HttpAnswer answer;
    answer.contentType = std::move(contentType);
    answer.body = std::move(body);
    Route("GET", std::move(path)).answers.push_back(std::move(answer));
    return *this;
}

// As with rules, the reference lasts only until the next route is added, by this call or by Serve.
HttpBody& Scenario::Route(std::string method, std::string path) {
    http.emplace_back();
    http.back().method = std::move(method);
    http.back().path = std::move(path);
    return http.back();
}

}  // namespace localserver
