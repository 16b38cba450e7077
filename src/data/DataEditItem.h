#pragma once

#include <string>

// One outfit piece for sale (table DataEditItem).
class DataEditItem {
  public:
    int ID = 1;
    std::string EditDisplay = "Blue Gold";  // shown to the player
    std::string EditName = "TocGodBlue";    // asset stem of the piece
    std::string EditType = "Hair";          // "Hair", "Shirt" or "Pant"
    std::string EditUnlock = "Yes";         // "Yes" until bought
    int EditPrice = 100;

    bool operator==(const DataEditItem&) const = default;
};
