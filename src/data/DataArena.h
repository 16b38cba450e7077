#pragma once

#include <string>

// One arena difficulty (table DataArena), IDs 1..3.
class DataArena {
  public:
    int ID = 1;
    std::string MapLv = "Normal";  // the difficulty's name: "Normal", "Extreme", "Legend"
    int MapsStar = 0;              // stars shown on the arena screen, 0..5
    int MapsLv = 150;              // enemy level
    int MoneysDrop = 50;           // honors won
    int ItemsDropLv = 1;           // star of the item won
    int Uplv = 0;                  // stars earned, which the arena screen's animation catches up with

    bool operator==(const DataArena&) const = default;
};
