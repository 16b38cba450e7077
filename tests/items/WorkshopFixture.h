#pragma once

#include <cmath>
#include <string>

#include "engine/Menu.h"
#include "engine/Random.h"
#include "items/ItemsFixture.h"
#include "items/WorkshopRules.h"

inline bool Near(float a, float b, float tolerance = 1e-4f) {
    return std::abs(a - b) < tolerance;
}

// Shown and enabled: a button a tap reaches.
inline bool Live(const engine::MenuItem* button) {
    return button != nullptr && button->isVisible() && button->isEnabled();
}

// The crafting and mixing screens over an empty item table, 1200 honors,
// entered from the home menu.
class WorkshopTest : public ItemsTest {
  protected:
    void SetUp() override {
        ItemsTest::SetUp();
        sql("DELETE FROM DataItem");
        store().setIntegerForKey(kUserHonors, 1200);
        store().setBoolForKey(kUserIsCharacter, false);
    }
    // A seed whose first roll at `rate` wins (or loses).
    static unsigned seedFor(int rate, bool win) {
        for (unsigned seed = 1;; ++seed) {
            engine::seedRandom(seed);
            if (RollSucceeds(rate) == win) return seed;
        }
    }
    int honors() { return store().getIntegerForKey(kUserHonors); }
    std::string one(const std::string& query) {
        const auto rows = column(query);
        return rows.empty() ? "" : rows.front();
    }
};
