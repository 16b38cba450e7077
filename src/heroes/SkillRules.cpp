/*
 * Answers the skills screen's questions from fixed tables and from the records it is handed;
 * nothing here keeps state or changes its arguments. A skill's mode ties the functions together:
 * it picks the table row, the row texts and, one mode lower or higher, the neighbour in the
 * progression. RowStateOf joins such lookups into the control and lines of a row, and
 * SkillScreenMaxSkill into what a skill at its last level opens.
 */
#include "heroes/SkillRules.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

namespace {

using namespace skill_mode;

struct ModeTable {
    int Power;
    int Money;
};
// Modes 1..9: the three attacks, the power-up, the five forms.
constexpr std::array<ModeTable, 9> kModes = {{
    {10, 100},
    {15, 200},
    {20, 300},
    {2, 100},
    {3, 100},
    {4, 200},
    {5, 300},
    {7, 400},
    {9, 500},
}};

// The ki added by the upgrades from levels 0..4 of the three attacks.
constexpr std::array<std::array<int, 5>, 3> kManaCost = {{
    {50, 50, 100, 150, 200},
    {100, 100, 150, 200, 250},
    {150, 150, 200, 250, 300},
}};

// Mode m sits at index m - 1. An unknown mode gives null, which the callers turn into an addition
// of 0.
const ModeTable* ModeRow(int mode) {
    if (mode < 1 || mode > static_cast<int>(kModes.size())) return nullptr;
    return &kModes[static_cast<size_t>(mode - 1)];
}

// Each chain must run from its first form to its last, since PredecessorForm takes the entry just
// before the match.
const std::vector<std::vector<std::string>> kChains = {
    {"KethariVyx1", "KethariVyx2", "KethariVyx3", "KethariVyx4", "KethariVyx5"},
    {"KethariGs1", "KethariGs2", "KethariGs3"},
};

// The stored texts answer "is it still locked": "Yes" is a closed skill, "No" an open one.
constexpr char kLocked[] = "Yes";
constexpr char kUnlocked[] = "No";

}  // namespace

int SetPowerUpgrade(int mode) {
    const ModeTable* row = ModeRow(mode);
    return row ? row->Power : 0;
}

int SetMoneyUpgrade(int mode, int /*level*/) {
    const ModeTable* row = ModeRow(mode);
    return row ? row->Money : 0;
}

int SetNewManaCost(int mode, int level) {
    // Modes above 3 add no ki, nor do upgrades from level 5 on: mode 2 adds 150 from level 2 but 0
    // from level 5.
    if (mode < 1 || mode > 3 || level < 0 || level > 4) return 0;
    return kManaCost[static_cast<size_t>(mode - 1)][static_cast<size_t>(level)];
}

std::optional<std::string> PredecessorForm(const std::string& name) {
    for (const std::vector<std::string>& chain : kChains) {
        // Starting at 1 leaves a first form unmatched and keeps i - 1 in range: "KethariGs2" gives
        // "KethariGs1", "KethariGs1" gives nothing.
        for (size_t i = 1; i < chain.size(); ++i) {
            if (chain[i] == name) return chain[i - 1];
        }
    }
    return std::nullopt;
}

std::optional<DataHero> HeroByName(const std::vector<DataHero>& heroes, const std::string& name) {
    std::optional<DataHero> found;
    for (const DataHero& hero : heroes) {
        // The loop runs on after a match, so a later row of the same name replaces an earlier one.
        if (hero.HeroName == name) found = hero;
    }
    return found;
}

std::vector<DataSkill> SkillsOfHero(const std::vector<DataSkill>& skills, const std::string& heroName) {
    std::vector<DataSkill> list;
    // One pass per state keeps the table order inside each group, which a single pass could not do
    // without sorting.
    for (const char* state : {kUnlocked, kLocked}) {
        for (const DataSkill& skill : skills) {
            if (skill.HeroUsed == heroName && skill.Unlock == state) list.push_back(skill);
        }
    }
    return list;
}

int UpgradedKiCost(const DataSkill& skill) {
    return skill.KiCost + SetNewManaCost(skill.Mode, skill.SkillLv);
}

