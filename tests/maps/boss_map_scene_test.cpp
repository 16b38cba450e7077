/*
 * Opens the boss screen headlessly, taps its buttons, moves the clock and reads back labels, live
 * buttons, the stored honors and mode, and the screen that follows. The first tests prepare
 * DataMap rows and settings and then open the page themselves. The BossMapHurried tests start from
 * a shared SetUp that leaves page I's card open at 0.7 s, and they aim taps at moments inside an
 * animation. Map rows and settings are the shared state, so those that decide how a page opens are
 * written before open().
 */
#include <gmock/gmock.h>

#include "engine/Label.h"
#include "engine/ProgressTimer.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "maps/BossMap.h"
#include "shop/ShopScene.h"
#include "support/FailingStore.h"
#include "tests/maps/MapSceneTest.h"

namespace {

using BossMapScene = MapSceneTest;

// The honors are far above the fee of 1500, so the refusal can come from the lock alone and not
// from a shortage.
TEST_F(BossMapScene, LockedPageChargesNothingAndShowsTheLockMessage) {
    settings().setIntegerForKey(kUserHonors, 100000);
    settings().setIntegerForKey(kUserModeGame, 9);
    BossMap* boss = open<BossMap>();
    ASSERT_NE(boss, nullptr);
    EXPECT_FALSE(boss->FightBt->isVisible());
    EXPECT_FALSE(boss->TapRight->isVisible());
    EXPECT_FALSE(boss->IsUnlockMap);
    EXPECT_FLOAT_EQ(boss->BossShadow->getPercentage(), 100.0f);
    // The controls come in stages: the arrow is up by 0.2 s and Fight by 0.7 s, which is why both
    // are checked hidden right after opening.
    advance(0.2f);
    EXPECT_TRUE(shown(boss->TapRight));
    EXPECT_FALSE(boss->TapLeft->isVisible());
    EXPECT_TRUE(boss->LbLock->isVisible());
    EXPECT_EQ(boss->LbLock->getString(), "You Need Clear Chap I To Unlock.");
    advance(0.5f);
    ASSERT_TRUE(shown(boss->FightBt));

    EXPECT_TRUE(tap(boss->FightBt));
    advance(0.35f);
    EXPECT_EQ(boss->LbMessage1->getString(), "You Need Unlock");
    EXPECT_EQ(boss->LbMessage2->getString(), "This Map First!");
    EXPECT_FALSE(boss->CancelBt->isVisible());
    EXPECT_FLOAT_EQ(boss->OkBt->getPositionX(), 667.0f) << "Ok alone, in the middle";
    EXPECT_FLOAT_EQ(boss->OkBt->getPositionY(), 294.0f);
    EXPECT_FALSE(boss->FightBt->isEnabled());
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 100000);
    EXPECT_TRUE(tap(boss->OkBt));
    advance(0.2f);
    EXPECT_FALSE(boss->BgMessage->isVisible());
    EXPECT_TRUE(boss->FightBt->isEnabled());
    // Ok leaves the stored mode at 9, while the close button below resets it to 0. The two checks
    // together tell the two exits apart.
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9);

    EXPECT_TRUE(tap(boss->CloseBt));
    EXPECT_NE(screen<Home>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0);
}

// Tries both sides of the limit: 1499 is refused, and 1500 passes because an amount equal to the
// fee is enough.
TEST_F(BossMapScene, FeeIsTestedAgainstTheStoredHonorsAndNothingIsTaken) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 16");  // row 15 opens Boss I
    settings().setIntegerForKey(kUserHonors, 1499);
    BossMap* boss = open<BossMap>();
    advance(0.8f);
    EXPECT_TRUE(boss->IsUnlockMap);
    EXPECT_FLOAT_EQ(boss->BossShadow->getPercentage(), 0.0f);
    EXPECT_FALSE(boss->BgBlackLock->isVisible());
    EXPECT_EQ(boss->LbCostValue->getString(), "1500");

    EXPECT_TRUE(tap(boss->FightBt));
    advance(0.35f);
    EXPECT_EQ(boss->LbMessage1->getString(), "Not Enough Honors !!!");
    EXPECT_EQ(boss->LbMessage2->getString(), "Do You Want Buy More Honors!");
    EXPECT_TRUE(shown(boss->CancelBt));
    EXPECT_TRUE(tap(boss->CancelBt));
    advance(0.2f);

    // The setting changes while the same page stays open, so the second tap passes only if Fight
    // reads the stored honors at the tap and not a copy taken at opening.
    settings().setIntegerForKey(kUserHonors, 1500);  // exactly the fee
    EXPECT_TRUE(tap(boss->FightBt));
    EXPECT_NE(screen<SelectHero>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1500) << "hero selection takes the fee";
}

