/*
 * Turns a server result message into an MBResult that the table can index by position. Each list
 * is walked by forEachEntry(), which caps it, and the callbacks drop entries whose position is not
 * valid. A bad entry is logged and skipped while the rest of the result is still decoded.
 */
#include "2_games/maubinh/MBResult.h"

#include "engine/base/Log.h"
#include "2_games/maubinh/MBSeatMap.h"
#include "7_wire/connection_object.h"
#include "3_table/card_code.h"

namespace {

// More entries than a four-player table can produce are cut off.
constexpr std::size_t kMaxEntries = 16;
constexpr std::size_t kHandSize = 13;

// Calls `read` for each non-null entry. A missing key counts as an empty list, and null entries
// still use up the cap.
template <typename Read>
void forEachEntry(const connection_object& result, const char* key, Read read) {
    if (!result.containsKey(key)) return;
    const auto list = result.getObjectArray(key);
    std::size_t index = 0;
    for (const auto& entry : *list) {
        // The index is compared before it grows, so entries 0-15 are read and the 17th ends the
        // walk.
        if (index++ == kMaxEntries) {
            engine::log("maubinh: result list %s cut at %zu entries", key, kMaxEntries);
            return;
        }
        if (entry) read(*entry);
    }
}

bool checkedPosition(int position, const char* key) {
    if (MBSeatMap::validPosition(position)) return true;
    engine::log("maubinh: result entry of %s with position %d dropped", key, position);
    return false;
}

std::vector<MBChiCount> readChiCounts(const connection_object& result, const char* key) {
    std::vector<MBChiCount> counts;
    forEachEntry(result, key, [&](const connection_object& entry) {
        const MBChiCount count{entry.getInt("position"), entry.getInt("chiCount")};
        if (checkedPosition(count.position, key)) counts.push_back(count);
    });
    return counts;
}

MBChiTotals readChiTotals(const connection_object& result, const char* key) {
    MBChiTotals totals;
    // Tells an absent or empty list from one whose totals happen to be 0; onMBResult() schedules a
    // chi reveal only when this is set.
    totals.present = result.containsKey(key) && !result.getObjectArray(key)->empty();
    forEachEntry(result, key, [&](const connection_object& entry) {
        const int winner = entry.getInt("winnerPosition"), loser = entry.getInt("loserPosition");
        // Both positions are checked before either total changes, because they index a four-entry
        // array and half an entry would unbalance the sums.
        if (!checkedPosition(winner, key) || !checkedPosition(loser, key)) return;
        const int64_t chiCount = entry.getInt("chiCount");
        // Winner 0 and loser 2 with a count of 3 add 3 to total[0] and take 3 from total[2], so
        // the four totals sum to 0.
        totals.total[winner] += chiCount;
        totals.total[loser] -= chiCount;
    });
    return totals;
}

}  // namespace

MBResult decodeMBResult(const connection_object& result) {
    MBResult decoded;
    forEachEntry(result, "players", [&](const connection_object& entry) {
        MBSeatCards seat{entry.getInt("position"), {}};
        if (!checkedPosition(seat.position, "players")) return;
        seat.cards = decode_card::list(*entry.getString("onHandCards"), kHandSize);
        decoded.players.push_back(std::move(seat));
    });
    decoded.maubinh = readChiCounts(result, "maubinh");
    decoded.binhlung = readChiCounts(result, "binhlung");
    decoded.chiAt = readChiCounts(result, "chiAt");
    decoded.chi1 = readChiTotals(result, "chi1");
    decoded.chi2 = readChiTotals(result, "chi2");
    decoded.chi3 = readChiTotals(result, "chi3");
    decoded.sapHo = readChiTotals(result, "sapHo");
    const auto sapLang = result.getObject("sapLang");
    decoded.sapLang = {sapLang->getInt("position"), sapLang->getInt("chiCount")};
    // A count of 0 means nobody, so its position is not checked; readers must test the count
    // first.
    if (decoded.sapLang.chiCount != 0 && !checkedPosition(decoded.sapLang.position, "sapLang"))
        decoded.sapLang = {};
    return decoded;
}