int CheckEnoughKi(const DataSkill& skill, float heroKi) {
    const int need = UpgradedKiCost(skill);
    // Written as a negation so that a NaN ki also returns 0 and never reaches the cast to int
    // below.
    if (!(static_cast<float>(need) > heroKi)) return 0;
    // The hero's ki is cut to a whole number before it is taken from the
    // need, so any fraction short of it still leaves at least 1 lacking.
    const float held = std::clamp(heroKi, static_cast<float>(INT_MIN), 2147483520.0f);
    // The difference is taken in long long because a very negative ki would overflow an int, and
    // is then capped at INT_MAX. A need of 100 against 99.5 ki gives 100 - 99 = 1.
    return static_cast<int>(std::min<long long>(static_cast<long long>(need) - static_cast<int>(held), INT_MAX));
}

// True means nothing stands in the way, which also covers an index past the end, a skill outside
// the chains and a predecessor the list does not hold. With "KethariVyx1" at level 9,
// "KethariVyx2" gives false.
bool CheckMaxSkill(const std::vector<DataSkill>& list, size_t index) {
    if (index >= list.size()) return true;
    const std::optional<std::string> before = PredecessorForm(list[index].SkillName);
    if (!before) return true;
    for (const DataSkill& skill : list) {
        if (skill.SkillName == *before && skill.SkillLv < kSkillMaxLv) return false;
    }
    return true;
}

bool Vyx3FullUpgrade(const std::vector<DataSkill>& list, const std::string& name) {
    for (const DataSkill& skill : list) {
        if (skill.SkillName == name && skill.SkillLv == kSkillMaxLv) return true;
    }
    return false;
}

// True means the skill is in the list and still locked; an id that is not found gives false, just
// as an open skill does.
bool CheckUnlockSkillById(const std::vector<DataSkill>& list, int id) {
    for (const DataSkill& skill : list) {
        if (skill.ID == id && skill.Unlock == kLocked) return true;
    }
    return false;
}

std::string GetNameSkillByMode(const std::vector<DataSkill>& list, int k) {
    std::string name;
    for (const DataSkill& skill : list) {
        if (skill.Mode == k - 1) name = skill.SkillName;
    }
    return name;
}

// The 0 for "no such skill" goes on to CheckUnlockSkillById as an id, so it relies on no record
// using ID 0.
int GetSkillByMode(const std::vector<DataSkill>& list, int k) {
    int id = 0;
    for (const DataSkill& skill : list) {
        if (skill.Mode == k + 1) id = skill.ID;
    }
    return id;
}

// Works on a copy, so the caller's record stays as it was until the result is stored. Mode 1 at
// level 0 with KiCost 50, paid with 100, becomes price 200, KiCost 100 and level 1, with 10 more
// AtkAdd. The ki step is read at the old level.
DataSkill UpgradedSkill(const DataSkill& skill, int price) {
    DataSkill next = skill;
    next.UpgradeCost = SetMoneyUpgrade(skill.Mode) + price;
    next.AtkAdd += static_cast<float>(SetPowerUpgrade(skill.Mode));
    next.KiCost += SetNewManaCost(skill.Mode, skill.SkillLv);
    next.SkillLv += 1;
    return next;
}

int LastPageStart(size_t size) {
    // Comparing before subtracting keeps a short list from going negative: 8 skills give 5, 2 give
    // 0.
    return size > static_cast<size_t>(kSkillRows) ? static_cast<int>(size) - kSkillRows : 0;
}

std::optional<size_t> RowIndex(size_t size, int offset, int row) {
    const long index = static_cast<long>(offset) + row;
    // Size 5 at offset 3 fills rows 0 and 1 with indexes 3 and 4; row 2 would be 5 and gives
    // nothing.
    if (offset < 0 || row < 0 || row >= kSkillRows || index >= static_cast<long>(size)) return std::nullopt;
    return static_cast<size_t>(index);
}

std::string GetBgImageSelect(const DataSkill& skill) {
    return skill.Unlock == kUnlocked ? "SkillSelectGreen.png" : "SkillSelected.png";
}

