/*
 * Plays the team map screen through taps, the back key and passing time, and checks what is stored
 * as well as what is shown. The main path is a fight button, which stores the map and grows the
 * cost box, then Ok, which pays from the stored honors and hands over to DDirect. Other tests
 * leave that path: too few honors, a write that is refused, Cancel, Close, a page turned midway,
 * several taps in one frame, and short, empty or odd rows. Time has to be advanced between steps,
 * because the box answers nothing while it grows or closes.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "battle/DDirect.h"
#include "common/NotSaved.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "heroes/SelectHero.h"
#include "maps/TeamMap.h"
#include "shop/ShopScene.h"
#include "support/FailingStore.h"
#include "tests/maps/MapSceneTest.h"

namespace {

// Starts each test in team mode with 1200 honors, enough for the 150 of map 1. Tests that need
// other honors set them before opening the screen or before the Ok tap.
class TeamMapScene : public MapSceneTest {
  protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        if (HasFatalFailure()) return;
        settings().setIntegerForKey(kUserModeGame, ModeTeam);
        settings().setIntegerForKey(kUserHonors, 1200);
    }
    TeamMap* openOn(int lastTeamMap) {
        // The stored map decides the page the screen opens on, so it has to be written before
        // open.
        settings().setIntegerForKey(kUserLastTeamMap, lastTeamMap);
        return open<TeamMap>();
    }
    // True when Close, the right arrow and the fight buttons are all disabled; one enabled button
    // makes it false. The left arrow is not looked at, so a test that cares about it checks it
    // separately.
    static bool screenButtonsOff(const TeamMap* team) {
        bool anyOn = team->CloseBt->isEnabled() || team->TapRightBt->isEnabled();
        for (const engine::MenuItemImage* fight : team->ListFightBt) anyOn = anyOn || fight->isEnabled();
        return !anyOn;
    }
    // Card 1's fight button, then the box grown.
    void chooseFirstCard(TeamMap* team) {
        // A failed ASSERT here returns from this helper only, and the calling test goes on.
        ASSERT_TRUE(tap(team->ListFightBt[0]));
        // The box's buttons are not shown until it has grown, so a tap on Ok before this would
        // find nothing.
        advance(0.3f);
        ASSERT_TRUE(shown(team->BtOkMessage));
    }
    // Reads the stored value, so it tells what was really paid and not what a label shows.
    int honors() const { return settings().getIntegerForKey(kUserHonors); }
    // The box laid out as its mode, whatever box it showed before: the fee
    // line with its honors picture, or the shortfall line alone in the
    // middle; Ok beside Cancel in both.
    static void expectCostBox(const TeamMap* team, const std::string& fee) {
        EXPECT_EQ(team->LbMessage1->getString(), "Cost");
        // 667 - 85 in design units; the fee below stands at 667 - 35.
        EXPECT_FLOAT_EQ(team->LbMessage1->getPositionX(), 582.0f);
        EXPECT_TRUE(team->LbCost->isVisible());
        EXPECT_EQ(team->LbCost->getString(), fee);
        EXPECT_FLOAT_EQ(team->LbCost->getPositionX(), 632.0f);
        EXPECT_TRUE(team->HonorIcon->isVisible());
        expectBoxButtons(team);
    }
    static void expectShortfallBox(const TeamMap* team) {
        EXPECT_EQ(team->LbMessage1->getString(), "Not Enough Honors !!!");
        // Back in the middle: a cost box shown earlier had moved this line to 582.
        EXPECT_FLOAT_EQ(team->LbMessage1->getPositionX(), 667.0f);
        EXPECT_EQ(team->LbMessage2->getString(), "Are You Sure ?");
        EXPECT_FALSE(team->LbCost->isVisible());
        EXPECT_FALSE(team->HonorIcon->isVisible());
        expectBoxButtons(team);
    }
    // Ok is checked for its place alone, since the callers have already found it shown before they
    // compare the box.
    static void expectBoxButtons(const TeamMap* team) {
        EXPECT_EQ(team->BtOkMessage->getPosition(), engine::Vec2(567, 294));
        EXPECT_EQ(team->BtCancelMessage->getPosition(), engine::Vec2(767, 294));
        EXPECT_TRUE(shown(team->BtCancelMessage));
    }
};

TEST_F(TeamMapScene, OpensOnThePageOfTheLastMapAndTurnsPagesWithinTheEnds) {
    struct Case {
        int lastTeamMap;
        int page;
        bool left;
        bool right;
    };
    // The left arrow is hidden on page 0 and the right one on page 7. Map 57 is the first of the
    // last page; 0, 65 and -1 name no map and open page 0.
    const Case cases[] = {{0, 0, false, true},  {9, 1, true, true},   {64, 7, true, false},
                          {65, 0, false, true}, {-1, 0, false, true}, {57, 7, true, false}};
    for (const Case& c : cases) {
        TeamMap* team = openOn(c.lastTeamMap);
        ASSERT_NE(team, nullptr);
        EXPECT_EQ(team->PageMap, c.page) << c.lastTeamMap;
        EXPECT_EQ(shown(team->TapLeftBt), c.left) << c.lastTeamMap;
        EXPECT_EQ(shown(team->TapRightBt), c.right) << c.lastTeamMap;
    }
    // Map 9 is the first card of the second page; it is opened so that the card has a fee to show.
    execute("UPDATE DataMapTeam SET MapUnlock = 'No' WHERE ID = 9");
    TeamMap* team = openOn(0);
    // Counted before the turn: a page that built new cards would raise the number with every turn.
    const size_t nodes = team->getChildrenCount();
    EXPECT_TRUE(tap(team->TapRightBt));
    EXPECT_EQ(team->getChildrenCount(), nodes) << "a page rebinds the same cards";
    EXPECT_EQ(team->PageMap, 1);
    EXPECT_TRUE(shown(team->TapLeftBt));
    // Map 9 carries the ninth seeded fee.
    EXPECT_EQ(team->ListLbMoney[0]->getString(), "1350") << "page 2 is bound to maps 9-16";
    EXPECT_TRUE(tap(team->TapLeftBt));
    EXPECT_EQ(team->PageMap, 0);
    EXPECT_FALSE(team->TapLeftBt->isVisible());
    // The centre 384 plus 20.
    EXPECT_FLOAT_EQ(team->TapLeftBt->getPositionY(), 404.0f);
}

TEST_F(TeamMapScene, CardsShowTheirRowsByLockAndMode) {
    // Gives the first page an open Green card, six locked ones and, as card 8, an open Pink one
    // with three stars.
    execute("UPDATE DataMapTeam SET MapUnlock = 'No', MapStar = 3 WHERE ID = 8");
    TeamMap* team = openOn(1);
    ASSERT_EQ(team->ListDataMapTeam.size(), 64u);
    for (auto size : {team->ListImageMap.size(), team->ListLbLock.size(), team->ListFightBt.size()})
        EXPECT_EQ(size, 8u);

    EXPECT_EQ(picture(team->ListImageMap[0]), "MapTeam1.png");
    EXPECT_EQ(picture(team->ListIconMap[0]), "LissarAvatar.png");
    EXPECT_EQ(picture(team->ListStarMap[0]), "MapTeam0Star.png");
    EXPECT_EQ(picture(team->ListItemDrop[0]), "GreenGlove1Sao.png");
    EXPECT_EQ(team->ListLbExp[0]->getString(), "100");
    EXPECT_EQ(team->ListLbMoney[0]->getString(), "150");
    EXPECT_TRUE(shown(team->ListFightBt[0]));
    EXPECT_TRUE(team->ListItemDrop[0]->isVisible());
    EXPECT_FALSE(team->ListLockMap[0]->isVisible());
    EXPECT_FALSE(team->ListLbLock[0]->isVisible());

    // Cards 2-7, still locked as seeded: the card keeps its plain picture, and the lock and its
    // text stand in for the fee, the item and the button.
    for (size_t card = 1; card < 7; ++card) {
        EXPECT_EQ(picture(team->ListImageMap[card]), "MapTeam1.png") << card;
        EXPECT_EQ(picture(team->ListIconMap[card]), "AvatarLock.png") << card;
        EXPECT_TRUE(team->ListLockMap[card]->isVisible()) << card;
        EXPECT_EQ(team->ListLbLock[card]->getString(), "This Map Is Locked");
        EXPECT_TRUE(team->ListLbLock[card]->isVisible()) << card;
        EXPECT_FALSE(team->ListFightBt[card]->isVisible()) << card;
        EXPECT_FALSE(team->ListLbMoney[card]->isVisible()) << card;
        EXPECT_FALSE(team->ListItemDrop[card]->isVisible()) << card;
    }
    EXPECT_EQ(picture(team->ListImageMap[7]), "MapTeam3.png");
    EXPECT_EQ(picture(team->ListStarMap[7]), "MapTeam3Star.png");
    EXPECT_EQ(picture(team->ListItemDrop[7]), "PinkGlimsor1Sao.png");

    // Card 8 stands 580 right of card 1 and three rows of 150 below it: 377 + 580 = 957 and 622 -
    // 450 = 172.
    EXPECT_FLOAT_EQ(team->ListImageMap[0]->getPositionX(), 377.0f);
    EXPECT_FLOAT_EQ(team->ListImageMap[0]->getPositionY(), 622.0f);
    EXPECT_FLOAT_EQ(team->ListImageMap[7]->getPositionX(), 957.0f);
    EXPECT_FLOAT_EQ(team->ListImageMap[7]->getPositionY(), 172.0f);
    // Card 5 starts the right column: 667 - 55 + 580 = 1192. The lock text of card 4 below is 384
    // + 220 - 450 = 154.
    EXPECT_FLOAT_EQ(team->ListLbMoney[4]->getPositionX(), 1192.0f);
    EXPECT_FLOAT_EQ(team->ListLbMoney[4]->getAnchorPoint().x, 1.0f);
    EXPECT_FLOAT_EQ(team->ListLbLock[3]->getPositionY(), 154.0f);
    EXPECT_FLOAT_EQ(team->ListLockMap[0]->getPositionX(), 587.0f);
}

TEST_F(TeamMapScene, EnoughHonorsPayTheFeeOnceAndHandOverToTheTransition) {
    settings().setIntegerForKey(kUserLastTeamMap, 12);
    // Map 12 is on the second page, so turning left and choosing card 1 has to change the stored
    // map from 12 to 1.
    TeamMap* team = openOn(12);
    EXPECT_TRUE(tap(team->TapLeftBt));
    EXPECT_TRUE(tap(team->ListFightBt[0]));
    EXPECT_EQ(settings().getIntegerForKey(kUserLastTeamMap), 1) << "stored before anything is paid";
    EXPECT_TRUE(screenButtonsOff(team));
    EXPECT_TRUE(team->BgMessage->isVisible());
    EXPECT_FALSE(shown(team->BtOkMessage)) << "nothing answers while the box grows";
    advance(0.3f);
    ASSERT_TRUE(shown(team->BtOkMessage));
    EXPECT_EQ(team->LbMessage1->getString(), "Cost");
    EXPECT_EQ(team->LbMessage2->getString(), "Are You Sure ?");
    EXPECT_EQ(team->LbCost->getString(), "150");
    EXPECT_TRUE(team->HonorIcon->isVisible());
    EXPECT_FLOAT_EQ(team->LbMessage1->getPositionX(), 582.0f);
    EXPECT_FLOAT_EQ(team->LbCost->getPositionX(), 632.0f);
    // The sign follows the end of the fee, so its place depends on the width of the number.
    EXPECT_FLOAT_EQ(team->HonorIcon->getPositionX(), 632.0f + team->LbCost->getContentSize().width + 8.0f);

    // Tells the two sources apart: 1000 - 150 = 850, while the 1200 held when the screen opened
    // would leave 1050.
    settings().setIntegerForKey(kUserHonors, 1000);  // changed elsewhere since the screen was built
    EXPECT_TRUE(tap(team->BtOkMessage));
    EXPECT_EQ(honors(), 850) << "paid from the honors held at the tap";
    EXPECT_FALSE(engine::IsReachable(*team->BtOkMessage));
    EXPECT_FALSE(engine::IsReachable(*team->BtCancelMessage));
    EXPECT_TRUE(screenButtonsOff(team));
    // The buttons can no longer be reached, so the handlers are called directly to show that they
    // do nothing more once the fee is paid. A second payment would leave 700.
    team->OkClick();  // a second Ok already under way
    team->CancelClick();
    pressBack();
    // The screen is still there after 0.3 s and has given way to DDirect by 0.55 s.
    advance(0.3f);
    EXPECT_EQ(honors(), 850);
    EXPECT_NE(screen<TeamMap>(), nullptr) << "the back key waits for the scene change";
    EXPECT_TRUE(screenButtonsOff(team)) << "Cancel gave nothing back";
    advance(0.25f);
    EXPECT_NE(screen<DDirect>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeTeam);
    EXPECT_EQ(honors(), 850);

    // The edge of the rule: 150 honors against a fee of 150.
    settings().setIntegerForKey(kUserHonors, 150);
    TeamMap* exact = openOn(1);
    chooseFirstCard(exact);
    EXPECT_TRUE(tap(exact->BtOkMessage));
    EXPECT_EQ(honors(), 0) << "honors equal to the fee are enough";
    advance(0.55f);
    EXPECT_NE(screen<DDirect>(), nullptr);
}

TEST_F(TeamMapScene, TooFewHonorsPayNothingAndOfferTheShop) {
    // One honor short of the fee of map 1.
    settings().setIntegerForKey(kUserHonors, 149);
    TeamMap* team = openOn(1);
    chooseFirstCard(team);
    EXPECT_TRUE(tap(team->BtOkMessage));
    EXPECT_EQ(honors(), 149);
    EXPECT_FALSE(team->IsEnoughHonors());
    // Past the 0.15 s the box takes to close, but before it comes back.
    advance(0.2f);
    EXPECT_FALSE(team->BgMessage->isVisible()) << "closed in 0.15 s";
    EXPECT_TRUE(team->CloseBt->isEnabled()) << "the screen answers until the box reopens";
    // 0.65 s since Ok in all: 0.15 s to close, 0.3 s of gap, and the rest for the box to grow
    // again.
    advance(0.45f);
    ASSERT_TRUE(shown(team->BtOkMessage));
    expectShortfallBox(team);

    EXPECT_TRUE(tap(team->BtCancelMessage));
    advance(0.2f);
    EXPECT_FALSE(screenButtonsOff(team));
    EXPECT_EQ(settings().getIntegerForKey(kUserLastTeamMap), 1) << "Cancel keeps the choice";
    // Enough for the fee now, 400 - 150 = 250. The box last showed the shortfall, so this also
    // checks that its lines, places and meaning go back to the cost box.
    settings().setIntegerForKey(kUserHonors, 400);
    chooseFirstCard(team);
    SCOPED_TRACE("the fee box after the shortfall box");
    expectCostBox(team, "150");  // a fight button asks for the fee again
    EXPECT_TRUE(tap(team->BtOkMessage));
    EXPECT_EQ(honors(), 250);

    settings().setIntegerForKey(kUserHonors, 0);
    TeamMap* poor = openOn(1);
    chooseFirstCard(poor);
    EXPECT_TRUE(tap(poor->BtOkMessage));
    advance(0.65f);
    // The same button has two meanings: in the cost box Ok pays, in the shortfall box it goes to
    // the shop.
    EXPECT_TRUE(tap(poor->BtOkMessage));
    ASSERT_NE(screen<ShopScene>(), nullptr);
    EXPECT_EQ(screen<ShopScene>()->ShopShows, 2) << "the honors tab";
    EXPECT_EQ(honors(), 0);
}

// After a short Ok the box closes and comes back 0.3 s later; between the two
// the screen answers. A page turned meanwhile drops the coming box, which
// belonged to the old page. A refused fee is told in the box that asked for
// it, at once: nothing tapped afterwards can put a fresh question in its place.
TEST_F(TeamMapScene, WhatTheGapAfterOkChangesTheReopeningChecks) {
    {
        SCOPED_TRACE("a page turned after a short Ok");
        settings().setIntegerForKey(kUserHonors, 0);
        TeamMap* team = openOn(1);
        chooseFirstCard(team);
        ASSERT_TRUE(tap(team->BtOkMessage));
        advance(0.2f);
        ASSERT_TRUE(tap(team->TapRightBt)) << "the screen answers in the gap";
        // Well past the moment the box would have come back, so a hidden box here means it was
        // dropped and is not merely late.
        advance(1.0f);
        EXPECT_EQ(team->PageMap, 1);
        EXPECT_FALSE(team->BgMessage->isVisible()) << "no box of page 1 over page 2";
        EXPECT_FALSE(shown(team->BtOkMessage));
        // The screen must be usable again as well: a box dropped halfway could leave the buttons
        // switched off.
        EXPECT_TRUE(engine::IsReachable(*team->TapLeftBt));
        EXPECT_TRUE(engine::IsReachable(*team->CloseBt));
        EXPECT_EQ(honors(), 0);
    }
    {
        SCOPED_TRACE("a fight tapped after a refused fee");
        settings().setIntegerForKey(kUserHonors, 1200);
        TeamMap* team = openOn(1);
        chooseFirstCard(team);
        // While this stands the fee is refused although 1200 honors would cover it, so the notice
        // below has nothing to do with a shortfall.
        engine::test::FailingStore full(engine::test::FailingStore::Files::GameDatabase);
        ASSERT_TRUE(tap(team->BtOkMessage));
        EXPECT_EQ(team->LbMessage1->getString(), kNotSavedLine1) << "told in the tap's frame";
        advance(0.2f);
        EXPECT_FALSE(engine::IsReachable(*team->ListFightBt[0])) << "the notice holds the fights";
        // The result is left unread because the button cannot be reached; what counts is that the
        // notice is still the same a second later.
        tap(team->ListFightBt[0]);
        advance(1.0f);
        EXPECT_EQ(team->LbMessage1->getString(), kNotSavedLine1);
        EXPECT_EQ(team->LbMessage2->getString(), kNotSavedLine2);
        EXPECT_FALSE(team->LbCost->isVisible());
        // The notice asks nothing, so it has Ok alone.
        EXPECT_FALSE(shown(team->BtCancelMessage));
        EXPECT_EQ(honors(), 1200);
        // Writing works again before Ok is tapped, so the 1200 honors at the end show that Ok did
        // not try the payment again.
        full.Stop();
        ASSERT_TRUE(tap(team->BtOkMessage));
        // As long as a reopened box would need; none comes after the notice.
        advance(0.65f);
        EXPECT_FALSE(team->BgMessage->isVisible()) << "Ok only closes the notice";
        EXPECT_NE(screen<TeamMap>(), nullptr);
        EXPECT_EQ(honors(), 1200);
        EXPECT_TRUE(engine::IsReachable(*team->ListFightBt[0]));
    }
}

TEST_F(TeamMapScene, TwoTapsOfOneFrameOnTheBoxActOnce) {
    // Short of the fee: the first Ok closes the cost box; a second Ok of the
    // same frame finds no button and opens no shop.
    settings().setIntegerForKey(kUserHonors, 100);
    TeamMap* team = openOn(1);
    chooseFirstCard(team);
    // The answers are in tap order. The first Ok takes the box's buttons away at once, within the
    // frame, and not when the closing ends.
    EXPECT_THAT(tapInOneFrame({team->BtOkMessage, team->BtOkMessage}), testing::ElementsAre(true, false));
    EXPECT_NE(screen<TeamMap>(), nullptr);
    advance(0.65f);
    EXPECT_EQ(team->LbMessage1->getString(), "Not Enough Honors !!!");
    // With the shortfall box open, its two buttons are the only ones that answer.
    EXPECT_THAT(live(), testing::ElementsAre("CancelBt.png", "OkBt.png"));
    EXPECT_EQ(honors(), 100);

    // Enough: Ok pays once; Cancel, Close and the back key of that frame do nothing.
    settings().setIntegerForKey(kUserHonors, 1200);
    TeamMap* paying = openOn(1);
    chooseFirstCard(paying);
    // The first tap pays 1200 - 150 = 1050; a second payment would leave 900.
    EXPECT_THAT(tapInOneFrame({paying->BtOkMessage, paying->BtCancelMessage, paying->BtOkMessage, paying->CloseBt}),
                testing::ElementsAre(true, false, false, false));
    pressBack();
    EXPECT_EQ(honors(), 1050);
    EXPECT_TRUE(live().empty()) << "nothing answers during the hand-over";
    advance(0.55f);
    EXPECT_NE(screen<DDirect>(), nullptr);
    EXPECT_EQ(honors(), 1050);
}

// A stored fee is charged as it stands when the screen can charge it; one
// below 0 is unreadable: the map is not offered, and that is logged once.
struct StoredFee {
    const char* name;
    int money;
    bool offered;
    // Left empty for a fee that is not offered, as the test returns before reading it.
    const char* shownFee;
    // Read for offered fees only; false means the fee is more than the 1200 honors of the fixture.
    bool paysAndGoes;  // else the shortfall box
};

// GoogleTest finds this by the parameter's type and prints the name in failure messages in place
// of the raw bytes of the struct.
void PrintTo(const StoredFee& fee, std::ostream* out) {
    *out << fee.name;
}

// Adds the parameter to the scene fixture, so the same SetUp and helpers serve; the amounts stand
// in the Amounts suite further down.
class TeamMapStoredFee : public TeamMapScene, public testing::WithParamInterface<StoredFee> {};

TEST_P(TeamMapStoredFee, IsChargedOnlyWhenItCanBe) {
    const StoredFee& fee = GetParam();
    execute("UPDATE DataMapTeam SET Money = " + std::to_string(fee.money) + " WHERE ID = 1");
    // Made before the screen opens, because the warning comes while the rows are being shown.
    engine::LogRecorder log;
    TeamMap* team = openOn(1);
    EXPECT_EQ(map_checks::CountLogged(log, engine::LogLevel::Warn, "team map 1 has a stored fee"), fee.offered ? 0 : 1);
    EXPECT_EQ(shown(team->ListFightBt[0]), fee.offered);
    EXPECT_EQ(team->ListLbMoney[0]->isVisible(), fee.offered);
    EXPECT_EQ(team->ListHonorIcon[0]->isVisible(), fee.offered);
    // Without an offer there is no button to tap and no box to follow, so the test ends here once
    // nothing has been stored or paid.
    if (!fee.offered) {
        EXPECT_FALSE(tap(team->ListFightBt[0]));
        EXPECT_FALSE(team->BgMessage->isVisible());
        EXPECT_EQ(honors(), 1200);
        EXPECT_EQ(settings().getIntegerForKey(kUserLastTeamMap), 1);
        return;
    }
    EXPECT_EQ(team->ListLbMoney[0]->getString(), fee.shownFee);
    chooseFirstCard(team);
    EXPECT_EQ(team->LbCost->getString(), fee.shownFee);
    EXPECT_TRUE(tap(team->BtOkMessage));
    EXPECT_EQ(honors(), 1200) << "a fee of 0 takes nothing, and one past the honors neither";
    // Long enough for either ending: the hand-over to DDirect or the box coming back with the
    // shortfall.
    advance(0.65f);
    if (fee.paysAndGoes) {
        EXPECT_NE(screen<DDirect>(), nullptr);
    } else {
        EXPECT_EQ(team->LbMessage1->getString(), "Not Enough Honors !!!");
    }
}

TEST_F(TeamMapScene, AStoredRewardBelowZeroShowsAsZero) {
    execute("UPDATE DataMapTeam SET ExpDrop = -1000 WHERE ID = 1");
    // The largest int has to come through unchanged, so raising low values to 0 must not touch
    // high ones. Map 2 is locked as seeded and is opened below so that its exp is shown.
    execute("UPDATE DataMapTeam SET ExpDrop = 2147483647 WHERE ID = 2");
    execute("UPDATE DataMapTeam SET MapUnlock = 'No' WHERE ID = 2");
    TeamMap* team = openOn(1);
    EXPECT_EQ(team->ListLbExp[0]->getString(), "0");
    EXPECT_EQ(team->ListLbExp[1]->getString(), "2147483647");
}

// Two fees below 0, then 0, which is a real fee that 1200 honors can pay, and the largest int,
// which is offered but cannot be paid. The names are spelt out because a test name cannot hold a
// minus sign.
INSTANTIATE_TEST_SUITE_P(Amounts, TeamMapStoredFee,
                         testing::Values(StoredFee{"MinusOne", -1, false, "", false},
                                         StoredFee{"MinusOneHundredThousand", -100000, false, "", false},
                                         StoredFee{"Zero", 0, true, "0", true},
                                         StoredFee{"IntMax", 2147483647, true, "2147483647", false}),
                         [](const testing::TestParamInfo<StoredFee>& info) { return std::string(info.param.name); });

// Cancel returns to the screen without paying; Close and the back key leave it for SelectHero.
TEST_F(TeamMapScene, CancelCloseAndBackKeyRoutes) {
    TeamMap* team = openOn(1);
    chooseFirstCard(team);
    EXPECT_TRUE(tap(team->BtCancelMessage));
    EXPECT_FALSE(team->BtOkMessage->isVisible());
    EXPECT_TRUE(screenButtonsOff(team)) << "off until the box has closed";
    advance(0.2f);
    EXPECT_TRUE(team->ListFightBt[0]->isEnabled());
    EXPECT_TRUE(team->TapRightBt->isEnabled());
    EXPECT_FALSE(team->TapLeftBt->isEnabled()) << "a hidden arrow stays as the page left it";
    EXPECT_FALSE(team->ListFightBt[1]->isEnabled()) << "and so does a locked card's fight button";
    EXPECT_EQ(honors(), 1200);

    // Cleared while the screen is open, so finding ModeTeam afterwards proves that leaving through
    // Close wrote it.
    settings().setIntegerForKey(kUserModeGame, ModeNone);
    EXPECT_TRUE(tap(team->CloseBt));
    EXPECT_NE(screen<SelectHero>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeTeam);

    settings().setIntegerForKey(kUserModeGame, ModeNone);
    TeamMap* back = openOn(1);
    chooseFirstCard(back);
    pressBack();
    // The scene change needs a frame to take effect before the current screen is read.
    step();
    EXPECT_NE(screen<SelectHero>(), nullptr) << "the back key leaves an unpaid box";
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeTeam);
    EXPECT_EQ(honors(), 1200);
}

// A refused choice is told before the screen can be left: while its notice
// is open the back key waits, as Close does, and leaves once it is answered.
TEST_F(TeamMapScene, TheBackKeyWaitsForTheNotSavedNotice) {
    settings().setIntegerForKey(kUserModeGame, ModeNone);
    // Last map 0 opens the first page and differs from map 1, so the tap on card 1 has a new value
    // to store.
    TeamMap* team = openOn(0);
    {
        // Settings fail during this one tap only. From the closing brace on they can be written
        // again, so it is the open notice that holds the back key and not a failing store.
        engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
        ASSERT_TRUE(tap(team->ListFightBt[0]));
    }
    // Set within the tap itself, before the box has grown; the back key below is pressed in just
    // that interval.
    EXPECT_EQ(team->Reason, TeamMap::BoxReason::NotSaved);
    pressBack();  // the notice still grows: its lines are not out yet
    step();
    ASSERT_NE(screen<TeamMap>(), nullptr) << "the refusal is told first";
    advance(0.3f);
    EXPECT_EQ(team->LbMessage1->getString(), kNotSavedLine1);
    pressBack();
    step();
    ASSERT_NE(screen<TeamMap>(), nullptr);
    // The held back key has not written the mode either: leaving does both or neither.
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeNone);
    ASSERT_TRUE(tap(team->BtOkMessage));
    // Time for the notice to close; after that the back key works as usual.
    advance(0.2f);
    pressBack();
    step();
    EXPECT_NE(screen<SelectHero>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), ModeTeam);
}

TEST_F(TeamMapScene, ShortAndEmptyListsShowWhatExists) {
    // Ten rows make two pages, the second with maps 9 and 10 on cards 1 and 2 and nothing on the
    // other six.
    execute("DELETE FROM DataMapTeam WHERE ID > 10");
    execute("UPDATE DataMapTeam SET MapUnlock = 'No' WHERE ID = 10");
    TeamMap* shortList = openOn(10);
    EXPECT_EQ(shortList->PageMap, 1);
    EXPECT_FALSE(shortList->TapRightBt->isVisible()) << "no page past the rows";
    EXPECT_TRUE(shown(shortList->ListFightBt[1]));
    // A card without a row shows no lock either, which tells it apart from a locked map.
    for (size_t card = 2; card < 8; ++card) {
        EXPECT_FALSE(shortList->ListImageMap[card]->isVisible()) << card;
        EXPECT_FALSE(shortList->ListLockMap[card]->isVisible()) << card;
        EXPECT_FALSE(shortList->ListFightBt[card]->isVisible()) << card;
    }
    EXPECT_TRUE(tap(shortList->ListFightBt[1]));
    EXPECT_EQ(settings().getIntegerForKey(kUserLastTeamMap), 10);

    // Map 40 would be on page (40 - 1) / 8 = 4, but ten rows end at page 1.
    EXPECT_EQ(openOn(40)->PageMap, 0) << "a map past the rows opens the first page";

    // With no rows to read the screen still has to open, offer no fight and no page to turn to,
    // and let the player leave through Close.
    breakDatabase();
    TeamMap* none = openOn(9);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->PageMap, 0);
    EXPECT_FALSE(none->TapLeftBt->isVisible());
    EXPECT_FALSE(none->TapRightBt->isVisible());
    for (engine::MenuItemImage* fight : none->ListFightBt) EXPECT_FALSE(fight->isVisible());
    EXPECT_TRUE(tap(none->CloseBt));
    EXPECT_NE(screen<SelectHero>(), nullptr);
}

}  // namespace

namespace {

// Card k of page p shows, stores and charges row 8p + k - 1.
TEST_F(TeamMapScene, EachFightButtonChoosesTheRowOfItsCard) {
    // Opens both the first and the second page. A button that ignored the page would then store
    // one of the maps 1-8 instead of 9-16.
    execute("UPDATE DataMapTeam SET MapUnlock = 'No' WHERE ID <= 16");
    TeamMap* team = openOn(9);  // page 1
    ASSERT_EQ(team->PageMap, 1);
    for (int card = 1; card <= 8; ++card) {
        // Card 3 is index 8 + 3 - 1 = 10, which is map 11 with a seeded fee of 1650. The reference
        // stays good through the loop body because the same screen stays open.
        const DataMapTeam& row = team->ListDataMapTeam[static_cast<size_t>(8 + card - 1)];
        ASSERT_TRUE(tap(team->ListFightBt[static_cast<size_t>(card - 1)])) << card;
        advance(0.3f);
        EXPECT_EQ(settings().getIntegerForKey(kUserLastTeamMap), 8 + card) << card;
        EXPECT_EQ(team->CostMap, row.Money) << card;
        EXPECT_EQ(team->LbCost->getString(), std::to_string(row.Money)) << card;
        // Cancel pays nothing and gives the screen back, so the next fight button can be reached
        // once the box has closed.
        ASSERT_TRUE(tap(team->BtCancelMessage)) << card;
        advance(0.2f);
    }
}

}  // namespace

// A row naming no plain picture is said once, however often its page shows.
TEST_F(TeamMapScene, ARowNamingNoPlainPictureIsLoggedOnce) {
    // The dots and the slash make this no plain file name. The row is open, so a lock portrait on
    // its card comes from the name and not from the lock.
    execute("UPDATE DataMapTeam SET MapName = '../Lissar', MapUnlock = 'No' WHERE ID = 1");
    engine::LogRecorder log;
    TeamMap* team = openOn(1);
    ASSERT_NE(team, nullptr);
    // The first page is shown once on opening and again after each of the three turns back, four
    // times in all, for a single line in the log.
    for (int turn = 0; turn < 3; ++turn) {
        ASSERT_TRUE(tap(team->TapRightBt));
        ASSERT_TRUE(tap(team->TapLeftBt));
    }
    const std::vector<std::string> lines = log.texts();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "team map 1 names no plain picture"), 1);
    EXPECT_EQ(picture(team->ListIconMap[0]), "AvatarLock.png") << "drawn as no picture of its own";
}
