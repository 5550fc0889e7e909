/*
 * Reads the list of exceptions to the normal flattening of protobuf messages and answers questions
 * about it. `parse` checks the form of each line and stores it twice: as a line, for later
 * messages, and merged into one record per message and field. `check` then holds the lines against
 * the real schema, so it must run after `parse`. `hasFlattener` and `forField` are plain lookups
 * in the parsed data. Both passes stop at the first error and name its line where one is at fault.
 */
#include "Departures.h"

#include <cstdlib>
#include <map>
#include <sstream>

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

namespace {

const char kNoFlattener[] = "no-flattener";

bool isInteger(const std::string& text) {
    if (text.empty()) return false;
    char* end = nullptr;
    std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

// The size test comes first because the subtraction would wrap round for a text shorter than the
// tail.
bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool Departures::parse(const std::string& text, std::string& error) {
    std::istringstream input(text);
    std::string raw;
    int number = 0;
    while (std::getline(input, raw)) {
        ++number;
        // Without a '#', find returns npos and substr keeps the whole line.
        raw = raw.substr(0, raw.find('#'));
        std::istringstream words(raw);
        Line line{number, "", "", "", ""};
        if (!(words >> line.message)) continue;
        std::string extra;
        // The argument may be missing, but nothing may follow it: "Foo bar key id" is accepted and
        // "Foo bar key id x" is an error.
        if (!(words >> line.field >> line.departure) || (words >> line.argument && words >> extra)) {
            error = "departures line " + std::to_string(number) +
                    ": expected <message> <field> <departure> [arg]";
            return false;
        }
        if (line.departure == kNoFlattener) {
            if (line.field != "*" || !line.argument.empty()) {
                error = "departures line " + std::to_string(number) + ": no-flattener takes the field '*'";
                return false;
            }
            withoutFlattener_.insert(line.message);
            lines_.push_back(line);
            continue;
        }
        // Several lines may name the same field; they add to one record, so "key" and "int32" can
        // hold together. A second line of the same kind replaces the earlier argument.
        FieldDeparture& field = fields_[{line.message, line.field}];
        const bool takesArgument = line.departure == "key" || line.departure == "absent";
        // Equal values are the two wrong cases: an argument is needed but missing, or given but
        // not wanted. An unknown word without an argument passes here and is caught at the end of
        // the chain.
        if (takesArgument == line.argument.empty()) {
            error =
                "departures line " + std::to_string(number) + ": wrong argument for '" + line.departure + "'";
            return false;
        }
        if (line.departure == "key") {
            field.key = line.argument;
        } else if (line.departure == "absent") {
            if (!isInteger(line.argument)) {
                error = "departures line " + std::to_string(number) + ": absent takes an integer";
                return false;
            }
            // Kept as text so that an empty string can mean that no value was given; `checkLine`
            // relies on that.
            field.absentValue = line.argument;
        } else if (line.departure == "present-only") {
            field.presentOnly = true;
        } else if (line.departure == "non-empty-only") {
            field.nonEmptyOnly = true;
        } else if (line.departure == "int32") {
            field.lowBits32 = true;
        } else if (line.departure == "skip") {
            field.skipped = true;
        } else {
            error =
                "departures line " + std::to_string(number) + ": unknown departure '" + line.departure + "'";
            return false;
        }
        lines_.push_back(line);
    }
    return true;
}

bool Departures::checkLine(const Line& line, const FieldDescriptor* field, std::string& error) const {
    const bool repeated = field->is_repeated();
    const auto type = field->type();
    const bool int64 = type == FieldDescriptor::TYPE_INT64 || type == FieldDescriptor::TYPE_SINT64;
    const bool int32 = type == FieldDescriptor::TYPE_INT32 || type == FieldDescriptor::TYPE_SINT32;
    // This is the merged record of all lines for the field, not just this one. `parse` made an
    // entry for every line that gets here, so at() finds it.
    const FieldDeparture departure = fields_.at({line.message, line.field});
    bool fits = true;
    // Presence is needed because these departures tell an unset field from one set to its default,
    // which a plain proto3 scalar cannot do.
    if (line.departure == "present-only" || line.departure == "absent")
        fits = !repeated && field->has_presence();
    if (line.departure == "absent") fits = fits && int32;
    if (line.departure == "non-empty-only") fits = repeated;
    if (line.departure == "int32") fits = !repeated && int64;
    if (departure.skipped && (departure.presentOnly || departure.nonEmptyOnly || departure.lowBits32 ||
                              !departure.key.empty() || !departure.absentValue.empty())) {
        fits = false;
    }
    if (!fits) {
        error = "departures line " + std::to_string(line.number) + ": '" + line.departure +
                "' does not fit " + field->full_name();
    }
    return fits;
}

bool Departures::check(const std::vector<const FileDescriptor*>& files, std::string& error) const {
    std::map<std::string, const Descriptor*> messages;
    std::set<std::string> fileNames;
    for (const FileDescriptor* file : files) {
        fileNames.insert(file->name());
        for (int i = 0; i < file->message_type_count(); ++i) {
            const Descriptor* message = file->message_type(i);
            // The short name is the key, so equal names clash even in different packages. Only
            // top-level messages are entered, so a line cannot name a nested one.
            if (!messages.emplace(message->name(), message).second) {
                error = "two messages are named " + message->name() + ": their flatteners would clash";
                return false;
            }
        }
    }
    for (const Line& line : lines_) {
        const std::string where = "departures line " + std::to_string(line.number) + ": ";
        if (line.departure == kNoFlattener) {
            // A name ending in ".proto" switches off a whole schema file and must be spelled as
            // the descriptor gives it; other names are messages.
            const bool known = endsWith(line.message, ".proto") ? fileNames.count(line.message) != 0
                                                                : messages.count(line.message) != 0;
            if (!known) {
                error = where + "no schema declares " + line.message;
                return false;
            }
            continue;
        }
        auto message = messages.find(line.message);
        if (message == messages.end()) {
            error = where + "no schema declares the message " + line.message;
            return false;
        }
        const FieldDescriptor* field = message->second->FindFieldByName(line.field);
        if (!field) {
            error = where + line.message + " has no field " + line.field;
            return false;
        }
        // A departure on a message without a flattener could have no effect, so it is refused
        // instead of being silently ignored.
        if (!hasFlattener(message->second)) {
            error = where + line.message + " has no flattener";
            return false;
        }
        if (!checkLine(line, field, error)) return false;
    }
    return true;
}

// False if either the message itself or the file declaring it is listed.
bool Departures::hasFlattener(const Descriptor* message) const {
    return withoutFlattener_.count(message->name()) == 0 &&
           withoutFlattener_.count(message->file()->name()) == 0;
}

// A field without a line gets a default record, so callers need no separate test for it.
FieldDeparture Departures::forField(const FieldDescriptor* field) const {
    auto it = fields_.find({field->containing_type()->name(), field->name()});
    return it == fields_.end() ? FieldDeparture{} : it->second;
}