namespace {
// The format must take an int and then a string. Percent signs for display come in through the
// suffix, where snprintf copies them instead of reading them as conversions. Text beyond 95
// characters is cut.
std::string Format(const char* format, int value, const char* suffix) {
    char text[96];
    std::snprintf(text, sizeof text, format, value, suffix);
    return text;
}
}  // namespace

RowTexts SkillRowTexts(const DataSkill& skill) {
    // The fraction is dropped for display only; AtkAdd itself keeps it.
    const int add = static_cast<int>(skill.AtkAdd);
    switch (skill.Mode) {
        case 1:
            return {Format("Dealing %d%s", add, "%Power"), "Use 35% Ki Per Shot"};
        case 2:
            return {Format("Dealing %d%s", add, "%Power"), "Use 50% Ki Per Shot"};
        case 3:
            return {Format("Dealing %d%s", add, "%Power"), "Use 70% Ki Per Shot"};
        case 4:
            return {Format("Recover %d%s Ki", add, "%"), "Donot Use Ki"};
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
            return {Format("Boot %d%s All Stat", add, "%"), "Use 100% Ki To Transform"};
        default:
            return {Format("Dealing %d%s", add, "%Power"), std::nullopt};
    }
}

RowState RowStateOf(const std::vector<DataSkill>& list, size_t index, int row) {
    RowState state;
    // An index past the end yields the default state: a lock without any lines.
    if (index >= list.size()) return state;
    const DataSkill& skill = list[index];
    if (skill.Unlock == kUnlocked) {
        state.Control = skill.SkillLv < kSkillMaxLv ? RowControl::Upgrade : RowControl::Full;
        return state;
    }
    // The lookup goes one mode down, so this names the skill that must be maxed first. The level
    // cases below either replace this line (mode 5) or keep it and put the hero level above it
    // (modes 6 and 7).
    const std::string maxSkill = "Max Skill " + GetNameSkillByMode(list, skill.Mode) + " To Unlock";
    RowTexts texts{"Skill Is Locked", maxSkill};
    switch (skill.Mode) {
        case 5:
            texts.Unlock = "Required Hero Lv.10 To Unlock";
            break;
        case 6:
            texts.Effect = "Required Hero Lv.20 To Unlock";
            break;
        case 7:
            texts.Effect = "Required Hero Lv.30 To Unlock";
            break;
        default:
            if (row == 0) break;
            // The early offer needs the form just before it at its last level; otherwise the row
            // stays a plain lock. Only the fourth form sets BuyVyx4, which tells the two offers
            // apart.
            if (skill.SkillName == "KethariVyx4" && Vyx3FullUpgrade(list, "KethariVyx3")) {
                state.Control = RowControl::BuyEarly;
                state.BuyVyx4 = true;
            } else if (skill.SkillName == "KethariVyx5" && Vyx3FullUpgrade(list, "KethariVyx4")) {
                state.Control = RowControl::BuyEarly;
            }
            break;
    }
    state.LockedTexts = texts;
    return state;
}

bool CanPay(int held, int price) {
    return held >= price;
}

int GemPrice(int moneyCost) {
    // Whole gems only: 255 honors become 25 gems, and GemPaymentPrice turns those back into 250,
    // so the round trip can lose up to 9.
    return moneyCost / 10;
}

int GemPaymentPrice(int gemCost) {
    return gemCost * 10;
}

MaxSkillResult SkillScreenMaxSkill(const std::vector<DataSkill>& list, int mode, int heroLv) {
    if (mode == kPowerUp) return {};
    const int next = GetSkillByMode(list, mode);
    // At the end of a chain no next skill is found, the test is false and the result is Nothing.
    const bool nextLocked = CheckUnlockSkillById(list, next);
    if (mode == kThirdForm || mode == kFourthForm) {
        if (nextLocked) return {MaxSkillOutcome::AnnounceNext, next};
        return {};
    }
    // The level gate comes first: the message stands whatever the next skill is.
    if ((mode == kFirstForm && heroLv < 20) || (mode == kSecondForm && heroLv < 30))
        return {MaxSkillOutcome::NeedHeroLv, 0};
    if (nextLocked) return {MaxSkillOutcome::UnlockNext, next};
    return {};
}
