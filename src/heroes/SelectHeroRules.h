#pragma once

// The rules of hero selection as plain functions: the order of the roster,
// the lock and story-gate tests, the portrait names, the unlock prices, the
// action shown under the middle card, the five-card strip, the two-hero and
// team slot rules with the removal, where select and fight lead by game mode,
// payments and the tutorial's steps. No engine type is used here.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GameModes.h"
#include "data/DataHero.h"
#include "data/DataMap.h"

// The name that marks an empty two-hero or team slot.
inline constexpr char kEmptySlot[] = "Unknow";

// ---------------------------------------------------------------- modes

// 2, 4 and the boss modes 9..14 take two heroes (IsTwoHeroMode,
// common/GameModes.h); 8 is the team of four.
bool IsTeamMode(int mode);
// Slots of the mode's panel: 2, 4, or 0 when the mode has no panel.
int SlotCount(int mode);

// ---------------------------------------------------------------- roster

// Owned heroes (Unlock "No") first, then locked ones ("Yes"), each group in
// table order; rows with any other flag are left out.
std::vector<DataHero> SortHeroes(const std::vector<DataHero>& heroes);
// The last position of `name` in the sorted list, or `fallback` when absent.
int CurrentIndexOf(const std::vector<DataHero>& sorted, std::string_view name, int fallback = 0);

// Some hero of that name is still locked.
bool CheckLockHero(const std::vector<DataHero>& heroes, std::string_view name);
// Position in the map list of the story row that gates a playable hero;
// nullopt for the custom hero and unknown names.
std::optional<int> HeroGateRow(std::string_view name);
// The hero is locked and its gate row is still locked, so it cannot be
// bought yet. A gate row past the end of the list counts as still locked.
bool CheckLockHeroByMap(const std::vector<DataHero>& heroes, const std::vector<DataMap>& maps, std::string_view name);
// The portrait: "UnknowSelect.png" for a playable hero held back by its
// story gate, "<name>Select.png" for the other playable heroes and
// "HeroSelect.png" for the custom hero and any other name.
std::string ImageHero(const std::vector<DataHero>& heroes, const std::vector<DataMap>& maps, std::string_view name);

struct UnlockPrice {
    int gems = 0;
    int honors = 0;              // 0 when only gems are taken
    bool honorsOffered = false;  // both prices are offered
};
// The price of a hero by name, or nullopt for a name not on sale.
std::optional<UnlockPrice> UnlockPriceOf(std::string_view name);

// ---------------------------------------------------------------- hero page

enum class PageAction { Select, Remove, Fight, Unlock, Locked };
// The one action shown under the middle card. `slots` are the panel's names
// in the slot modes (ignored in the others).
PageAction ChoosePageAction(int mode, bool owned, bool heldByMap, const std::vector<std::string>& slots,
                            std::string_view name);

// The five cards of the strip around `index` in a list of `count` heroes.
struct StripLayout {
    std::array<std::optional<int>, 5> cards;  // list position shown by each card, left to right
    std::optional<int> outfitCard;            // the card showing list position 0
    bool hideLeft = false;                    // the left arrow has nowhere to go
    bool hideRight = false;
};
StripLayout StripFor(int index, int count);
// An index moved into the list (0 for an empty one).
int ClampIndex(int index, int count);

// The texts of the detail panel: "Lv.%d", whole stats cut toward zero, DEF
// with one decimal, CRIT with two.
struct HeroStatTexts {
    std::string level, atk, atkGrow, def, defGrow, hp, hpGrow, ki, kiGrow, crit, critGrow;
};
HeroStatTexts StatTextsOf(const DataHero& hero);

// ---------------------------------------------------------------- slots

using SlotMarks = std::array<bool, 4>;

// The slot rule: the slot holding `name`, else the first empty one, else none.
std::optional<int> SlotFor(const std::vector<std::string>& slots, std::string_view name);
// The lowest marked slot among the first `count`.
std::optional<int> LowestMark(const SlotMarks& marks, int count);
bool AllSlotsFilled(const std::vector<std::string>& slots);
// The stored slots as the panel shows them: a name that is no hero the player
// owns (unknown, empty, or a hero still locked) is an empty slot, so the
// battle is offered only for heroes it can field.
std::vector<std::string> OwnedSlots(const std::vector<std::string>& stored, const std::vector<DataHero>& heroes);
bool InSlot(const std::vector<std::string>& slots, std::string_view name);

// What emptying the marked slot does to the panel, before anything is
// written. `emptied` is the slot to write "Unknow" to (none when no slot is
// marked); `slots` and `marks` are the panel afterwards; `showRemove` tells
// whether the page offers Remove (the shown hero still sits in a slot) or
// Select.
struct Removal {
    std::optional<int> emptied;
    std::vector<std::string> slots;
    SlotMarks marks{};
    bool showRemove = false;
};
Removal PlanRemoval(const std::vector<std::string>& slots, const SlotMarks& marks, std::string_view shownHero);

// ---------------------------------------------------------------- hand-off

enum class SelectRoute { Equipment, Battle, TwoHeroSlot, TeamSlot, None };
SelectRoute SelectRouteFor(int mode);
// The tutorial step after a selection: 11 -> 12 in mode 0, 4 -> 5 in modes 1
// and 3; any other step stays.
int TutorialAfterSelect(int mode, int step);

enum class FightRoute { Battle, TeamMaps, None };
FightRoute FightRouteFor(int mode);

// ---------------------------------------------------------------- payments

// A payment of `price` from `held`: made when the amount covers it or when
// `forced`; what is left never falls below 0.
struct Payment {
    bool paid = false;
    int remaining = 0;
};
Payment PayPrice(int held, int price, bool forced);

// ---------------------------------------------------------------- tutorial

// The overlay is built for steps 1..5 in mode 1 and for every step above 10.
bool HasTutorialOverlay(int step, int mode);
// Steps 1..3 in mode 1: the lesson that unlocks the first hero.
bool IsUnlockLesson(int step, int mode);
// Step 3 in mode 1: the lesson's purchase goes through whatever is held.
bool IsForcedPurchase(int step, int mode);

enum class TutorialPhase { None, Unlock, SelectFirst, SelectSecond };
TutorialPhase TutorialPhaseFor(int step, int mode, bool shownLocked);