// With the whole table unlocked, honors are the one thing that can stop Fight. 3999 is one short
// of page VI's fee of 4000.
TEST_F(BossMapScene, PagingShowsEachPageAndOkAfterAShortageOpensTheShop) {
    execute("UPDATE DataMap SET MapUnlock = 'No'");
    settings().setIntegerForKey(kUserHonors, 3999);
    BossMap* boss = open<BossMap>();
    advance(0.8f);
    const char* titles[] = {"Boss II", "Boss III", "Boss IV", "Boss V", "Boss VI"};
    for (const char* title : titles) {
        EXPECT_TRUE(tap(boss->TapRight)) << title;
        // Checked in the frame of the tap. From the second pass on the left arrow was showing
        // before, so this proves that a page change hides it at once.
        EXPECT_FALSE(boss->TapLeft->isVisible());
        advance(0.8f);
        EXPECT_EQ(boss->LbTitle->getString(), title);
    }
    EXPECT_EQ(boss->ModeGame, 14);
    EXPECT_EQ(boss->LbCostValue->getString(), "4000");
    EXPECT_EQ(picture(boss->BgPage), "nen1.png");
    EXPECT_FALSE(boss->TapRight->isVisible()) << "page VI has only the left arrow";
    EXPECT_TRUE(shown(boss->TapLeft));
    EXPECT_TRUE(tap(boss->FightBt));
    advance(0.35f);
    EXPECT_TRUE(tap(boss->OkBt));
    EXPECT_NE(screen<ShopScene>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 3999);
}

TEST_F(BossMapScene, UnreadableDatabaseKeepsEveryPageLockedAndTheBackKeyWorks) {
    // Must come before open(), because the map list is already read when open() returns.
    breakDatabase();
    settings().setIntegerForKey(kUserModeGame, 9);
    BossMap* boss = open<BossMap>();
    EXPECT_TRUE(boss->ListDataMap.empty());
    EXPECT_FALSE(boss->IsUnlockMap);
    pressBack();
    step();
    EXPECT_NE(screen<Home>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9) << "the back key writes no setting";
}

// Page I locked, page II open, honors for every fee; the card of page I open.
class BossMapHurried : public BossMapScene {
  protected:
    void SetUp() override {
        BossMapScene::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so without this
        // check the code below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 31");  // row 30 opens Boss II
        settings().setIntegerForKey(kUserHonors, 5000);
        settings().setIntegerForKey(kUserModeGame, 9);
        boss = open<BossMap>();
        ASSERT_NE(boss, nullptr);
        // Times given to until() count from the latest open(), not from the previous call; 0.7 s
        // is when the card and its Fight button are up.
        until(0.7f);
        ASSERT_TRUE(shown(boss->FightBt));
        ASSERT_FALSE(boss->IsUnlockMap);
    }
    // Points to the screen SetUp opened. A test that opens another one keeps its own pointer and
    // leaves this one alone.
    BossMap* boss = nullptr;
};

TEST_F(BossMapHurried, TheLockNoticeHoldsTheArrowsAndFightFromTheTapThatOpensIt) {
    // Fight and the arrow in one frame, then the arrow at each instant of the growth.
    const std::vector<bool> heard = tapInOneFrame({boss->FightBt, boss->TapRight});
    EXPECT_TRUE(heard[0]);
    EXPECT_FALSE(heard[1]) << "the arrow is off in the frame of the tap";
    EXPECT_FALSE(boss->FightBt->isEnabled());
    // The box takes 0.3 s to grow, so these moments fall near its start, at its middle and just
    // before its end.
    for (float at : {0.05f, 0.15f, 0.29f}) {
        SCOPED_TRACE(at);
        until(0.7f + at);
        EXPECT_FALSE(tap(boss->TapRight));
        EXPECT_FALSE(tap(boss->FightBt));
    }
    // The last refused tap was at 0.99 s and a page change lands in 0.3 s, so an arrow that had
    // been heard would show another title by now.
    until(1.6f);
    EXPECT_EQ(boss->LbTitle->getString(), "Boss I");
    EXPECT_EQ(boss->LbMessage1->getString(), "You Need Unlock");
    EXPECT_EQ(boss->LbMessage2->getString(), "This Map First!");
    EXPECT_THAT(live(), testing::ElementsAre("CloseBt.png", "OkBt.png")) << "only Ok and the close button";

    EXPECT_TRUE(tap(boss->OkBt));
    EXPECT_NE(screen<BossMap>(), nullptr) << "Ok on the lock notice opens no shop";
    until(1.9f);
    EXPECT_FALSE(boss->BgMessage->isVisible());
    EXPECT_THAT(live(), testing::ElementsAre("CloseBt.png", "FightBt.png", "TapRight.png"));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9);
}

