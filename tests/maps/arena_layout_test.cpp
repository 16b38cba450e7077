/*
 * Holds the arena screen to its tables of places, sizes and timings, read from the live nodes of a
 * running ArenaMap. One test changes the seeded row, opens the screen and compares its nodes with
 * layout rows in design units, then moves time on and checks the opponents' final size. The other
 * walks the entrance on the fixture's clock, which only runs forward, so its checks must come in
 * time order. Both use the frame set by the fixture's constructor, and the expected values pass
 * through DesignSize before they are compared.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/Label.h"
#include "maps/ArenaMap.h"
#include "tests/maps/MapLayoutRows.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// Runs on the 1600 x 720 frame instead of the base fixture's 1334 x 768. The width ratio is about
// 1.2 and the height ratio 0.9375, so a node placed in raw design units, or scaled by the wrong
// axis, misses its row.
class ArenaLayout : public MapSceneTest {
  protected:
    ArenaLayout() : MapSceneTest(kLayoutFrameWidth, kLayoutFrameHeight) {}
};

// The cards, their opponents and stars, the large star, the dim layers and
// the pop-up as built; then every opponent at its size once the entrance
// has brought it in.
TEST_F(ArenaLayout, TheScreenAsBuiltAndTheOpponentsOnceIn) {
    // Must run before open(), so that the screen is built from the changed row. Two stars shown
    // against three earned is what gives the Normal card two visible stars below.
    execute("UPDATE DataArena SET MapsStar = 2, Uplv = 3 WHERE ID = 1");  // a star due on Normal
    ArenaMap* a = open<ArenaMap>();
    ASSERT_NE(a, nullptr);
    // An empty picture skips the look check and an opacity of -1 skips the opacity check. The
    // outer cards wait 1500 units to either side of the centre, at 667 - 1500 = -833 and 667 +
    // 1500 = 2167, with opacity 0 but the visible flag set.
    std::vector<LayoutRow> rows = {
        {"backdrop", a->BgMapScene, "BgMapScene.png", 667, 384, 1, 1, 0, 255, true},
        {"panel", a->BgScene, "BgSceen.png", 667, 396, 1, 0.81f, 0, -1, true},
        {"menu", a->MenuMap, "", 0, 0, 1, 1, 0, -1, true},
        {"close", a->CloseBt, "CloseBt.png", 1292, 729, 0.75f, 0.75f, 0, -1, true},
        {"normal card", a->NormalBt, "MapArena1.png", -833, 596, 1, 1, 0, 0, true},
        {"extreme card", a->ExtremeBt, "MapArena2.png", 667, 396, 1, 1, 0, 0, true},
        {"legend card", a->LegendBt, "MapArena3.png", 2167, 196, 1, 1, 0, 0, true},
        {"large star", a->StarEffect, "Hero1Sao.png", 167, 384, 10, 10, 200, 0, true},
        {"dim", a->BgBlack, "BgBlack.png", 667, 384, 1, 20, 100, 0, true},
        {"row band, on the Normal stars", a->BgBlackLevel, "BgBlack.png", 667, 660, 1, 20, 100, 0, true},
        {"detail panel", a->BgDetail, "BgDetailShop.png", 667, 396, 1, 0, 200, -1, false},
        {"difficulty", a->LbMapLv, "Normal", 667, 669, 0.85f, 0.75f, 200, -1, false},
        {"opponent", a->EnemyDetail, "MapGuard.png", 667, 572, 1, 1, 200, -1, false},
        {"zero stars", a->StarBgDetail, "Hero0Sao.png", 667, 472, 1.44f, 1.44f, 200, -1, false},
        {"mission", a->LbMission, "Defeat 8 Enemies", 667, 424, 0.6f, 0.5f, 200, -1, false},
        {"border", a->BgBorder, "BgBorder.png", 667, 379, 1, 0.75f, 200, -1, false},
        {"item drop", a->LbItemDrop, "Item Drop", 667, 379, 0.8f, 0.65f, 200, -1, false},
        {"honors", a->LbMoney, "100->1000", 742, 319, 0.65f, 0.55f, 200, -1, false},
        {"honors sign", a->HonorIcon, "StarBar.png", 765, 321, 0.65f, 0.65f, 200, -1, false},
        {"item box", a->ItemDrop, "RandomItem1Sao.png", 667, 234, 0.6f, 0.6f, 200, -1, false},
        {"detail menu", a->MenuDetail, "", 0, 0, 1, 1, 300, -1, true},
        {"detail close", a->CloseDetailBt, "CloseBt.png", 837, 664, 0.75f, 0.75f, 0, -1, false},
        {"fight", a->FightBt, "MapFightBt.png", 667, 131, 0, 1, 0, -1, false},
    };
    // The five pop-up stars are centred on the panel: 563, 615, 667, 719 and 771, with the third
    // on the panel's own x.
    for (int k = 0; k < 5; ++k) {
        rows.push_back({"detail star", a->StarDetail[static_cast<size_t>(k)], "Hero1Sao.png",
                        563.0f + 52.0f * static_cast<float>(k), 472, 1.44f, 1.44f, 200, -1, false});
    }
    const float placeX[8] = {167, 287, 407, 527, 667, 827, 987, 1147};
    // What differs from card to card; the x places are shared. The left picture and height belong
    // to places 1 to 4, the right ones to places 5 to 8.
    struct Card {
        const std::array<engine::Sprite*, 8>* enemies;
        const std::array<engine::Sprite*, 5>* stars;
        const char* left;
        const char* right;
        float leftY;
        float rightY;
        float starY;
        float starX;  // where all five wait, or 0: in their slots
        int starsShown;
    };
    const float slotX[5] = {330, 376.5f, 425, 471.5f, 519};
    // The Normal and Legend stars wait at the x of their own off-screen card, while the Extreme
    // ones already stand in their slots.
    const Card cards[3] = {
        {&a->EnemyNormal, &a->StarNormal, "MapGuard.png", "MapWarriors.png", 577, 592, 660, -833, 2},
        {&a->EnemyExtreme, &a->StarExtreme, "MapGuard.png", "MapSemiBoss.png", 377, 392, 460, 0, 0},
        {&a->EnemyLegend, &a->StarLegend, "MapSemiBoss.png", "MapBoss.png", 177, 192, 260, 2167, 0},
    };
    for (const Card& c : cards) {
        // Waiting opponents are hidden by scale 0 and opacity 0, not by the visible flag, which is
        // true from the start.
        for (int k = 0; k < 8; ++k) {
            rows.push_back({"opponent", (*c.enemies)[static_cast<size_t>(k)], k < 4 ? c.left : c.right, placeX[k],
                            k < 4 ? c.leftY : c.rightY, 0, 0, 0, 0, true});
        }
        for (int k = 0; k < 5; ++k) {
            rows.push_back({"card star", (*c.stars)[static_cast<size_t>(k)], "Hero1Sao.png",
                            c.starX != 0 ? c.starX : slotX[k], c.starY, 1.44f, 1.44f, 0, 0, k < c.starsShown});
        }
    }
    // A null node ends only its own row, because the fatal assertion returns from ExpectLayout and
    // not from the test.
    for (const LayoutRow& row : rows) ExpectLayout(row);
    // Anchored at its right edge, the honors text ends at x 742 and grows to the left, away from
    // the sign at 765.
    EXPECT_EQ(a->LbMoney->getAnchorPoint(), engine::Vec2(1, 0.5f));

    // Place 8 starts at 1.5 + 0.2 * 7 = 2.9 s and is in at 3.2 s, which leaves a tenth of a second
    // to spare.
    advance(3.3f);  // the last opponent has grown
    for (const Card& c : cards) {
        for (int k = 0; k < 8; ++k) {
            const engine::Sprite* enemy = (*c.enemies)[static_cast<size_t>(k)];
            const float size = k < 4 ? 0.62f : 0.8125f;
            ExpectDesignScale(enemy, size, size, "place " + std::to_string(k + 1));
            EXPECT_EQ(enemy->getOpacity(), 255) << "place " << k + 1;
        }
    }
}

// The opponents of each card grow in one after another, 0.2 s apart, from
// 1.5 s: place j starts at 1.5 + 0.2 (j - 1) s and is in 0.3 s later.
TEST_F(ArenaLayout, TheOpponentsComeInPlaceByPlace) {
    ArenaMap* a = open<ArenaMap>();
    // Margin around each instant. until() stops on the first whole frame at or past the time asked
    // for, so the margin has to cover a frame for the early check to land before the growth
    // starts.
    const float e = 0.02f;
    struct Check {
        float at;
        int place;
        bool in;
    };
    std::vector<Check> checks;
    for (int place = 1; place <= 8; ++place) {
        const float starts = 1.5f + 0.2f * static_cast<float>(place - 1);
        checks.push_back({starts - e, place, false});
        checks.push_back({starts + 0.3f + e, place, true});
    }
    // Neighbouring places overlap: place 1 is checked as in at 1.82 s, but place 2 as waiting at
    // 1.68 s. Unsorted, place 2 would be looked at after its start at 1.7 s, since until() cannot
    // go back.
    std::stable_sort(checks.begin(), checks.end(), [](const Check& x, const Check& y) { return x.at < y.at; });
    for (const Check& c : checks) {
        until(c.at);
        const size_t k = static_cast<size_t>(c.place - 1);
        // The three cards run side by side, so the same place is checked on each at the same
        // instant.
        for (const auto* card : {&a->EnemyNormal, &a->EnemyExtreme, &a->EnemyLegend}) {
            if (c.in) {
                EXPECT_EQ((*card)[k]->getOpacity(), 255) << "place " << c.place << " is in";
            } else {
                EXPECT_EQ((*card)[k]->getOpacity(), 0) << "place " << c.place << " waits";
                EXPECT_EQ((*card)[k]->getScaleX(), 0) << "place " << c.place << " waits";
            }
        }
    }
}

}  // namespace
