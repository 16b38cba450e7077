#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "tests/data/DatabaseFixture.h"

// The hero and map rows of a new game, read from a freshly seeded "db.db",
// with helpers that change the copies the way play would.
class SeedRows : public DatabaseTest {
  protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        if (HasFatalFailure()) return;
        openSeeded();
        if (HasFatalFailure()) return;
        heroes = db()->GetDataHero().rows;
        maps = db()->GetDataMap().rows;
        db()->CloseDB();
        ASSERT_EQ(heroes.size(), 12u);
        ASSERT_EQ(maps.size(), 120u);
    }

    void own(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            for (DataHero& hero : heroes) {
                if (hero.HeroName == name) hero.Unlock = "No";
            }
        }
    }
    // Opens the map rows at these positions of the list.
    void openRows(std::initializer_list<int> rows) {
        for (int row : rows) maps.at(static_cast<size_t>(row)).MapUnlock = "No";
    }
    static std::vector<std::string> namesOf(const std::vector<DataHero>& list) {
        std::vector<std::string> names;
        for (const DataHero& hero : list) names.push_back(hero.HeroName);
        return names;
    }

    std::vector<DataHero> heroes;
    std::vector<DataMap> maps;
};
