#pragma once

#include <string>

// What the custom hero wears in one outfit form (table DataEditHero): rows
// 2..4 are the forms "Class2".."Class4", row 1 every other form.
class DataEditHero {
  public:
    int ID = 0;
    std::string Hair = "No";  // EditName of the worn piece, "No" for none
    std::string Shirt = "No";
    std::string Pant = "QuanVX";

    bool operator==(const DataEditHero&) const = default;
};
