#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/Loading.h"
#include "data/DataArena.h"
#include "data/DataMap.h"
#include "data/DataMapTeam.h"
#include "data/Database.h"
#include "support/ScreenTestSupport.h"

// The map, arena and team-map rows of a new game, as the first run seeds and
// the database reads them back, for checks on every row of those tables.
class SeededTables : public QuietEngineTest {
  protected:
    void SetUp() override {
        QuietEngineTest::SetUp();
        ASSERT_TRUE(Loading::FirstRunSetup(0));
        Database* db = Database::sharedDB();
        ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
        maps = db->GetDataMap().rows;
        arenas = db->GetDataArena().rows;
        teamMaps = db->GetDataMapTeam().rows;
        db->CloseDB();
        ASSERT_EQ(maps.size(), 120u);
        ASSERT_EQ(arenas.size(), 3u);
        ASSERT_EQ(teamMaps.size(), 64u);
    }
    std::vector<DataMap> maps;
    std::vector<DataArena> arenas;
    std::vector<DataMapTeam> teamMaps;
};
