// Walks every message flattener with an empty and a fully filled message and checks the result against a
// prediction made from the schema's descriptors, the general rule and the departures listed below.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "flattener_family.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using W = connection_data_wrapper;

// The departures from the general rule, one line each, as the lobby and in-game flattener lists give them.
const std::set<std::string> kListedDepartures = {
    // Keys that are not the field's name.
    "key PBPlayerPosition.userId userid",
    "key PBUserUnReady.positions readyPositions",
    "key PB_Phom_RoomState.countDown countdown",
    "key PB_Lieng_RoomState.countDown countdown",
    // 64-bit fields written as 32-bit integers. PB_TX_BetResult.balance replaces the player's gold and
    // keeps its 64 bits, so it is not here.
    "int32 PB_Auth_Response.coin",
    "int32 PBReceipt.goldAmount",
    "int32 PB_Message.senderFbId",
    "int32 PB_OE_Viewer.balance",
    "int32 PB_Lieng_Player.betAmount",
    "int32 PB_Lieng_Raise.betAmount",
    "int32 PB_Lieng_Call.betAmount",
    "int32 PB_Lieng_Fold.betAmount",
    // Not copied.
    "skip PB_Promotion.webUrl",
    "skip PB_Promotion.iconUrl",
    "skip PB_Promotion.eventName",
    "skip PB_ServerMetaData.promotion",
    "skip PB_Auth_Response.transferXuDisabled",
    "skip PB_Auth_Response.giftCodeDisabled",
    "skip PB_LeaderBoardGoldCoin.coins",
    "skip PB_LeaderBoardGoldCoinItem.coin",
    "skip PB_FreeCoin_Request.fbFriendIds",
    // The owner seat of a table without an owner.
    "absent PB_RoomData.ownerPosition -1",
    // Present-only, lobby messages.
    "present-only PB_ServerMetaData.mainternanceMessage",
    "present-only PB_ServerMetaData.versionUpdate",
    "present-only PB_Auth_Response.fbId",
    "present-only PB_Auth_Response.jar",
    // A game configuration carries only the games it changes.
    "present-only PB_ConfigGame.commonConfig",
    "present-only PB_ConfigGame.phomConfig",
    "present-only PB_ConfigGame.tlConfig",
    "present-only PB_ConfigGame.liengConfig",
    "present-only PB_ConfigGame.samConfig",
    "present-only PB_ConfigGame.bacayConfig",
    "present-only PB_ConfigGame.txConfig",
    "present-only PB_ConfigGame.xdConfig",
    "present-only PB_ConfigGame.mbConfig",
    "present-only PB_ConfigCommon.transferFeePercent",
    "present-only PB_ConfigCommon.agencyTransferFeePercent",
    "present-only PB_FreeCoin_UserDetails.likedFb",
    "present-only PB_FreeCoin_UserDetails.sharedFb",
    "present-only PB_FreeCoin_UserDetails.ratedApp",
    "present-only PB_FreeCoinInfo.freeCoinConfig",
    "present-only PB_FreeCoinInfo.freeCoinUserDetails",
    "present-only PB_Push_TopupConfig.sms",
    "present-only PB_Push_TopupConfig.card",
    "present-only PB_Push_TopupConfig.iapGoogle",
    "present-only PB_Push_TopupConfig.iapApple",
    "present-only PB_Push_TopupConfig.smsPlus",
    "present-only PB_Push_TopupConfig.buyCoin",
    "present-only PB_LeaderBoardGoldCoinItem.fbId",
    // Present-only, in-game messages.
    "present-only PBUserReady.position",
    "present-only PB_TLMN_GiveUp.newRound",
    "present-only PB_TLMN_DealCards.finish",
    "present-only PB_TLMN_ThrowCards.newRound",
    "present-only PB_TLMN_ThrowCards.finish",
    "present-only PB_Sam_DealCards.finish",
    "present-only PB_Sam_GiveUp.newRound",
    "present-only PB_Sam_GiveUp.finish",
    "present-only PB_Sam_ThrowCards.finish",
    "present-only PB_Phom_RoomState.countDown",
    "present-only PB_Phom_RoomState.turnType",
    "present-only PB_Phom_DealCards.finish",
    "present-only PB_Phom_PickCard.finish",
    "present-only PB_Phom_ThrowCard.finish",
    "present-only PB_Phom_TakeCard.finish",
    "present-only PB_Phom_Reveal.finish",
    "present-only PB_Phom_SendCard.finish",
    "present-only PB_Lieng_RoomState.countDown",
    "present-only PB_Lieng_Raise.raiseDisabled",
    "present-only PB_Lieng_Raise.finish",
    "present-only PB_Lieng_Call.raiseDisabled",
    "present-only PB_Lieng_Call.finish",
    "present-only PB_Lieng_Fold.raiseDisabled",
    "present-only PB_Lieng_Fold.finish",
    "present-only PB_MauBinh_RoomState.result",
    "present-only PB_OE_RoomState.masterPosition",
    "present-only PB_Bacay_RoomState.chuongPosition",
    "present-only PB_Bacay_RoomState.betCountdown",
    "present-only PB_Bacay_RoomState.dealCardToFinishCountdown",
    "present-only PB_Bacay_RoomState.selectChuongCountdown",
    "present-only PB_Bacay_RoomState.finishedToRestartCountDown",
    "present-only PB_Bacay_Finish.chickenWin",
    "present-only PB_TX_State.dices",
    "present-only PB_TX_State.histories",
    "present-only PB_TX_Finish.dices",
    "present-only PB_TX_Finish.balance",
    "present-only PB_TX_Finish.balanceSequence",
    // The Mau binh result lists, read by presence.
    "non-empty-only PB_MauBinh_Result.players",
    "non-empty-only PB_MauBinh_Result.maubinh",
    "non-empty-only PB_MauBinh_Result.binhlung",
    "non-empty-only PB_MauBinh_Result.chi1",
    "non-empty-only PB_MauBinh_Result.chi2",
    "non-empty-only PB_MauBinh_Result.chi3",
    "non-empty-only PB_MauBinh_Result.sapHo",
    "non-empty-only PB_MauBinh_Result.chiAt",
};

