/*
 * Holds the decisions behind the hero page as plain functions: which heroes are locked, what they
 * cost, which action fits, how slots and marks change, and which tutorial phase applies. They take
 * copies or const references and return results, leaving it to the caller to update nodes and
 * storage. A hero's sale row feeds the gate check, which feeds the portrait and, through the
 * caller, the page action. Beware the stored flags: "Yes" in Unlock or MapUnlock means still
 * locked, "No" in Unlock means owned.
 */
#include "heroes/SelectHeroRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include "common/BossFights.h"
#include "common/NumberText.h"
#include "common/SettingsKeys.h"
#include "common/StoredTutorial.h"

namespace {

// One row ties a hero's name to its story gate and price. An empty gateRow means the hero can be
// bought without any story progress.
struct HeroSale {
    const char* name;
    std::optional<int> gateRow;  // story row that must be open before the hero is sold
    UnlockPrice price;
};

// clang-format off
constexpr HeroSale kHeroSales[] = {
    {"Hero",      std::nullopt, {100, 1000, true}},
    {"Rellan",    6,            {150, 1800, true}},
    {"Drasko",    8,            {300, 0, false}},
    {"Tavik",     8,            {350, 0, false}},
    {"Pimrel",    10,           {200, 3200, true}},
    {"Sevrin",    10,           {250, 3700, true}},
    {"Hulgar",    12,           {400, 4500, true}},
    {"Nexo",      12,           {450, 5500, true}},
    {"Zorrik",    14,           {600, 6500, true}},
    {"Kaltor",    14,           {700, 7500, true}},
    {"DraskoGod", 16,           {800, 0, false}},
    {"TavikGod",  16,           {900, 0, false}},
};
// clang-format on

const HeroSale* FindSale(std::string_view name) {
    // The comparison is by exact text. The result points into the constant table, so it stays
    // valid for the whole run; null means the hero has no sale row.
    for (const HeroSale& sale : kHeroSales) {
        if (name == sale.name) return &sale;
    }
    return nullptr;
}

// The format must take exactly one double. Text beyond 63 characters is cut off, never written
// past the buffer.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

bool IsTeamMode(int mode) {
    return mode == ModeTeam;
}

// Zero means the mode has no panel, and callers use it as that test.
int SlotCount(int mode) {
    if (IsTwoHeroMode(mode)) return 2;
    if (IsTeamMode(mode)) return 4;
    return 0;
}

// Owned heroes ("No") come first, then locked ones, each group in its original order: A locked, B
// owned, C locked, D owned gives B, D, A, C. A hero with any other flag value is dropped.
std::vector<DataHero> SortHeroes(const std::vector<DataHero>& heroes) {
    std::vector<DataHero> sorted;
    for (const char* flag : {"No", "Yes"}) {
        for (const DataHero& hero : heroes) {
            if (hero.Unlock == flag) sorted.push_back(hero);
        }
    }
    return sorted;
}

// With duplicate names the last one wins. The fallback is returned unchecked and may lie outside
// the list, so the caller must test the range.
int CurrentIndexOf(const std::vector<DataHero>& sorted, std::string_view name, int fallback) {
    int index = fallback;
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i].HeroName == name) index = static_cast<int>(i);
    }
    return index;
}

// True while the hero is locked. A name not in the list also gives false, so false alone does not
// prove ownership.
bool CheckLockHero(const std::vector<DataHero>& heroes, std::string_view name) {
    return std::any_of(heroes.begin(), heroes.end(),
                       [&](const DataHero& hero) { return hero.HeroName == name && hero.Unlock == "Yes"; });
}

// Empty both for a hero without a gate and for a name without a sale row.
std::optional<int> HeroGateRow(std::string_view name) {
    const HeroSale* sale = FindSale(name);
    return sale != nullptr ? sale->gateRow : std::nullopt;
}

// True when the story, not the price, keeps the hero back. Owned and ungated heroes are never
// held.
bool CheckLockHeroByMap(const std::vector<DataHero>& heroes, const std::vector<DataMap>& maps, std::string_view name) {
    const std::optional<int> row = HeroGateRow(name);
    if (!row || !CheckLockHero(heroes, name)) return false;
    // A gate row beyond the loaded maps counts as closed: Rellan needs row 6, so with only six
    // maps (rows 0 to 5) he stays held.
    if (static_cast<size_t>(*row) >= maps.size()) return true;
    return maps[static_cast<size_t>(*row)].MapUnlock == "Yes";
}

// Ungated names share one portrait. A gated hero shows the unknown card while held and his own
// once the row opens, even before he is bought: Rellan then gives "RellanSelect.png".
std::string ImageHero(const std::vector<DataHero>& heroes, const std::vector<DataMap>& maps, std::string_view name) {
    if (!HeroGateRow(name)) return "HeroSelect.png";
    if (CheckLockHeroByMap(heroes, maps, name)) return "UnknowSelect.png";
    return std::string(name) + "Select.png";
}

