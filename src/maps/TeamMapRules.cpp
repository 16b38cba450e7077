/*
 * Turns map ids, pages and card numbers into positions, and a row into picture names, using
 * nothing but the arguments. Ids count from 1 while pages, cards and row positions count from 0,
 * so the conversions here are where an off-by-one would creep in.
 */
#include "maps/TeamMapRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/ItemModel.h"

namespace {
// 64 maps at 8 a page give 8 pages, and the last one is 7.
constexpr int kLastPage = kTeamMapCount / kTeamCardsPerPage - 1;
}

int TeamPageOfMap(int id) {
    if (id < 1 || id > kTeamMapCount) return 0;
    // Id 8 gives 7 / 8 = 0 and id 9 gives 8 / 8 = 1.
    return (id - 1) / kTeamCardsPerPage;
}

int TeamLastPage(std::size_t rows) {
    // Needed before the subtraction below, since rows is unsigned and 0 - 1 would wrap to a huge
    // number.
    if (rows == 0) return 0;
    // 17 rows give 16 / 8 = 2; 100 rows would give 12 and are held to 7.
    return std::min(kLastPage, static_cast<int>((rows - 1) / kTeamCardsPerPage));
}

std::size_t TeamRowIndex(int page, int card) {
    // Page 2, card 3 gives 19. The result may lie past the list, so callers compare it with the
    // list's size.
    return static_cast<std::size_t>(kTeamCardsPerPage * page + card);
}

bool IsTeamMapLocked(const DataMapTeam& row) {
    return row.MapUnlock == "Yes";
}

namespace {
// Not simply the opposite of IsTeamMapLocked: a value other than "Yes" and "No" satisfies neither,
// and the picture functions then use the same fallbacks as for a locked map.
bool IsOpen(const DataMapTeam& row) {
    return row.MapUnlock == "No";
}
}  // namespace

std::string GetMapImage(const DataMapTeam& row) {
    if (!IsOpen(row)) return "MapTeam1.png";
    if (row.ModeMap == 1) return "MapTeam2.png";
    if (row.ModeMap == 2) return "MapTeam3.png";
    return "MapTeam1.png";
}

std::string GetIconImage(const DataMapTeam& row) {
    if (!IsOpen(row) || !IsPlainName(row.MapName)) return "AvatarLock.png";
    return row.MapName + "Avatar.png";
}

std::string GetStarImage(const DataMapTeam& row) {
    if (!IsOpen(row) || row.MapStar < 1 || row.MapStar > 3) return "MapTeam0Star.png";
    return "MapTeam" + std::to_string(row.MapStar) + "Star.png";
}

std::string GetItemDropImage(const DataMapTeam& row) {
    if (!IsPlainName(row.ItemDrop)) return "";
    const char* grade = row.ModeMap == 2 ? "Pink" : row.ModeMap == 1 ? "Gold" : "Green";
    return GetItemPicture(grade, row.ItemDrop, row.ItemDropLv);
}

bool IsTeamFeeReadable(int money) {
    return money >= 0;
}

std::optional<int> HonorsAfterFee(int honors, int fee) {
    // A fee below 0 is never paid: it would give honors.
    if (fee < 0 || honors < fee) return std::nullopt;
    // The check above leaves 0 <= fee <= honors: 120 less 50 leaves 70, and 50 less 50 leaves 0,
    // which is still a payment and not nullopt.
    const std::int64_t left = static_cast<std::int64_t>(honors) - fee;
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}