// A default-constructed Departure means the general rule alone. An empty key stands for the
// field's own name, and absent is optional so that a listed value of 0 would differ from no value
// listed.
struct Departure {
    std::string key;
    bool presentOnly = false;
    bool nonEmptyOnly = false;
    bool lowBits32 = false;
    bool skipped = false;
    std::optional<int32_t> absent;
};

// "Message.field" -> its departures, read from the listed lines.
std::map<std::string, Departure> departuresByField(const std::set<std::string>& lines) {
    std::map<std::string, Departure> byField;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string kind, field, argument;
        // For kinds without a third word, such as skip, the last read fails and argument stays
        // empty.
        words >> kind >> field >> argument;
        // The lookup creates the entry on first mention and finds it again later, so several lines
        // add up. PB_Phom_RoomState.countDown has a key line and a present-only line, and ends as
        // one Departure with both set.
        Departure& d = byField[field];
        if (kind == "key") d.key = argument;
        if (kind == "present-only") d.presentOnly = true;
        if (kind == "non-empty-only") d.nonEmptyOnly = true;
        if (kind == "int32") d.lowBits32 = true;
        if (kind == "skip") d.skipped = true;
        if (kind == "absent") d.absent = std::stoi(argument);
    }
    return byField;
}

// Goes through uint32_t, which keeps the value modulo 2^32, and then reads those bits as signed:
// 3000000004 becomes 3000000004 - 4294967296 = -1294967292.
int32_t low32(int64_t v) {
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// The tree the flattener of `m` should give: the general rule with the given departures, read through
// reflection (which the flatteners themselves do not use).
std::shared_ptr<connection_object> predict(const Message& m,
                                           const std::map<std::string, Departure>& departures) {
    auto object = std::make_shared<connection_object>();
    const Descriptor* d = m.GetDescriptor();
    const Reflection* r = m.GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        // The lookup uses the message name without its package, the form the listed lines have. A
        // nested message is looked up under its own type name, not under the field that holds it.
        auto found = departures.find(d->name() + "." + f->name());
        const Departure dep = found == departures.end() ? Departure{} : found->second;
        const std::string key = dep.key.empty() ? f->name() : dep.key;
        // HasField may only be asked of singular fields and FieldSize only of repeated ones;
        // protobuf treats a mix-up as a fatal error. The short-circuit asks only what the
        // departure calls for, so present-only lines must name singular fields and non-empty-only
        // lines repeated ones.
        if (dep.skipped || (dep.presentOnly && !r->HasField(m, f)) ||
            (dep.nonEmptyOnly && r->FieldSize(m, f) == 0)) {
            continue;
        }
        if (f->is_repeated()) {
            const int n = r->FieldSize(m, f);
            if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                // With n = 0 the list is still written, empty, so an empty repeated field keeps
                // its key unless it is listed as non-empty-only.
                connection_object::object_list list;
                for (int k = 0; k < n; ++k)
                    list.push_back(predict(r->GetRepeatedMessage(m, f, k), departures));
                object->putObjArray(key, list);
            } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_INT32) {
                std::vector<int> list;
                for (int k = 0; k < n; ++k) list.push_back(r->GetRepeatedInt32(m, f, k));
                object->put(key, list, W::TYPE_INT_ARRAY);
            } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_STRING) {
                std::vector<std::string> list;
                for (int k = 0; k < n; ++k) list.push_back(r->GetRepeatedString(m, f, k));
                object->put(key, list, W::TYPE_STRING_ARRAY);
            } else if (!departures.empty()) {
                // The bare rule has nothing for such a field; with the departures it must be skipped.
                ADD_FAILURE() << "no rule predicts " << f->full_name();
            }
            continue;
        }
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                // The listed value replaces only an unset field. An unset
                // PB_RoomData.ownerPosition gives -1, while one explicitly set to 0 gives 0;
                // without a listed value, GetInt32 returns the schema's default.
                object->putInt(key, dep.absent && !r->HasField(m, f) ? *dep.absent : r->GetInt32(m, f));
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                // The two branches store different type codes, and difference() compares codes
                // before values, so a flattener that narrows without being listed fails even for a
                // small number.
                if (dep.lowBits32) {
                    object->putInt(key, low32(r->GetInt64(m, f)));
                } else {
                    object->putLong(key, r->GetInt64(m, f));
                }
                break;
            case FieldDescriptor::CPPTYPE_BOOL:
                object->putBool(key, r->GetBool(m, f));
                break;
            case FieldDescriptor::CPPTYPE_STRING:
                object->putString(key, r->GetString(m, f));
                break;
            case FieldDescriptor::CPPTYPE_MESSAGE:
                // For an unset field GetMessage returns the default instance, so an absent nested
                // message still gives an object full of defaults. A type that held itself through
                // a singular field would recurse without end here under the bare rule.
                object->putObject(key, *predict(r->GetMessage(m, f), departures));
                break;
            default:
                ADD_FAILURE() << "no rule predicts " << f->full_name();
        }
    }
    return object;
}

