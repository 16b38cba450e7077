#include "maps/BossMapRules.h"

#include <array>

namespace {

// clang-format off
constexpr std::array<BossPage, 6> kBossPages = {{
    {"Boss I",   "BossCryvane.png",    "CryvaneShadow.png",    "UniqueKiMeter.png", 1500, "500",  "750",  9,  "nen1.png", 15,
     "You Need Clear Chap I To Unlock."},
    {"Boss II",  "BossVorix.png",      "VorixShadow.png",      "UniqueGlimsor.png", 2000, "650",  "1000", 10, "nen4.png", 30,
     "You Need Clear Chap II To Unlock."},
    {"Boss III", "BossKidGumo.png",    "KidGumoShadow.png",    "UniqueEarring.png", 2500, "800",  "1250", 11, "nen3.png", 60,
     "You Need Clear Chap IV To Unlock."},
    {"Boss IV",  "BossHulgar.png",     "HulgarShadow.png",     "UniqueBoot.png",    3000, "950",  "1500", 12, "nen6.png", 75,
     "You Need Clear Chap V To Unlock."},
    {"Boss V",   "BossZorrik.png",     "ZorrikShadow.png",     "UniqueGlove.png",   3500, "1200", "1750", 13, "nen5.png", 90,
     "You Need Clear Chap VI To Unlock."},
    {"Boss VI",  "BossKaltorVyx3.png", "KaltorVyx3Shadow.png", "UniqueArmor.png",   4000, "1350", "2000", 14, "nen1.png", 105,
     "You Need Clear Chap VII To Unlock."},
}};
// clang-format on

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

bool IsBossMode(int mode) {
    return mode >= kBossPages.front().mode && mode <= kBossPages.back().mode;
}

int BossFeeForMode(int mode) {
    for (const BossPage& page : kBossPages) {
        if (page.mode == mode) return page.fee;
    }
    return 0;
}

bool IsBossPageOpen(const BossPage& page, const std::vector<DataMap>& maps) {
    if (page.gateRow < 0 || static_cast<size_t>(page.gateRow) >= maps.size()) return false;
    return maps[static_cast<size_t>(page.gateRow)].MapUnlock != "Yes";
}

BossFightCheck CheckBossFight(bool pageOpen, int honorsHeld, int fee) {
    if (!pageOpen) return BossFightCheck::Locked;
    if (honorsHeld < fee) return BossFightCheck::ShortOfHonors;
    return BossFightCheck::Go;
}