std::optional<UnlockPrice> UnlockPriceOf(std::string_view name) {
    const HeroSale* sale = FindSale(name);
    if (sale == nullptr) return std::nullopt;
    return sale->price;
}

// The full-panel test comes before the in-slot test, so a full panel offers Fight even on a hero
// who is in it. With slots {Rellan, empty}, Rellan gets Remove and another owned hero gets Select;
// with {Rellan, Nexo} both get Fight.
PageAction ChoosePageAction(int mode, bool owned, bool heldByMap, const std::vector<std::string>& slots,
                            std::string_view name) {
    if (!owned) return heldByMap ? PageAction::Locked : PageAction::Unlock;
    if (SlotCount(mode) == 0) return PageAction::Select;
    if (AllSlotsFilled(slots)) return PageAction::Fight;
    if (InSlot(slots, name)) return PageAction::Remove;
    return PageAction::Select;
}

int ClampIndex(int index, int count) {
    // An empty list must return early, because std::clamp is undefined when the upper bound (-1)
    // is below the lower.
    if (count <= 0) return 0;
    return std::clamp(index, 0, count - 1);
}

// Card 2 holds the hero at index, with two neighbours on each side. For index 1 of 3, cards 1, 2
// and 3 get positions 0, 1 and 2, the outfit goes to card 1 and both arrows stay. An empty list
// hides both arrows.
StripLayout StripFor(int index, int count) {
    StripLayout layout;
    for (int card = 0; card < 5; ++card) {
        const int position = index - 2 + card;
        if (position < 0 || position >= count) continue;
        layout.cards[static_cast<size_t>(card)] = position;
        if (position == 0) layout.outfitCard = card;
    }
    layout.hideLeft = index <= 0;
    layout.hideRight = index >= count - 1;
    return layout;
}

HeroStatTexts StatTextsOf(const DataHero& hero) {
    HeroStatTexts texts;
    texts.level = "Lv." + std::to_string(hero.HeroLv);
    texts.atk = WholeText(hero.Atk);
    texts.atkGrow = WholeText(hero.AtkGrow);
    texts.def = Format("%0.1f", hero.Def);
    texts.defGrow = Format("%0.1f", hero.DefGrow);
    texts.hp = WholeText(hero.Hp);
    texts.hpGrow = WholeText(hero.HpGrow);
    texts.ki = WholeText(hero.Ki);
    texts.kiGrow = WholeText(hero.KiGrow);
    texts.crit = Format("%0.2f", hero.Crit);
    texts.critGrow = Format("%0.2f", hero.CritGrow);
    return texts;
}

// Looks for the hero's own slot before any empty one, so a hero already placed is not given a
// second slot. With {empty, Nexo}, Nexo gets 1 and Rellan gets 0; a full panel without the hero
// gives no slot.
std::optional<int> SlotFor(const std::vector<std::string>& slots, std::string_view name) {
    for (size_t k = 0; k < slots.size(); ++k) {
        if (slots[k] == name) return static_cast<int>(k);
    }
    for (size_t k = 0; k < slots.size(); ++k) {
        if (slots[k] == kEmptySlot) return static_cast<int>(k);
    }
    return std::nullopt;
}

std::optional<int> LowestMark(const SlotMarks& marks, int count) {
    // Stops at the shorter of the two lengths, since a two-hero panel may use fewer slots than
    // there are marks.
    for (int k = 0; k < std::min<int>(count, static_cast<int>(marks.size())); ++k) {
        if (marks[static_cast<size_t>(k)]) return k;
    }
    return std::nullopt;
}

bool AllSlotsFilled(const std::vector<std::string>& slots) {
    // none_of is true for an empty list, so without the first test a mode with no panel would
    // count as full.
    return !slots.empty() &&
           std::none_of(slots.begin(), slots.end(), [](const std::string& s) { return s == kEmptySlot; });
}

// Keeps length and positions: a stored name that is locked or unknown becomes an empty slot
// instead of shifting the others.
std::vector<std::string> OwnedSlots(const std::vector<std::string>& stored, const std::vector<DataHero>& heroes) {
    std::vector<std::string> slots;
    slots.reserve(stored.size());
    for (const std::string& name : stored) {
        const bool owned = std::any_of(heroes.begin(), heroes.end(), [&](const DataHero& hero) {
            return hero.HeroName == name && hero.Unlock == "No";
        });
        slots.push_back(owned ? name : kEmptySlot);
    }
    return slots;
}

bool InSlot(const std::vector<std::string>& slots, std::string_view name) {
    return std::find(slots.begin(), slots.end(), name) != slots.end();
}