// Declared ahead because the two overloads call each other: a wrapper may hold an object, whose
// entries are wrappers again.
std::string difference(const connection_object& actual, const connection_object& expected,
                       const std::string& at);

// T must be the type that belongs to the wrappers' code, and both must have the same code; the
// caller checks that first. The values are compared, not the pointers.
template <typename T>
bool sameStored(const W& a, const W& b) {
    return *a.as<T>() == *b.as<T>();
}

std::string difference(const W& a, const W& b, const std::string& at) {
    // This must come first, since the switch below picks one type from a.code and reads both
    // wrappers as that type.
    if (a.code != b.code)
        return at + ": type code " + std::to_string(a.code) + ", expected " + std::to_string(b.code);
    bool same = true;
    switch (a.code) {
        case W::TYPE_INT:
            same = sameStored<int32_t>(a, b);
            break;
        case W::TYPE_BOOL:
            same = sameStored<bool>(a, b);
            break;
        case W::TYPE_LONG:
            same = sameStored<int64_t>(a, b);
            break;
        case W::TYPE_STRING:
            same = sameStored<std::string>(a, b);
            break;
        case W::TYPE_INT_ARRAY:
            same = sameStored<std::vector<int32_t>>(a, b);
            break;
        case W::TYPE_STRING_ARRAY:
            same = sameStored<std::vector<std::string>>(a, b);
            break;
        case W::TYPE_OBJECT:
            // The path is passed on unchanged, as the caller has already added this entry's key to
            // it.
            return difference(*a.as<connection_object>(), *b.as<connection_object>(), at);
        case W::TYPE_OBJECT_ARRAY: {
            const auto& la = *a.as<connection_object::object_list>();
            const auto& lb = *b.as<connection_object::object_list>();
            // Equal sizes are checked before the loop, so lb[i] is in range for each i that la
            // has.
            if (la.size() != lb.size()) return at + ": " + std::to_string(la.size()) + " elements";
            // The index becomes a step of the path, so a difference in the first element of a list
            // reads like message/list/0/key.
            for (size_t i = 0; i < la.size(); ++i) {
                std::string diff = difference(*la[i], *lb[i], at + "/" + std::to_string(i));
                if (!diff.empty()) return diff;
            }
            return "";
        }
        // Reports a code without a comparison above; without this, same would stay true and the
        // values would pass unchecked.
        default:
            return at + ": a flattener never writes type code " + std::to_string(a.code);
    }
    return same ? "" : at + ": another value";
}

