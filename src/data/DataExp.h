#pragma once

#include <string>

// One experience item (table DataExp).
class DataExp {
  public:
    int ID = 1;
    std::string ExpName = "Bean";
    std::string ExpImage = "BeanExp.png";
    int ExpNumber = 100;  // experience one item gives
    int ExpPrice = 10;    // price in gems
    int Number = 100;     // how many the player owns

    bool operator==(const DataExp&) const = default;
};
