/*
 * Holds the fixed table of boss pages and the tests that decide whether a page is open and its
 * fight may start. Lookups go from key to index to table entry, and the pointers they return stay
 * valid for the whole run because the table is static.
 */
#include "maps/BossMapRules.h"

#include <array>

namespace {

// gateRow is the chapter to clear times fifteen, counted from zero: Boss III needs Chap IV, so 4 x
// 15 = 60, the first row after that chapter.
constexpr std::array<BossPage, 6> kBossPages = {{
    {"Boss I", "BossCryvane.png", "CryvaneShadow.png", "UniqueKiMeter.png", kBossFights[0].fee, "500", "750",
     kBossFights[0].mode, "nen1.png", 15, "You Need Clear Chap I To Unlock."},
    {"Boss II", "BossVorix.png", "VorixShadow.png", "UniqueGlimsor.png", kBossFights[1].fee, "650", "1000",
     kBossFights[1].mode, "nen4.png", 30, "You Need Clear Chap II To Unlock."},
    {"Boss III", "BossKidGumo.png", "KidGumoShadow.png", "UniqueEarring.png", kBossFights[2].fee, "800", "1250",
     kBossFights[2].mode, "nen3.png", 60, "You Need Clear Chap IV To Unlock."},
    {"Boss IV", "BossHulgar.png", "HulgarShadow.png", "UniqueBoot.png", kBossFights[3].fee, "950", "1500",
     kBossFights[3].mode, "nen6.png", 75, "You Need Clear Chap V To Unlock."},
    {"Boss V", "BossZorrik.png", "ZorrikShadow.png", "UniqueGlove.png", kBossFights[4].fee, "1200", "1750",
     kBossFights[4].mode, "nen5.png", 90, "You Need Clear Chap VI To Unlock."},
    {"Boss VI", "BossKaltorVyx3.png", "KaltorVyx3Shadow.png", "UniqueArmor.png", kBossFights[5].fee, "1350", "2000",
     kBossFights[5].mode, "nen1.png", 105, "You Need Clear Chap VII To Unlock."},
}};

}  // namespace

std::span<const BossPage> BossPages() {
    return kBossPages;
}

std::optional<int> BossPageIndex(std::string_view key) {
    for (size_t i = 0; i < kBossPages.size(); ++i) {
        if (key == kBossPages[i].key) return static_cast<int>(i);
    }
    return std::nullopt;
}

const BossPage* FindBossPage(std::string_view key) {
    const std::optional<int> index = BossPageIndex(key);
    return index ? &kBossPages[static_cast<size_t>(*index)] : nullptr;
}

bool IsBossPageOpen(const BossPage& page, const std::vector<DataMap>& maps) {
    if (page.gateRow < 0 || static_cast<size_t>(page.gateRow) >= maps.size()) return false;
    return maps[static_cast<size_t>(page.gateRow)].MapUnlock != "Yes";
}

// The lock is tested before the balance. Holding exactly the fee is enough: 1500 against 1500
// gives Go, 1499 gives ShortOfHonors.
BossFightCheck CheckBossFight(bool pageOpen, int honorsHeld, int fee) {
    if (!pageOpen) return BossFightCheck::Locked;
    if (honorsHeld < fee) return BossFightCheck::ShortOfHonors;
    return BossFightCheck::Go;
}