// The first difference between two trees, or "" when they hold the same keys, codes and values.
std::string difference(const connection_object& actual, const connection_object& expected,
                       const std::string& at) {
    // The first loop finds keys that should not be there and the second finds missing or different
    // ones. Both are needed, as each walks only one side's keys.
    for (const auto& [key, value] : *actual.entries) {
        if (!expected.containsKey(key)) return at + "/" + key + ": not expected";
    }
    for (const auto& [key, value] : *expected.entries) {
        auto got = actual.get(key);
        if (!got) return at + "/" + key + ": missing";
        std::string diff = difference(*got, *value, at + "/" + key);
        if (!diff.empty()) return diff;
    }
    return "";
}

// Sets every field: 32-bit values, 64-bit values above 2^32 whose low half reads negative, strings
// holding a zero byte, one element per repeated field, nested messages filled in turn.
void fill(Message* m, int depth) {
    const Descriptor* d = m->GetDescriptor();
    const Reflection* r = m->GetReflection();
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        // The values are built from the field number so that two fields of the same type in one
        // message differ, and a flattener that reads the wrong one is noticed.
        const int n = f->number();
        // Odd numbers give negative values: field 1 gets -1001 and field 2 gets 1002. None is 0,
        // so a value lost on the way does not look like protobuf's usual default.
        const int32_t i32 = (n % 2 ? -1 : 1) * (1000 + n);
        // For n = 4 this is 21474836480 + 3000000000 + 4 = 24474836484. Its low 32 bits are
        // 3000000004, which read as -1294967292, so keeping 64 bits, cutting to 32 and saturating
        // give three different results.
        const int64_t i64 = (int64_t(5) << 32) + 3000000000LL + n;
        // The explicit length 2 keeps the zero byte; built from the literal alone, the string
        // would end before it. Code that copies through a C string loses the digits and is caught.
        const std::string text = std::string("v\0", 2) + std::to_string(n);
        switch (f->cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                f->is_repeated() ? r->AddInt32(m, f, i32) : r->SetInt32(m, f, i32);
                break;
            case FieldDescriptor::CPPTYPE_INT64:
                f->is_repeated() ? r->AddInt64(m, f, i64) : r->SetInt64(m, f, i64);
                break;
            case FieldDescriptor::CPPTYPE_BOOL:
                f->is_repeated() ? r->AddBool(m, f, true) : r->SetBool(m, f, true);
                break;
            case FieldDescriptor::CPPTYPE_STRING:
                f->is_repeated() ? r->AddString(m, f, text) : r->SetString(m, f, text);
                break;
            case FieldDescriptor::CPPTYPE_MESSAGE: {
                // Both calls create the nested message and mark the field as set before the depth
                // is checked. At depth 6 the nested message is therefore present but empty, and
                // the limit also ends the recursion for a type that contains itself.
                Message* sub = f->is_repeated() ? r->AddMessage(m, f) : r->MutableMessage(m, f);
                if (depth < 6) fill(sub, depth + 1);
                break;
            }
            default:
                ADD_FAILURE() << "cannot fill " << f->full_name();
        }
    }
}

