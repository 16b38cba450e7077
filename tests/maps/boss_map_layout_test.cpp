/*
 * Checks the boss map's layout, page contents, animation times and message boxes against tables of
 * expected values. Positions are written as offsets from the design centre and compared through
 * helpers that apply the design scaling. MapUnlock values, honors and the game mode are prepared
 * before a scene opens, and together they decide which box a tap on Fight brings. The waits follow
 * from the card's timeline: a page is ready 0.65 s after the opening and 0.75 s after an arrow
 * tap, so 0.8 s is enough for either.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "heroes/SelectHero.h"
#include "maps/BossMap.h"
#include "shop/ShopScene.h"
#include "support/FailingStore.h"
#include "tests/maps/MapLayoutRows.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// Opens the map at the frame size the layout tables are written for, so that expected and measured
// positions share one scaling.
class BossMapLayout : public MapSceneTest {
  protected:
    BossMapLayout() : MapSceneTest(kLayoutFrameWidth, kLayoutFrameHeight) {}
};

// Offset from the horizontal centre of the design: X(-350) is 667 - 350 = 317.
constexpr float X(float dx) {
    return 667 + dx;
}
// Offset from the vertical centre, positive upwards: the title at Y(280) lies at 384 + 280 = 664.
constexpr float Y(float dy) {
    return 384 + dy;
}

TEST_F(BossMapLayout, TheScreenAsBuilt) {
    BossMap* b = open<BossMap>();
    ASSERT_NE(b, nullptr);
    // Read straight after the opening, before time moves. The card's texts and panels are
    // therefore expected hidden at scale 0 in their final places, while the title, boss and strip
    // already show.
    const std::vector<LayoutRow> rows = {
        {"backdrop", b->BgMapScene, "BgMapScene.png", X(0), Y(0), 1, 1, 0, 255, true},
        {"lock dim", b->BgBlackLock, "BgBlack.png", X(0), Y(0), 1, 20, 5, 150, false},
        {"title band", b->BgBlackTitle, "BgBlack.png", X(0), Y(280), 1, 1.3f, 10, 200, true},
        {"title", b->LbTitle, "Boss I", X(0), Y(280), 1, 0.9f, 10, -1, true},
        {"page picture", b->BgPage, "nen1.png", X(0), Y(12), 1, 0.97f, 0, -1, true},
        {"menu", b->MenuMap, "", 0, 0, 1, 1, 20, -1, true},
        {"close", b->CloseBt, "CloseBt.png", X(625), Y(345), 0.75f, 0.75f, 0, -1, true},
        {"previous page", b->TapLeft, "TapLeft.png", X(-600), Y(-180), 1, 1, 0, -1, false},
        {"next page", b->TapRight, "TapRight.png", X(600), Y(-180), 1, 1, 0, -1, false},
        {"boss", b->BossImage, "BossCryvane.png", X(0), Y(140), 2, 2, 0, -1, true},
        {"boss shadow", b->BossShadow, "", X(0), Y(140), 2, 2, 0, -1, true},
        {"card strip", b->BgProMap, "BgProMap.png", X(0), Y(-175), 1, 1.05f, 10, -1, true},
        {"left panel", b->BgInfoMapLeft, "BgInfoMap.png", X(-350), Y(-180), 0, 0, 10, -1, false},
        {"right panel", b->BgInfoMapRight, "BgInfoMap.png", X(350), Y(-180), 0, 0, 10, -1, false},
        {"items", b->LbItems, "Items", X(350), Y(-100), 0, 0, 10, -1, false},
        {"rewards", b->LbRewards, "Rewards", X(-350), Y(-100), 0, 0, 10, -1, false},
        {"item", b->ItemImage, "UniqueKiMeter.png", X(350), Y(-200), 0, 0, 10, -1, false},
        {"money", b->LbMoney, "500", X(-315), Y(-165), 0, 0, 10, -1, false},
        {"money sign", b->StarBar, "StarBar.png", X(-285), Y(-162), 0, 0, 10, -1, false},
        {"exp", b->LbExp, "750", X(-315), Y(-235), 0, 0, 10, -1, false},
        {"exp sign", b->ExpBarText, "ExpBarText.png", X(-285), Y(-235), 0, 0, 10, -1, false},
        {"heroes needed", b->LbReqHeroes, "Req: Need 2 Heroes.", X(0), Y(-260), 0, 0, 10, -1, false},
        {"cost", b->LbCost, "Cost", X(-20), Y(-100), 0, 0, 10, -1, false},
        {"fee", b->LbCostValue, "1500", X(80), Y(-100), 0, 0, 10, -1, false},
        {"fee sign", b->StarBarCost, "StarBar.png", X(105), Y(-100), 0, 0, 10, -1, false},
        {"lock text", b->LbLock, "You Need Clear Chap I To Unlock.", X(0), Y(30), 0, 0, 20, -1, false},
        {"fight glow", b->FightBtGlow, "FightBt.png", X(0), Y(-180), 1, 1, 120, -1, false},
        {"message menu", b->MenuMessage, "", 0, 0, 1, 1, 110, -1, true},
        {"message dim", b->BgBlack, "BgBlack.png", X(0), Y(0), 1, 20, 100, 60, false},
        {"message panel", b->BgMessage, "BgMessage.png", X(0), Y(20), 0, 0, 100, -1, false},
        {"warning", b->Warning, "Warning.png", X(0), Y(155), 0.65f, 0.65f, 100, -1, false},
        {"line 1", b->LbMessage1, "", X(0), Y(60), 0.8f, 0.7f, 100, -1, false},
        {"line 2", b->LbMessage2, "", X(0), Y(-10), 0.8f, 0.7f, 100, -1, false},
        {"ok", b->OkBt, "OkBt.png", X(-100), Y(-90), 1, 1, 0, -1, false},
        {"cancel", b->CancelBt, "CancelBt.png", X(100), Y(-90), 1, 1, 0, -1, false},
        {"fight", b->FightBt, "FightBt.png", X(0), Y(-180), 1, 1, 0, -1, false},
    };
    for (const LayoutRow& row : rows) ExpectLayout(row);
    for (const engine::Node* node :
         {static_cast<const engine::Node*>(b->LbMoney), static_cast<const engine::Node*>(b->LbExp),
          static_cast<const engine::Node*>(b->LbCost), static_cast<const engine::Node*>(b->LbCostValue)}) {
        // Anchored at the right edge, so that a longer number grows to the left. The money text
        // ends at X(-315) and its sign stands at X(-285), clear of it however many digits there
        // are.
        EXPECT_EQ(node->getAnchorPoint(), engine::Vec2(1, 0.5f));
    }
    // With a change rate of 0 in x and 1 in y the shadow fills by height alone, at full width,
    // starting from the edge the midpoint names.
    EXPECT_EQ(b->BossShadow->getMidpoint(), engine::Vec2(0, 1));
    EXPECT_EQ(b->BossShadow->getBarChangeRate(), engine::Vec2(0, 1));
}

// The six pages in arrow order, there and back, with what each shows,
// costs and needs. Chapters I, II and IV are cleared: pages I to III open.
TEST_F(BossMapLayout, EachPageShowsItsRowAndTheArrowsLeadThereAndBack) {
    // The rows 16, 31 and 61 matter to pages I, II and III, so this range opens those three and
    // leaves IV to VI locked.
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 61");
    struct Page {
        const char* title;
        const char* boss;
        const char* shadow;
        const char* item;
        const char* fee;
        // The fee is kept as number and as text, because what is shown and what is charged are
        // separate members and could drift apart.
        int feeValue;
        const char* money;
        const char* exp;
        int mode;
        const char* background;
        bool open;
        // Empty for open pages, where the lock text is hidden and is not compared.
        const char* lockText;
        // Page VI alone moves its boss, 10 to the right of the centre, so boss and shadow have to
        // move back on the way to page V.
        float bossX;
    };
    const Page pages[] = {
        {"Boss I", "BossCryvane.png", "CryvaneShadow.png", "UniqueKiMeter.png", "1500", 1500, "500", "750", 9,
         "nen1.png", true, "", X(0)},
        {"Boss II", "BossVorix.png", "VorixShadow.png", "UniqueGlimsor.png", "2000", 2000, "650", "1000", 10,
         "nen4.png", true, "", X(0)},
        {"Boss III", "BossKidGumo.png", "KidGumoShadow.png", "UniqueEarring.png", "2500", 2500, "800", "1250", 11,
         "nen3.png", true, "", X(0)},
        {"Boss IV", "BossHulgar.png", "HulgarShadow.png", "UniqueBoot.png", "3000", 3000, "950", "1500", 12, "nen6.png",
         false, "You Need Clear Chap V To Unlock.", X(0)},
        {"Boss V", "BossZorrik.png", "ZorrikShadow.png", "UniqueGlove.png", "3500", 3500, "1200", "1750", 13,
         "nen5.png", false, "You Need Clear Chap VI To Unlock.", X(0)},
        {"Boss VI", "BossKaltorVyx3.png", "KaltorVyx3Shadow.png", "UniqueArmor.png", "4000", 4000, "1350", "2000", 14,
         "nen1.png", false, "You Need Clear Chap VII To Unlock.", X(10)},
    };
    BossMap* b = open<BossMap>();
    advance(0.8f);
    // Takes the page by reference because the arrow checks compare its address with the first and
    // last array elements. Given a copy, both would expect the arrows to be visible.
    auto expectPage = [&](const Page& p) {
        SCOPED_TRACE(p.title);
        EXPECT_EQ(b->LbTitle->getString(), p.title);
        EXPECT_EQ(b->BossPage, p.title);
        EXPECT_EQ(picture(b->BossImage), p.boss);
        EXPECT_EQ(picture(b->BossShadow->getSprite()), p.shadow);
        EXPECT_EQ(picture(b->ItemImage), p.item);
        EXPECT_EQ(b->LbCostValue->getString(), p.fee);
        EXPECT_EQ(b->CostHonors, p.feeValue);
        EXPECT_EQ(b->LbMoney->getString(), p.money);
        EXPECT_EQ(b->LbExp->getString(), p.exp);
        EXPECT_EQ(b->ModeGame, p.mode);
        EXPECT_EQ(picture(b->BgPage), p.background);
        EXPECT_EQ(b->IsUnlockMap, p.open);
        // The shadow covers a locked boss completely at 100 and an open one not at all at 0.
        EXPECT_FLOAT_EQ(b->BossShadow->getPercentage(), p.open ? 0.0f : 100.0f);
        EXPECT_EQ(b->LbLock->isVisible(), !p.open);
        EXPECT_EQ(b->BgBlackLock->isVisible(), !p.open);
        if (!p.open) {
            // Compared for locked pages only, so a text left over on an open page does not matter
            // while it is hidden.
            EXPECT_EQ(b->LbLock->getString(), p.lockText);
        }
        ExpectAtDesign(b->BossImage, p.bossX, Y(140), "boss");
        ExpectAtDesign(b->BossShadow, p.bossX, Y(140), "shadow");
        EXPECT_EQ(b->TapLeft->isVisible(), &p != &pages[0]);
        EXPECT_EQ(b->TapRight->isVisible(), &p != &pages[5]);
        EXPECT_TRUE(shown(b->FightBt));
    };
    expectPage(pages[0]);
    for (int k = 1; k < 6; ++k) {
        ASSERT_TRUE(tap(b->TapRight));
        // With both arrows gone a second tap cannot start another turn before the first has
        // changed the page.
        EXPECT_FALSE(b->TapLeft->isVisible() || b->TapRight->isVisible()) << "both arrows wait for the page";
        // The next card starts 0.3 s after the tap and its fight button follows 0.45 s later, 0.75
        // s in total, so 0.8 s finds the page complete.
        advance(0.8f);
        expectPage(pages[k]);
    }
    for (int k = 4; k >= 0; --k) {
        ASSERT_TRUE(tap(b->TapLeft));
        advance(0.8f);
        expectPage(pages[k]);
    }
}

// The card grows in 0.2 s after the build, each node after its wait, and
// the fight button answers 0.45 s after the card starts; a page turn shrinks
// it in 0.25 s and opens the next page's card 0.3 s after the tap.
TEST_F(BossMapLayout, TheCardOpensAndClosesOnItsTimeline) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 16");
    BossMap* b = open<BossMap>();
    // The margin on either side of a moment. The fight button, due at 0.2 + 0.45 = 0.65 s, is
    // checked as absent at 0.63 s and present at 0.67 s.
    const float e = 0.02f;
    const float start = 0.2f;
    // Rows follow the contents rather than the clock: money is looked at 0.33 s, after rows for
    // 0.47 s. A waiting node is expected visible at scale 0, so visibility alone does not tell
    // that it has begun to grow.
    const std::vector<TimelineRow> opening = {
        {start - e, "left panel before the card", b->BgInfoMapLeft, 0, 0, false},
        {start + 0.1f + e, "left panel", b->BgInfoMapLeft, 1.5f, 1.4f, true},
        {start + 0.1f + e, "right panel", b->BgInfoMapRight, 1.5f, 1.4f, true},
        {start + 0.1f - e, "heroes needed waits", b->LbReqHeroes, 0, 0, true},
        {start + 0.25f + e, "heroes needed", b->LbReqHeroes, 0.65f, 0.7f, true},
        {start + 0.25f + e, "cost", b->LbCost, 0.7f, 0.7f, true},
        {start + 0.25f + e, "fee", b->LbCostValue, 0.7f, 0.7f, true},
        {start + 0.25f + e, "items", b->LbItems, 0.7f, 0.68f, true},
        {start + 0.25f + e, "rewards", b->LbRewards, 0.7f, 0.65f, true},
        {start + 0.15f - e, "money waits", b->LbMoney, 0, 0, true},
        {start + 0.3f + e, "money", b->LbMoney, 0.7f, 0.7f, true},
        {start + 0.3f + e, "exp", b->LbExp, 0.7f, 0.7f, true},
        {start + 0.3f + e, "item", b->ItemImage, 0.7f, 0.7f, true},
        {start + 0.3f + e, "exp sign", b->ExpBarText, 0.8f, 0.85f, true},
        {start + 0.3f + e, "fee sign", b->StarBarCost, 0.8f, 0.8f, true},
        {start + 0.3f + e, "money sign", b->StarBar, 0.8f, 0.8f, true},
    };
    expectTimeline(opening, 0);
    until(start + 0.45f - e);
    EXPECT_FALSE(b->FightBt->isVisible() || b->FightBt->isEnabled()) << "not before 0.45 s";
    EXPECT_TRUE(shown(b->TapRight)) << "the right arrow comes with the card";
    until(start + 0.45f + e);
    EXPECT_TRUE(shown(b->FightBt));
    EXPECT_TRUE(b->FightBtGlow->isVisible());

    // The tap falls wherever the opening checks ended, so the times of the closing are measured
    // from here.
    const float turn = now();
    ASSERT_TRUE(tap(b->TapRight));
    until(turn + 0.1f + e);
    ExpectDesignScale(b->LbCostValue, 0, 0, "the contents shrink in 0.1 s");
    // At 0.12 s the contents are gone while the panels still have nearly full width, because they
    // wait 0.15 s and then shrink in 0.1 s. Shrinking them together would leave this below 1.4.
    EXPECT_GT(b->BgInfoMapLeft->getScaleX(), DesignSize::Current().ScaleX(1.4f)) << "the panels wait 0.15 s";
    until(turn + 0.25f - e);
    EXPECT_TRUE(b->BgInfoMapRight->isVisible());
    until(turn + 0.25f + e);
    EXPECT_FALSE(b->BgInfoMapRight->isVisible());
    EXPECT_FALSE(b->FightBt->isVisible() || b->FightBt->isEnabled());
    // Between 0.25 s and 0.3 s the old card has closed but the page has not changed yet, so the
    // title still names the old one.
    EXPECT_EQ(b->LbTitle->getString(), "Boss I");
    until(turn + 0.3f + e);
    EXPECT_EQ(b->LbTitle->getString(), "Boss II");
    EXPECT_TRUE(b->BgInfoMapLeft->isVisible()) << "the next card opens at once";
    EXPECT_TRUE(shown(b->TapLeft));
    EXPECT_TRUE(shown(b->TapRight));
}

// The shortage box offers the honors tab of the shop; Cancel closes it and
// gives the arrows and the fight button back; the close button works over it.
TEST_F(BossMapLayout, TheShortageBoxLeadsToTheHonorsTabOrBack) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 31");
    // One honor short of page I's fee of 1500, the closest value that must still be refused.
    settings().setIntegerForKey(kUserHonors, 1499);
    // Already page I's mode, so a refused fight and the way to the shop must both leave it at 9.
    settings().setIntegerForKey(kUserModeGame, 9);
    BossMap* b = open<BossMap>();
    advance(0.8f);
    ASSERT_TRUE(tap(b->FightBt));
    advance(0.35f);
    EXPECT_EQ(b->LbMessage1->getString(), "Not Enough Honors !!!");
    EXPECT_EQ(b->LbMessage2->getString(), "Do You Want Buy More Honors!");
    EXPECT_TRUE(shown(b->CancelBt));
    ExpectAtDesign(b->OkBt, X(-100), Y(-90), "Ok beside Cancel");
    // The box disables the arrow and Fight but leaves Fight in view behind it; Cancel has to
    // enable them again.
    EXPECT_FALSE(b->TapRight->isEnabled());
    EXPECT_FALSE(b->FightBt->isEnabled());
    EXPECT_TRUE(b->FightBt->isVisible()) << "disabled, not hidden";
    ASSERT_TRUE(tap(b->CancelBt));
    advance(0.2f);
    EXPECT_FALSE(b->BgMessage->isVisible());
    EXPECT_TRUE(shown(b->TapRight));
    EXPECT_TRUE(shown(b->FightBt));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1499);

    ASSERT_TRUE(tap(b->FightBt));
    advance(0.35f);
    ASSERT_TRUE(tap(b->OkBt));
    ShopScene* shop = screen<ShopScene>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ShopShows, 2) << "the honors tab";
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9);

    // A new scene is needed because Ok has left the first one for the shop.
    BossMap* again = open<BossMap>();
    advance(0.8f);
    ASSERT_TRUE(tap(again->FightBt));
    advance(0.35f);
    ASSERT_TRUE(tap(again->CloseBt)) << "the close button stays usable over the box";
    // Leaving through the close button resets the mode to 0, unlike the way through the shop,
    // which keeps 9.
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0);
}

}  // namespace

namespace {

// Each box of the boss map is laid out as its own kind, whichever box came
// before it: a shortage puts Ok back beside Cancel, a lock notice or the
// not-saved notice shows Ok alone in the middle. Pages I and II are open,
// page III locked; 1999 honors pay page I's fee of 1500 but not page II's
// 2000, and page I's fight meets a store that refuses its write.
TEST_F(BossMapLayout, EachBoxIsLaidOutAsItsKindAfterAnyOtherBox) {
    enum class Box { Lock, Shortage, NotSaved };
    // One step of a single long visit: the page to go to and the kind of box its fight button must
    // bring there.
    struct Row {
        const char* RowName;
        int page;  // 1 to 6
        Box box;
    };
    // The steps run on one scene, so each box inherits what the one before left. Boxes with Cancel
    // and boxes with Ok alone take turns, up to the last two, where both kinds have Ok alone but
    // differ in text.
    const Row rows[] = {
        {"the lock notice of page III", 3, Box::Lock},
        {"a shortage after the lock notice", 2, Box::Shortage},
        {"the lock notice after a shortage", 3, Box::Lock},
        {"a shortage after the shortage", 2, Box::Shortage},
        {"the not-saved notice after a shortage", 1, Box::NotSaved},
        {"a shortage after the not-saved notice", 2, Box::Shortage},
        {"the not-saved notice after the shortage", 1, Box::NotSaved},
        {"the lock notice after the not-saved notice", 3, Box::Lock},
    };
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID IN (16, 31)");
    settings().setIntegerForKey(kUserHonors, 1999);
    settings().setIntegerForKey(kUserModeGame, 0);  // so page I's mode must be written
    BossMap* b = open<BossMap>();
    advance(0.8f);
    // Kept outside the loop because the scene stays on its page between rows. Just one of the two
    // inner loops runs for a row, and neither when the page is already right.
    int page = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        for (; page < row.page; ++page) {
            ASSERT_TRUE(tap(b->TapRight));
            advance(1.2f);
        }
        for (; page > row.page; --page) {
            ASSERT_TRUE(tap(b->TapLeft));
            advance(1.2f);
        }
        if (row.box == Box::NotSaved) {
            // Lives in this block alone, so the settings refuse writes during the fight tap and
            // accept them again before Ok is tapped.
            engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
            ASSERT_TRUE(tap(b->FightBt));
            advance(0.35f);
        } else {
            ASSERT_TRUE(tap(b->FightBt));
            advance(0.35f);
        }
        // The text proves that the intended kind came up. Without it the position checks could
        // pass for the wrong box, since two kinds share one layout.
        switch (row.box) {
            case Box::Lock:
                EXPECT_EQ(b->LbMessage1->getString(), "You Need Unlock");
                break;
            case Box::Shortage:
                EXPECT_EQ(b->LbMessage1->getString(), "Not Enough Honors !!!");
                break;
            case Box::NotSaved:
                EXPECT_EQ(b->LbMessage1->getString(), kNotSavedLine1);
                break;
        }
        // Ok moves between X(-100) and X(0) depending on the kind, so every opening has to set its
        // position and Cancel's visibility anew.
        if (row.box == Box::Shortage) {
            ExpectAtDesign(b->OkBt, X(-100), Y(-90), "Ok beside Cancel");
            ExpectAtDesign(b->CancelBt, X(100), Y(-90), "Cancel");
            EXPECT_TRUE(shown(b->CancelBt));
            ASSERT_TRUE(tap(b->CancelBt));
        } else {
            ExpectAtDesign(b->OkBt, X(0), Y(-90), "Ok alone, in the middle");
            EXPECT_FALSE(b->CancelBt->isVisible());
            ASSERT_TRUE(tap(b->OkBt));
        }
        // Still on the boss map: Ok leads to the shop in the shortage box alone, so a leftover
        // meaning from that box would show here.
        EXPECT_NE(screen<BossMap>(), nullptr);
        // Lets the box finish closing; the arrows and Fight are needed again by the next row.
        advance(0.2f);
        ASSERT_FALSE(b->BgMessage->isVisible());
    }
}

// Once the next page is in, its own mode is fought (and nothing between the
// pages; the card of the page that goes fights nothing, map_closing_test).
TEST_F(BossMapLayout, FightAfterAPageTurnFightsTheNextPage) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID <= 31");
    // Enough for page II's fee of 2000, so the fight is not stopped by a shortage.
    settings().setIntegerForKey(kUserHonors, 10000);
    settings().setIntegerForKey(kUserModeGame, 9);
    BossMap* again = open<BossMap>();
    advance(0.8f);
    ASSERT_TRUE(tap(again->TapRight));
    // 0.26 s lies in the short gap after the old card has closed at 0.25 s and before the next
    // page opens at 0.3 s.
    advance(0.26f);
    EXPECT_FALSE(again->FightBt->isEnabled()) << "nothing to fight between the pages";
    advance(0.5f);
    ASSERT_TRUE(tap(again->FightBt));
    // The mode goes from 9, which belongs to page I, to page II's 10, so the fight took the page
    // that is showing.
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 10);
    EXPECT_NE(screen<SelectHero>(), nullptr);
}

}  // namespace
