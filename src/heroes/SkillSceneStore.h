#pragma once

// The only place where the skills screen reads and writes the settings and
// the game database. A skill's rows are written in one transaction, each
// write counting only when it changed its row, and the price is taken only
// after that transaction was committed; the currency is re-read from the
// settings at the moment of payment.

#include <string>
#include <vector>

#include "data/DataEditHero.h"
#include "data/DataHero.h"
#include "data/DataSkill.h"
#include "data/PaidWrite.h"

struct SkillSceneLoad {
    // Settings, as read when the screen is built.
    bool isMusic = false;
    int tutSkill = 0;
    int gems = 0;
    int honors = 0;
    int clickAdv = 0;
    std::string heroName;
    // Tables; empty when "db.db" could not be opened or read (readable false).
    bool readable = false;
    std::vector<DataHero> heroes;
    std::vector<DataEditHero> editHeroes;
    std::vector<DataSkill> skills;
};
SkillSceneLoad LoadSkillScene();

enum class SkillCurrency { Free, Honors, Gems };
// `held` is the currency stored after the call (the honors for a free upgrade).
using SkillPayStatus = PaidWriteStatus;
using SkillPayResult = PaidWriteResult;

// One upgrade: the skill's new AtkAdd, level, price and ki cost and, when
// `unlockId` is not 0, the row it opens; then `price` of `currency`. The free
// upgrade is the skills lesson's: it pays nothing and stores the lesson's end
// (kUserTutSkill 0) with the rows, all of it or nothing.
SkillPayResult ApplySkillUpgrade(const DataSkill& upgraded, int unlockId, SkillCurrency currency, int price);

// The early purchase of a form: opens the rows `ids` (at least one), then
// takes `price` gems.
SkillPayResult ApplyBuySkillVyx(const std::vector<int>& ids, int price);

// The skills tutorial is done.
void ApplyTutSkillDone();
