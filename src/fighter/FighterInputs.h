#pragma once

// What a fighter is made from, as one value: the battle screens fill it once
// per fighter (reading the database once for all of them) and hand it to
// Character::create; nothing reaches the set-up through globals.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/DataEditHero.h"
#include "data/DataHero.h"
#include "data/DataSkill.h"
#include "engine/Math.h"

// The rows of the game database that fighters are built from: every skill
// row (a hero takes its own block of them) and every outfit row (the custom
// hero wears the one of its form).
struct FighterRows {
    std::vector<DataSkill> skills;
    std::vector<DataEditHero> outfits;
};

// Reads the skill and outfit tables of the game database in one opening.
// Nullopt, with a log line, when the database cannot be opened or either
// table cannot be read.
std::optional<FighterRows> LoadFighterRows();

struct FighterInputs {
    DataHero hero;
    std::string heroClass = "Class1";  // "Class1" (base form) .. "Class6"
    engine::Vec2 position;
    bool isEnemy = false;
    int modeGame = 0;      // the GameMode being fought (kUserModeGame)
    int lastTeamMap = 0;   // the team map being fought (kUserLastTeamMap)
    bool isMusic = false;  // kUserMusic: every sound of the fighter is skipped without it
    // The battle's rows, shared by all its fighters and read, never changed,
    // by them; null reads as no rows.
    std::shared_ptr<const FighterRows> rows;
};
