#pragma once

#include "common/PlainName.h"

// The rules of the team map screen: which page a map lies on, how far the
// pages go for the rows held, the pictures of a card by its lock and
// ModeMap, and the honors fee. No engine type is used here.

#include <cstddef>
#include <optional>
#include <string>

#include "data/DataMapTeam.h"

inline constexpr int kTeamCardsPerPage = 8;
inline constexpr int kTeamMapCount = 64;

// The page (0-7) holding team map `id`; an ID outside 1..64 opens page 0.
int TeamPageOfMap(int id);
// The last page that holds a row of a list of `rows` rows (0 for none), never
// past the eighth.
int TeamLastPage(std::size_t rows);
// The position in the row list of card `card` (0-7) on `page`.
std::size_t TeamRowIndex(int page, int card);

// A map is locked while MapUnlock is "Yes".
bool IsTeamMapLocked(const DataMapTeam& row);

// The card picture: "MapTeam2.png" for ModeMap 1, "MapTeam3.png" for 2,
// "MapTeam1.png" otherwise and on every locked card.
std::string GetMapImage(const DataMapTeam& row);
// The enemy's portrait "%sAvatar.png"; "AvatarLock.png" while locked, or when
// the name is not a plain file name (letters, digits, '_', '-').
std::string GetIconImage(const DataMapTeam& row);
// The star strip "MapTeam1Star.png" .. "MapTeam3Star.png"; "MapTeam0Star.png"
// for any other count and on every locked card.
std::string GetStarImage(const DataMapTeam& row);
// The dropped item: Pink for ModeMap 2, Gold for 1, Green otherwise, with the
// row's slot and star ("GreenGlove1Sao.png"); empty when the slot is not a
// plain name.
std::string GetItemDropImage(const DataMapTeam& row);

// A stored fee the screen can charge: 0 or more honors. A map whose fee
// is below 0 is not offered.
bool IsTeamFeeReadable(int money);

// The honors left after paying `fee` out of `honors`, or nullopt when they
// are short of it (enough is enough: equal pays).
std::optional<int> HonorsAfterFee(int honors, int fee);
