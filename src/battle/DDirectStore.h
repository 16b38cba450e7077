#pragma once

#include <string>

#include "data/DataHero.h"

// The transition screen's only reads of the settings and the database. It
// writes nothing.

// The settings copied when the screen is created.
struct DDirectSettings {
    int TutorialStep = 0;
    std::string LastHero;
    int ClickAdv = 0;
    int ModeGame = 0;
    bool IsMusic = false;
};
DDirectSettings LoadDDirectSettings();

// The hero row named `heroName` (exact match); the default record (level 1)
// when the database cannot be read (readable false) or no row carries the name.
struct DDirectHero {
    bool readable = false;
    DataHero hero;
};
DDirectHero LoadDDirectHero(const std::string& heroName);

// Read again where the screen needs the value of the moment: the tutorial
// step for the banner rule, the advertising flag at the team hand-over.
int ReadTutorialNow();
bool ReadShowAdNow();
