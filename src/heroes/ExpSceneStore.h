#pragma once

// The only place where hero training reads and writes the settings and the
// game database.

#include <string>
#include <vector>

#include "data/DataEditHero.h"
#include "data/DataExp.h"
#include "data/DataHero.h"
#include "data/DataSkill.h"

struct ExpSceneLoad {
    // Settings, as read when the screen is built.
    bool isMusic = false;
    int tutExp = 0;
    int gems = 0;
    int honors = 0;
    int clickAdv = 0;
    std::string lastHero;
    // Tables; empty when "db.db" could not be opened or read (readable false).
    bool readable = false;
    std::vector<DataHero> heroes;
    std::vector<DataEditHero> editHeroes;
    std::vector<DataExp> exps;
    std::vector<DataSkill> skills;
};
ExpSceneLoad LoadExpScene();

// One mix, written in one transaction: the count of every kind that lay in
// a slot (`counts`, each an ID and its new Number), the hero's level,
// experience and stats, and the skills it unlocks. False, with nothing
// changed, when a write failed or the hero's row is missing.
struct ExpCount {
    int id = 0;
    int number = 0;
};
bool ApplyMix(const std::vector<ExpCount>& counts, const DataHero& hero, const std::vector<int>& unlockedSkills);

// The training tutorial was completed.
void ApplyTutExpDone();