// A fully filled message as it arrives: serialised and parsed again.
std::unique_ptr<Message> fullMessage(const Message& prototype) {
    // New() on the prototype gives the same concrete class, which the flattener's dynamic_cast
    // requires.
    std::unique_ptr<Message> filled(prototype.New());
    fill(filled.get(), 0);
    std::unique_ptr<Message> received(prototype.New());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // a message.
    EXPECT_TRUE(received->ParseFromString(filled->SerializeAsString()));
    return received;
}

// The departures a message's own fields show, found by comparing the flattener's trees with the general
// rule: a key under another name, a key missing when the field is absent, a key never written, a 64-bit field
// written as 32-bit, an integer other than the default for an absent field.
void deriveDepartures(const Descriptor* d, const connection_object& emptyOut,
                      const connection_object& fullOut, const connection_object& emptyRule,
                      const connection_object& fullRule, std::set<std::string>& found) {
    // Keys of the full output that are no field's name; each is either a renamed key or an error.
    // The loop below removes those it can explain.
    std::set<std::string> extraKeys;
    for (const auto& entry : *fullOut.entries) {
        if (!d->FindFieldByName(entry.first)) extraKeys.insert(entry.first);
    }
    for (int i = 0; i < d->field_count(); ++i) {
        const FieldDescriptor* f = d->field(i);
        const std::string id = d->name() + "." + f->name();
        // Null when the bare rule writes nothing for the field, as with a repeated 64-bit one, so
        // each use of rule below tests it first.
        const auto rule = fullRule.get(f->name());
        std::string key = f->name();
        // The field's own key is gone, so it was renamed or skipped. An extra key with the same
        // type code counts as the new name only if it is the single candidate. For
        // PBUserUnReady.positions the extra key readyPositions gives the line "key
        // PBUserUnReady.positions readyPositions", spelled as in the list.
        if (!fullOut.containsKey(key)) {
            std::vector<std::string> candidates;
            for (const std::string& extra : extraKeys) {
                if (rule && fullOut.get(extra)->code == rule->code) candidates.push_back(extra);
            }
            if (candidates.size() == 1) {
                key = candidates.front();
                // A claimed key is taken out so that no later field can claim it and it is not
                // reported as unexplained at the end.
                extraKeys.erase(key);
                found.insert("key " + id + " " + key);
            }
        }
        // key may have changed just above, so the test is repeated. The continue matters: the
        // checks below read fullOut.get(key) without testing it.
        if (!fullOut.containsKey(key)) {
            found.insert("skip " + id);
            continue;
        }
        // In the full output but not in the empty one means the key depends on the field being
        // set, or on the list having elements.
        if (!emptyOut.containsKey(key)) {
            found.insert((f->is_repeated() ? "non-empty-only " : "present-only ") + id);
        }
        if (rule && rule->code == W::TYPE_LONG && fullOut.get(key)->code == W::TYPE_INT)
            found.insert("int32 " + id);
        // Compares only where both sides are 32-bit integers, so a narrowed 64-bit field is left
        // out, and a present-only field has no entry to compare. The output is read under the
        // possibly renamed key, the rule under the field's own name.
        auto absent = emptyOut.get(key);
        if (absent && absent->code == W::TYPE_INT && rule && rule->code == W::TYPE_INT &&
            emptyOut.getInt(key) != emptyRule.getInt(f->name())) {
            found.insert("absent " + id + " " + std::to_string(emptyOut.getInt(key)));
        }
    }
    // No listed line starts with these words, so a key left over here makes the comparison with
    // the list fail.
    for (const std::string& extra : extraKeys) found.insert("unexplained key " + d->name() + "." + extra);
}