// Works out the panel after a removal without changing the caller's data. The lowest marked slot
// is emptied. With {Rellan, Nexo}, slot 0 marked and Nexo shown, Rellan goes, the mark moves to
// slot 1 and showRemove becomes true.
Removal PlanRemoval(const std::vector<std::string>& slots, const SlotMarks& marks, std::string_view shownHero) {
    Removal plan;
    plan.slots = slots;
    plan.marks = marks;
    const int count = static_cast<int>(slots.size());
    std::string removed;
    if (const std::optional<int> k = LowestMark(marks, count)) {
        plan.emptied = *k;
        removed = plan.slots[static_cast<size_t>(*k)];
        plan.slots[static_cast<size_t>(*k)] = kEmptySlot;
    }
    // The marks are rebuilt only if the shown hero is not the one removed; otherwise the mark
    // stays on the slot just emptied, ready for the next pick.
    if (shownHero != removed) {
        plan.marks = {};
        auto mark = [&](std::string_view name) {
            for (int k = 0; k < count; ++k) {
                if (plan.slots[static_cast<size_t>(k)] == name) {
                    plan.marks[static_cast<size_t>(k)] = true;
                    return true;
                }
            }
            return false;
        };
        plan.showRemove = mark(shownHero);
        // If the shown hero has no slot, the first empty one is marked instead.
        if (!plan.showRemove) mark(kEmptySlot);
    }
    const bool allEmpty =
        std::all_of(plan.slots.begin(), plan.slots.end(), [](const std::string& s) { return s == kEmptySlot; });
    // all_of is also true for a panel without slots, hence the count test.
    if (allEmpty && count > 0) plan.marks[0] = true;
    return plan;
}

SelectRoute SelectRouteFor(int mode) {
    switch (mode) {
        case ModeNone:
            return SelectRoute::Equipment;
        case ModeStory:
        case ModeStoryTimed:
        case ModeFree:
        case ModeSurvival:
        case ModeArena:
            return SelectRoute::Battle;
        case ModeTeam:
            return SelectRoute::TeamSlot;
        // The two-hero modes are recognised by a function, not by case labels, so they are sorted
        // out here; an unknown mode leads nowhere.
        default:
            return IsTwoHeroMode(mode) ? SelectRoute::TwoHeroSlot : SelectRoute::None;
    }
}

// Moves the lesson on only at its two expected mode and step pairs; any other pair returns the
// step unchanged.
int TutorialAfterSelect(int mode, int step) {
    if (mode == ModeNone && step == MainTutorialStep::HeroButton) return MainTutorialStep::Equipment;
    if ((mode == ModeStory || mode == ModeStoryTimed) && step == MainTutorialStep::HeroUnlocked)
        return MainTutorialStep::Battle;
    return step;
}

FightRoute FightRouteFor(int mode) {
    if (IsTwoHeroMode(mode)) return FightRoute::Battle;
    if (IsTeamMode(mode)) return FightRoute::TeamMaps;
    return FightRoute::None;
}

// Without enough money an ordinary purchase fails and leaves the amount as it was. A forced one
// always succeeds and stops at zero: 50 held against a price of 100 gives -50, clamped to 0.
Payment PayPrice(int held, int price, bool forced) {
    if (held < price && !forced) return {false, held};
    // Subtracting in 64 bits keeps the result from overflowing before it is clamped.
    const int64_t left = static_cast<int64_t>(held) - price;
    return {true, static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max()))};
}

// The opening lesson needs story mode, while steps past BattleDone bring the overlay in every
// mode.
bool HasTutorialOverlay(int step, int mode) {
    return (IsOpeningLesson(step) && mode == ModeStory) || step > MainTutorialStep::BattleDone;
}

// Both ends count, so this relies on the step constants keeping their numeric order.
bool IsUnlockLesson(int step, int mode) {
    return step >= MainTutorialStep::HomeStory && step <= MainTutorialStep::FightPressed && mode == ModeStory;
}

// Matches only the last step of the unlock lesson's range.
bool IsForcedPurchase(int step, int mode) {
    return step == MainTutorialStep::FightPressed && mode == ModeStory;
}

// The unlock lesson is tested first and splits on whether the shown hero is still locked. The
// second selection does not depend on the mode.
TutorialPhase TutorialPhaseFor(int step, int mode, bool shownLocked) {
    if (IsUnlockLesson(step, mode)) return shownLocked ? TutorialPhase::Unlock : TutorialPhase::SelectFirst;
    const bool pickForBattle = step == MainTutorialStep::HeroUnlocked || step == MainTutorialStep::Battle;
    if (pickForBattle || step > MainTutorialStep::BattleDone) return TutorialPhase::SelectSecond;
    return TutorialPhase::None;
}
