/*
 * Pins the geometry of the team map screen with only map 1 open: eight cards, the menu and the
 * closed confirm box, then the box again after a fight button has opened it in cost mode. Expected
 * places are design units around the centre (667, 384) and go through DesignSize to the frame set
 * by the fixture. Cards come from a table of card 1 offsets plus a step per card, the rest from
 * explicit rows. The as-built checks must run before the fight tap, which shows and moves the box
 * nodes.
 */
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "engine/Label.h"
#include "maps/TeamMap.h"
#include "tests/maps/MapLayoutRows.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// Hands the base scene the layout frame size in place of its default, so the checks also cover the
// conversion from design units.
class TeamMapLayout : public MapSceneTest {
  protected:
    TeamMapLayout() : MapSceneTest(kLayoutFrameWidth, kLayoutFrameHeight) {}
};

// Distance from the centre (667, 384) in design units, y upwards: {-290, 238} is the point (377,
// 622).
struct Offset {
    float dx;
    float dy;
};

// The page of eight cards (ten nodes each), the menu and the confirm box as
// built on a new game: card 1 open, the seven others locked.
TEST_F(TeamMapLayout, TheCardsTheMenuAndTheBoxAsBuilt) {
    settings().setIntegerForKey(kUserLastTeamMap, 1);
    TeamMap* t = open<TeamMap>();
    ASSERT_NE(t, nullptr);
    // Card 1 of each kind; card k stands 580 right for cards 5-8 and 150 down per row.
    struct Kind {
        const char* what;
        // A row sets one of the two lists and leaves the other nullptr; the loop below picks the
        // node type by that.
        const std::vector<engine::Sprite*>* sprites;
        const std::vector<engine::Label*>* labels;
        Offset card1;
        float sx;
        float sy;
        // Card 1 is compared with shownOnOpen, cards 2-8 with shownOnLocked.
        bool shownOnOpen;
        bool shownOnLocked;
    };
    const Kind kinds[] = {
        {"card picture", &t->ListImageMap, nullptr, {-290, 238}, 1, 1, true, true},
        {"portrait", &t->ListIconMap, nullptr, {-500, 235}, 0.55f, 0.55f, true, true},
        {"item", &t->ListItemDrop, nullptr, {-240, 220}, 0.36f, 0.36f, true, false},
        {"exp sign", &t->ListExpText, nullptr, {-350, 207}, 0.9f, 0.85f, true, false},
        {"exp", nullptr, &t->ListLbExp, {-350, 234}, 0.62f, 0.57f, true, false},
        {"star strip", &t->ListStarMap, nullptr, {-220, 284}, 1, 1, true, true},
        {"honors", nullptr, &t->ListLbMoney, {-55, 261}, 0.62f, 0.57f, true, false},
        {"honors sign", &t->ListHonorIcon, nullptr, {-35, 263}, 0.7f, 0.7f, true, false},
        {"lock", &t->ListLockMap, nullptr, {-80, 238}, 0.8f, 0.8f, false, true},
        {"lock text", nullptr, &t->ListLbLock, {-290, 220}, 0.5f, 0.57f, false, true},
    };
    for (const Kind& kind : kinds) {
        const size_t count = kind.sprites != nullptr ? kind.sprites->size() : kind.labels->size();
        // Fatal, because the loop below indexes eight nodes without looking at the size again.
        ASSERT_EQ(count, 8u) << kind.what;
        for (size_t k = 0; k < 8; ++k) {
            // The cast gives both branches a common type; a Sprite pointer and a Label pointer
            // have none of their own.
            const engine::Node* node =
                kind.sprites != nullptr ? static_cast<const engine::Node*>((*kind.sprites)[k]) : (*kind.labels)[k];
            // Card 6 has k = 5, so column 2 and row 1: the card picture goes from (-290, 238) to
            // (290, 88), which is the point (957, 472).
            const float dx = kind.card1.dx + (k >= 4 ? 580.0f : 0.0f);
            const float dy = kind.card1.dy - 150.0f * static_cast<float>(k % 4);
            const bool visible = k == 0 ? kind.shownOnOpen : kind.shownOnLocked;
            ExpectLayout({kind.what, node, "", 667 + dx, 384 + dy, kind.sx, kind.sy, 0, -1, visible});
        }
    }
    // The fee hangs by its right end, so a longer number grows to the left, away from the honors
    // sign 20 units to its right.
    EXPECT_EQ(t->ListLbMoney[0]->getAnchorPoint(), engine::Vec2(1, 0.5f));
    EXPECT_EQ(t->ListLbExp[0]->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(t->ListLbLock[1]->getString(), "This Map Is Locked");

    // Written out because these buttons do not keep the cards' even step of 150: the middle gap,
    // from 60 to -80, is 140.
    const Offset fights[8] = {{-80, 210}, {-80, 60}, {-80, -80}, {-80, -230},
                              {500, 210}, {500, 60}, {500, -80}, {500, -230}};
    std::vector<LayoutRow> rows = {
        {"menu", t->MenuMap, "", 0, 0, 1, 1, 20, -1, true},
        {"close", t->CloseBt, "CloseBt.png", 1292, 729, 0.75f, 0.75f, 0, -1, true},
        {"box menu", t->MenuMessage, "", 0, 0, 1, 1, 110, -1, true},
        {"box dim", t->BgBlackMessage, "BgBlack.png", 667, 384, 1, 20, 100, 60, false},
        {"box panel", t->BgMessage, "BgMessage.png", 667, 404, 0, 0, 100, -1, false},
        {"warning", t->WarningIcon, "Warning.png", 667, 539, 0.65f, 0.65f, 100, -1, false},
        {"line 1", t->LbMessage1, "Cost", 667, 444, 0.8f, 0.7f, 100, -1, false},
        {"fee", t->LbCost, "", 667, 444, 0.8f, 0.7f, 100, -1, false},
        {"fee sign", t->HonorIcon, "StarBar.png", 667, 445, 0.88f, 0.88f, 100, -1, false},
        {"line 2", t->LbMessage2, "Are You Sure ?", 667, 374, 0.8f, 0.7f, 100, -1, false},
        {"ok", t->BtOkMessage, "OkBt.png", 567, 294, 1, 1, 0, -1, false},
        {"cancel", t->BtCancelMessage, "CancelBt.png", 767, 294, 1, 1, 0, -1, false},
    };
    for (size_t k = 0; k < 8; ++k) {
        rows.push_back({"fight", t->ListFightBt[k], "MapTeamFight.png", 667 + fights[k].dx, 384 + fights[k].dy, 1, 1, 0,
                        -1, k == 0});
    }
    for (const LayoutRow& row : rows) ExpectLayout(row);
    EXPECT_EQ(t->LbCost->getAnchorPoint(), engine::Vec2(0, 0.5f));
    // The arrows stand 20 above the centre in units of the width, not of the height.
    const DesignSize frame = DesignSize::Current();
    // With equal scales on both axes this is the same as design y 404; the two differ once the
    // frame stretches width and height unequally.
    const float arrowY = frame.Point(0, 384).y + frame.ScaleX(20);
    const struct {
        const engine::MenuItemImage* arrow;
        const char* picture;
        float x;
        bool visible;
    } arrows[] = {{t->TapLeftBt, "TapLeft.png", 47, false}, {t->TapRightBt, "TapRight.png", 1287, true}};
    for (const auto& a : arrows) {
        SCOPED_TRACE(a.picture);
        EXPECT_EQ(a.arrow->getNormalImageName(), a.picture);
        EXPECT_NEAR(a.arrow->getPositionX(), frame.Point(a.x, 0).x, 0.01f);
        EXPECT_NEAR(a.arrow->getPositionY(), arrowY, 0.01f);
        ExpectDesignScale(a.arrow, 1.1f, 1, a.picture);
        EXPECT_EQ(a.arrow->isVisible(), a.visible);
    }

    // The box in cost mode: "Cost" moved left, the fee after it, the sign after the fee.
    ASSERT_TRUE(tap(t->ListFightBt[0]));
    advance(0.3f);
    ExpectDesignScale(t->BgMessage, 1.1f, 1.0f, "the box grown");
    // Both leave the middle they shared as built: "Cost" goes to x 582 and the fee to x 632.
    ExpectAtDesign(t->LbMessage1, 667 - 85, 444, "Cost");
    ExpectAtDesign(t->LbCost, 667 - 35, 444, "the fee");
    EXPECT_EQ(t->LbCost->getString(), "150");
    // The sign 8 design units after the fee's end, however long the fee.
    EXPECT_NEAR(t->HonorIcon->getPositionX(),
                t->LbCost->getPositionX() + frame.ScaleX(t->LbCost->getContentSize().width + 8), 0.01f);
    EXPECT_NEAR(t->HonorIcon->getPositionY(), frame.Point(0, 384 + 62).y, 0.01f);
}

}  // namespace