// The names must match those the schemas were registered under, as they are looked up literally. A
// new schema file has to be added here, or its messages are not checked.
const char* const kSchemaFiles[] = {"api.proto",
                                    "common.proto",
                                    "freecoin.proto",
                                    "jar.proto",
                                    "leaderboard.proto",
                                    "lucky.proto",
                                    "message.proto",
                                    "push.proto",
                                    "v2.game.bacay.proto",
                                    "v2.game.common.proto",
                                    "v2.game.lieng.proto",
                                    "v2.game.maubinh.proto",
                                    "v2.game.phom.proto",
                                    "v2.game.sam.proto",
                                    "v2.game.taixiu.proto",
                                    "v2.game.tlmn.proto",
                                    "v2.game.xocdia.proto",
                                    "web.proto",
                                    "zone.proto"};

TEST(MessageFlatteners, EveryReceivedMessageHasOne) {
    // Loading one class registers its schema; the family names classes of every file.
    ASSERT_FALSE(flattenerFamily().empty());
    // Messages that are declared but have no flattener. Giving one a flattener means removing it
    // here, or the sets below differ.
    std::set<std::string> withoutFlattener = {"PBGameInvitation", "PB_Auth_Request", "PB_LeaderBoardGames",
                                              "PB_LeaderBoardGame", "PB_LeaderBoardGameItem"};
    std::set<std::string> received;
    for (const char* name : kSchemaFiles) {
        // The pool knows only schemas whose generated code is part of this program, and gives null
        // for others, hence the ASSERT before file is used.
        const auto* file = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(name);
        ASSERT_NE(file, nullptr) << name;
        // Walks top-level messages only; a message declared inside another is not counted.
        for (int i = 0; i < file->message_type_count(); ++i) {
            const std::string message = file->message_type(i)->name();
            if (std::string(name) != "api.proto" && !withoutFlattener.count(message))
                received.insert(message);
        }
    }
    std::set<std::string> family;
    for (const Flattener& member : flattenerFamily()) family.insert(member.name);
    EXPECT_EQ(family, received);
    // The sets are built from both sides, so they could shrink together and still be equal; the
    // fixed number catches that.
    EXPECT_EQ(family.size(), 138u);
}

TEST(MessageFlatteners, EmptyAndFullMessagesGiveThePredictedTrees) {
    const auto departures = departuresByField(kListedDepartures);
    for (const Flattener& member : flattenerFamily()) {
        SCOPED_TRACE(member.name);
        // The prototype is the default instance with no field set, so it serves as the empty
        // message without a copy.
        const Message& empty = *member.prototype;
        // Comparing with "" rather than testing a bool makes a failure print the path of the first
        // difference.
        EXPECT_EQ(difference(*member.flatten(empty), *predict(empty, departures), member.name), "")
            << "empty";
        const auto full = fullMessage(empty);
        EXPECT_EQ(difference(*member.flatten(*full), *predict(*full, departures), member.name), "") << "full";
    }
}

TEST(MessageFlatteners, DeparturesInTheOutputAreExactlyTheListedOnes) {
    // One set collects the lines of all messages, since the list is compared as a whole after the
    // loop.
    std::set<std::string> found;
    for (const Flattener& member : flattenerFamily()) {
        const Message& empty = *member.prototype;
        const auto full = fullMessage(empty);
        // The braces pass an empty departure map, so predict gives the bare rule. With the listed
        // departures, the output would be compared with the list itself and show nothing new.
        deriveDepartures(empty.GetDescriptor(), *member.flatten(empty), *member.flatten(*full),
                         *predict(empty, {}), *predict(*full, {}), found);
    }
    std::vector<std::string> unlisted, missing;
    // set_difference needs both ranges sorted the same way, which two sets of strings give. It
    // yields what is in the first range only, so it runs once in each direction: first for
    // unlisted behaviour, then for lines no flattener shows any more.
    std::set_difference(found.begin(), found.end(), kListedDepartures.begin(), kListedDepartures.end(),
                        std::back_inserter(unlisted));
    std::set_difference(kListedDepartures.begin(), kListedDepartures.end(), found.begin(), found.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(unlisted.empty()) << "seen but not listed: " << ::testing::PrintToString(unlisted);
    EXPECT_TRUE(missing.empty()) << "listed but not seen: " << ::testing::PrintToString(missing);
}

}  // namespace
