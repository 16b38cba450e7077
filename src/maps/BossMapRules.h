#pragma once

// The six boss pages and the boss map's rules: what each page shows, its
// fight (fee and game mode, from the shared table in common/BossFights.h) and
// the story row that opens it. No engine type is used here.

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/BossFights.h"
#include "data/DataMap.h"

struct BossPage {
    const char* key;          // "Boss I" .. "Boss VI", also the title
    const char* bossImage;    // the boss picture
    const char* shadowImage;  // the shadow drawn over it while locked
    const char* itemImage;    // the item reward's picture
    int fee;                  // honors taken when the fight starts
    const char* money;        // money reward, as shown
    const char* exp;          // experience reward, as shown
    int mode;                 // GameMode of the fight, 9..14
    const char* background;
    int gateRow;  // position in the map list whose MapUnlock opens the page
    const char* lockText;
};

// The pages in arrow order.
std::span<const BossPage> BossPages();
// The page of a key, or null.
const BossPage* FindBossPage(std::string_view key);
// Index of a page key in BossPages(), or nullopt.
std::optional<int> BossPageIndex(std::string_view key);

// A page is open once its gate row is open. A map list too short to hold the
// gate row (the database could not be read) keeps the page locked.
bool IsBossPageOpen(const BossPage& page, const std::vector<DataMap>& maps);

enum class BossFightCheck { Locked, ShortOfHonors, Go };
// What the fight button of a page answers for the honors held now.
BossFightCheck CheckBossFight(bool pageOpen, int honorsHeld, int fee);

// Box texts when the fight cannot start.
inline constexpr char kBossShortText1[] = "Not Enough Honors !!!";
inline constexpr char kBossShortText2[] = "Do You Want Buy More Honors!";
inline constexpr char kBossLockedText1[] = "You Need Unlock";
inline constexpr char kBossLockedText2[] = "This Map First!";