TEST_F(BossMapHurried, APageChangeOpensNoBoxForThePageThatGoes) {
    // The arrow first: the card of page I closes with it, so its Fight (page
    // I is locked) opens no lock notice over the page that comes.
    EXPECT_TRUE(tap(boss->TapRight));
    until(0.8f);
    EXPECT_FALSE(tap(boss->FightBt));
    EXPECT_FALSE(boss->BgMessage->isVisible());
    until(1.0f + 0.02f);  // the page has landed (0.3 s after the arrow)
    EXPECT_EQ(boss->LbTitle->getString(), "Boss II");
    // A box opened by the tap at 0.8 s would be fully grown at 1.1 s, so it could not be missed
    // here.
    until(1.2f);
    EXPECT_FALSE(boss->BgMessage->isVisible());
    EXPECT_FALSE(boss->LbMessage1->isVisible()) << "no shortage or lock text over page II";
    until(1.5f);
    EXPECT_THAT(live(), testing::ElementsAre("CloseBt.png", "FightBt.png", "TapLeft.png", "TapRight.png"));

    // Page II is open and paid for: Fight goes on.
    EXPECT_TRUE(tap(boss->FightBt));
    EXPECT_NE(screen<SelectHero>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 10);
}

TEST_F(BossMapHurried, AShortageOnTheOpenPageOffersTheShopWithOnlyTheBoxLive) {
    // Lowered after the page was opened, which works because Fight reads the store when tapped.
    // 5000 covers page II's fee and 1999 does not.
    settings().setIntegerForKey(kUserHonors, 1999);
    EXPECT_TRUE(tap(boss->TapRight));
    until(1.8f);
    ASSERT_EQ(boss->LbTitle->getString(), "Boss II");
    EXPECT_TRUE(tap(boss->FightBt));
    until(2.2f);
    EXPECT_EQ(boss->LbMessage1->getString(), "Not Enough Honors !!!");
    EXPECT_EQ(boss->LbMessage2->getString(), "Do You Want Buy More Honors!");
    EXPECT_THAT(live(), testing::ElementsAre("CancelBt.png", "CloseBt.png", "OkBt.png"));
    EXPECT_TRUE(tap(boss->OkBt));
    EXPECT_NE(screen<ShopScene>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1999);
}

TEST_F(BossMapHurried, TheBackKeyLeavesAtEveryInstantOfAPageChangeAndABox) {
    struct Case {
        const char* name;
        bool box;    // Fight on the locked page first, else the arrow
        float wait;  // then the back key this long after
    };
    // The waits lie on both sides of 0.3 s, the length of both the page change and the box's
    // growth: 0.02 and 0.1 fall inside, 0.35 and 0.4 after.
    const Case cases[] = {{"page change begun", false, 0.02f},
                          {"page landed, card opening", false, 0.35f},
                          {"box growing", true, 0.1f},
                          {"box open", true, 0.4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new screen, since the one before ended on Home. Mode 9 and 5000 honors
        // from SetUp still hold because leaving by the back key writes neither.
        BossMap* page = open<BossMap>();
        until(0.7f);
        ASSERT_TRUE(tap(c.box ? page->FightBt : page->TapRight));
        until(0.7f + c.wait);
        pressBack();
        // Sent between the key and the next step, so both fall in one frame. It matters most in
        // the last case, where the box is open and Ok would otherwise answer.
        EXPECT_FALSE(touchNode(page->OkBt)) << "nothing of the screen answers in the back key's frame";
        step();
        EXPECT_NE(screen<Home>(), nullptr);
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9) << "the back key writes no mode";
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);
    }
}

TEST_F(BossMapHurried, AFightRefusedDuringAPageChangeLeavesTheNextBoxItsOwnOk) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 16");  // page I open too
    settings().setIntegerForKey(kUserHonors, 1999);                // enough for page I, short for page II
    settings().setIntegerForKey(kUserModeGame, 0);                 // so page I's mode 9 must be written
    BossMap* b = open<BossMap>();
    until(0.7f);
    ASSERT_TRUE(tap(b->TapRight));
    until(0.8f);
    {
        // The failure lasts for this block only; the later steps need the settings to work
        // normally again.
        engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
        // Page I's fight, during the card's closing: not heard, so nothing
        // is tried and no notice tells of it.
        EXPECT_FALSE(tap(b->FightBt));
    }
    EXPECT_FALSE(b->BgMessage->isVisible());
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0);
    until(1.8f);
    ASSERT_EQ(b->LbTitle->getString(), "Boss II");
    EXPECT_FALSE(b->BgMessage->isVisible());
    ASSERT_TRUE(tap(b->FightBt));
    until(2.2f);
    ASSERT_EQ(b->LbMessage1->getString(), "Not Enough Honors !!!");
    EXPECT_TRUE(tap(b->OkBt));
    // Ok has a different effect in each box, so reaching the shop shows that no earlier notice
    // left its own action on the button.
    EXPECT_NE(screen<ShopScene>(), nullptr) << "the shortage box's Ok, not the notice's";
}

}  // namespace
