#pragma once

// The rules of the hero skills screen as plain functions: what an upgrade
// adds and costs by the skill's mode, the ki the upgraded skill needs, the
// transformation chains, the hero's skills in display order, the pages of
// three rows, the row texts and controls, the payment tests, and what a skill
// that reaches level 10 opens. What a hero's level opens on the result screen
// and in training is in common/SkillUnlocks.h.

#include <optional>
#include <string>
#include <vector>

#include "common/SkillUnlocks.h"
#include "data/DataHero.h"
#include "data/DataSkill.h"

inline constexpr int kSkillRows = 3;
inline constexpr int kVyxGemPrice = 400;  // the early purchase of the fourth or fifth form

// --- Progression tables, by mode ---------------------------------------------

// Added to AtkAdd per upgrade.
int SetPowerUpgrade(int mode);
// Added to the price per upgrade; `level` plays no part.
int SetMoneyUpgrade(int mode, int level = 0);
// The ki cost added by the upgrade from `level` (the level before it).
int SetNewManaCost(int mode, int level);

// --- Chains --------------------------------------------------------------------

// The form before `name` in its chain ("KethariVyx1".."KethariVyx5",
// "KethariGs1".."KethariGs3"), or nothing for a first form or another skill.
std::optional<std::string> PredecessorForm(const std::string& name);

// --- The hero and its list ------------------------------------------------------

// The last record of `heroes` named `name`, if any.
std::optional<DataHero> HeroByName(const std::vector<DataHero>& heroes, const std::string& name);
// The hero's skills in display order: unlocked ("No") in table order, then
// locked ("Yes") in table order; any other Unlock text is left out.
std::vector<DataSkill> SkillsOfHero(const std::vector<DataSkill>& skills, const std::string& heroName);

// The ki cost the skill will have after one more upgrade.
int UpgradedKiCost(const DataSkill& skill);
// The ki the hero lacks for the skill's next ki cost: that cost minus the
// hero's ki cut toward zero, 0 when the ki is at least the cost.
int CheckEnoughKi(const DataSkill& skill, float heroKi);
// False when the skill at `index` is a later form whose predecessor in the
// list is below level 10.
bool CheckMaxSkill(const std::vector<DataSkill>& list, size_t index);
// Some skill named `name` is at level 10 exactly.
bool Vyx3FullUpgrade(const std::vector<DataSkill>& list, const std::string& name);
bool CheckUnlockSkillById(const std::vector<DataSkill>& list, int id);
// The name of the last skill of mode k - 1, or "".
std::string GetNameSkillByMode(const std::vector<DataSkill>& list, int k);
// The ID of the last skill of mode k + 1, or 0.
int GetSkillByMode(const std::vector<DataSkill>& list, int k);

// The skill after one upgrade paid with `price` honors (a gems payment
// passes its gems price times 10): the next price, power, ki cost, level.
DataSkill UpgradedSkill(const DataSkill& skill, int price);

// --- Pages -----------------------------------------------------------------------

// The last start of the three-row window over a list of `size` skills.
int LastPageStart(size_t size);
// The list index shown in `row` (0..2) of the page at `offset`, when the
// list holds one there.
std::optional<size_t> RowIndex(size_t size, int offset, int row);

// --- Row texts and controls --------------------------------------------------------

std::string GetBgImageSelect(const DataSkill& skill);
struct RowTexts {
    std::string Effect;
    std::optional<std::string> Unlock;  // nothing: the line keeps its text
    bool operator==(const RowTexts&) const = default;
};
RowTexts SkillRowTexts(const DataSkill& skill);

enum class RowControl { Upgrade, Full, Lock, BuyEarly };
struct RowState {
    RowControl Control = RowControl::Lock;
    std::optional<RowTexts> LockedTexts;  // a locked row's lines
    bool BuyVyx4 = false;                 // an early offer of the fourth form
    bool operator==(const RowState&) const = default;
};
// The control of the skill at `index` shown in `row` (0..2): the early
// purchase is offered only in rows 1 and 2.
RowState RowStateOf(const std::vector<DataSkill>& list, size_t index, int row);

// --- Payment -------------------------------------------------------------------------

// Holding exactly the price is enough.
bool CanPay(int held, int price);
int GemPrice(int moneyCost);
// The price handed to the upgrade for a gems payment.
int GemPaymentPrice(int gemCost);

// --- A skill at level 10 ----------------------------------------------------------

// The skills screen opens the next skill of a chain when one reaches level
// 10, the second and third forms only from hero level 20 and 30; it never
// opens the first form, and the fourth and fifth only announce themselves
// (they are bought for gems).
enum class MaxSkillOutcome {
    Nothing,       // a chain end, or the next skill is already open
    NeedHeroLv,    // the hero's level is too low for the next form
    UnlockNext,    // the next skill of the chain is opened
    AnnounceNext,  // the next form is now offered for gems, still locked
};
struct MaxSkillResult {
    MaxSkillOutcome Outcome = MaxSkillOutcome::Nothing;
    int NextId = 0;  // the skill opened or announced
    bool operator==(const MaxSkillResult&) const = default;
};
// What a skill of `mode` that just reached level 10 brings. `list` is the
// hero's skill list, `heroLv` the hero's level.
MaxSkillResult SkillScreenMaxSkill(const std::vector<DataSkill>& list, int mode, int heroLv);
