/*
 * Drives the hero selection screen with taps, the back key and passing time, then compares its
 * widgets, database rows, settings, sounds and log lines. SelectHeroScene seeds money and tutorial
 * step, and open() stores mode and step before it builds the scene. touchNode() delivers a touch
 * within the current frame while tap() also lets the screen move on; the tests of two taps in one
 * frame rest on that difference. Derived fixtures add refused writes, odd slot contents and
 * another frame shape. Waits of 0.35 s and 0.2 s outlast the message box, which opens in 0.3 s and
 * closes in 0.15 s.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "HeroScreenTest.h"
#include "battle/DDirect.h"
#include "common/NotSaved.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TypewriterLabel.h"
#include "heroes/CharacterScene.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "maps/TeamMap.h"
#include "shop/ShopScene.h"
#include "support/EngineTest.h"
#include "support/FailingStore.h"
#include "support/PaymentKept.h"
#include "support/RefusedWrites.h"
#include "tests/heroes/ScreenChecks.h"

namespace {

// Hero selection on a new game's "db.db", through the real dispatcher.
class SelectHeroScene : public HeroScreenTest {
  protected:
    // The default frame has the size of the design frame, 1334 x 768, so positions on this fixture
    // equal design units and can be compared as plain numbers. SelectHeroOtherFrame passes another
    // size to see the scaling.
    explicit SelectHeroScene(float frameWidth = 1334.0f, float frameHeight = 768.0f)
        : HeroScreenTest(frameWidth, frameHeight) {}
    void SetUp() override {
        HeroScreenTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it must be asked
        // for here before the settings are used. The amounts are chosen against the price of Hero:
        // 1200 honors cover his 1000, while 10 gems fall short of his 100.
        if (HasFatalFailure()) return;
        settings().setIntegerForKey(kUserHonors, 1200);
        settings().setIntegerForKey(kUserGems, 10);
        settings().setStringForKey(kUserLastHero, "Hero");
        settings().setIntegerForKey(kUserTutorial, 0);
    }

    // Mode and tutorial step must be stored before createScene(), because the overlay, the slots
    // and the buttons are already decided when the screen is handed back. The single step() makes
    // the new scene the running one and also uses up one frame, 1/60 s, which the timeline tests
    // take into account.
    SelectHero* open(int mode, int tutorial = 0) {
        settings().setIntegerForKey(kUserModeGame, mode);
        settings().setIntegerForKey(kUserTutorial, tutorial);
        runScene(SelectHero::createScene());
        step();
        return screen();
    }
    SelectHero* screen() const { return screenAs<SelectHero>(); }
    // Pages from the first hero until `name` is shown.
    void pageTo(SelectHero* h, const std::string& name) {
        while (h->BtTapLeft->isVisible()) ASSERT_TRUE(tap(h->BtTapLeft));
        // The limit of 12 taps, the size of the roster, ends the loop when the name is not in the
        // list; the check after it then fails. The assertions leave just this function, so a test
        // that cannot go on without the right page wraps the call in ASSERT_NO_FATAL_FAILURE.
        for (int i = 0; i < 12 && h->SortedHeroes[static_cast<size_t>(h->IndexHero)].HeroName != name; ++i)
            ASSERT_TRUE(tap(h->BtTapRight));
        ASSERT_EQ(h->SortedHeroes[static_cast<size_t>(h->IndexHero)].HeroName, name);
    }
    bool played(const std::string& effect) const {
        const std::vector<std::string> effects = audio().effectsPlayed();
        return std::find(effects.begin(), effects.end(), effect) != effects.end();
    }
    // The picture name of a sprite, or an empty text for a null pointer or a node of another type.
    // Labels and menu buttons need their own getters, as the layout test shows.
    static std::string picture(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr ? sprite->getResourceName() : "";
    }

  public:
    // Opens the protected helper to the tables at namespace scope, whose lambdas are not members
    // of the fixture.
    static std::string Picture(engine::Node* node) { return picture(node); }
};

// Walks the whole lesson in order: unlock, pay 1000 of 1200 honors, select, battle. The tutorial
// step goes from 3 to 4 with the purchase and from 4 to 5 with the selection, so each part relies
// on the one before it.
TEST_F(SelectHeroScene, FirstStoryBattleUnlocksTheCustomHeroForHonorsThenSelectsIt) {
    SelectHero* hero = open(1, 3);
    ASSERT_NE(hero, nullptr);
    ASSERT_NE(hero->BgBlackTut, nullptr) << "step 3 in mode 1 builds the overlay";
    EXPECT_FALSE(hero->BtClose->isEnabled());
    EXPECT_FALSE(hero->BtTapRight->isEnabled());
    EXPECT_EQ(hero->IndexHero, 0);
    EXPECT_FALSE(hero->BtTapLeft->isVisible());
    EXPECT_TRUE(hero->BtUnlock->isVisible());
    // The overlay needs 0.4 s to dim and 0.2 s to open its hint bar, and hands over the unlock
    // button after that. 0.7 s is just past the sum; a shorter wait would find the button still
    // off.
    advance(0.7f);
    EXPECT_TRUE(hero->BtUnlock->isEnabled()) << "the lesson enables the unlock button";
    EXPECT_TRUE(hero->LbTutorial->isVisible());

    EXPECT_TRUE(tap(hero->BtUnlock));
    EXPECT_TRUE(shown(hero->BtHonorCost));
    EXPECT_TRUE(hero->BtGemCost->isVisible());
    EXPECT_FALSE(hero->BtGemCost->isEnabled()) << "only honors are offered in the lesson";
    EXPECT_EQ(hero->LbPriceHonors->getString(), "1000");
    EXPECT_EQ(hero->LbPriceGems->getString(), "100");

    EXPECT_TRUE(tap(hero->BtHonorCost));
    // 1200 - 1000 = 200. The stored amount and the label are both checked, since the label is a
    // copy that the screen has to refresh itself.
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 200);
    EXPECT_EQ(hero->LbHonors->getString(), "200");
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 4);
    EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'Hero'"), "No");
    EXPECT_TRUE(played("PaidCoin.mp3"));
    EXPECT_FALSE(hero->BtHonorCost->isVisible()) << "the page shows the hero as owned";
    EXPECT_TRUE(hero->BtSelect->isVisible());
    advance(0.45f);
    // getString() gives the complete hint even while it is being typed. The part already visible
    // is what getDisplayedString() returns, which the timeline test uses.
    EXPECT_EQ(hero->LbTutorial->getString(), "Tap Here To Select Hero");

    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_TRUE(runningIs<DDirect>());
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 5);
    EXPECT_EQ(settings().getStringForKey(kUserLastHero), "Hero");
}

TEST_F(SelectHeroScene, SelectHandsOverByMode) {
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Hero', 'Rellan')");
    struct Case {
        int mode;
        int tutorial;
        int tutorialAfter;
        bool equipment;
    };
    // Mode 0 leads to the equipment screen, the other modes listed lead to battle. Steps 11 and 4
    // move on by one in the modes that teach them; step 12 and step 4 in mode 5 stay.
    const Case cases[] = {{0, 11, 12, true}, {0, 12, 12, true}, {1, 4, 5, false}, {3, 4, 5, false},
                          {5, 4, 4, false},  {6, 0, 0, false},  {7, 0, 0, false}};
    for (const Case& c : cases) {
        // Each round starts from false and from Rellan again, because the rounds share one
        // settings store and an earlier one would otherwise supply the expected value. With Hero
        // and Rellan owned and sorted to the front, Rellan stands at index 1.
        settings().setBoolForKey(kUserIsCharacter, false);
        settings().setStringForKey(kUserLastHero, "Rellan");
        SelectHero* hero = open(c.mode, c.tutorial);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->IndexHero, 1) << c.mode;
        advance(0.5f);  // the tutorial's select hint, where there is one, enables the button
        ASSERT_TRUE(shown(hero->BtSelect)) << c.mode;
        EXPECT_TRUE(tap(hero->BtSelect)) << c.mode;
        EXPECT_EQ(settings().getStringForKey(kUserLastHero), "Rellan") << c.mode;
        EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), c.tutorialAfter) << c.mode;
        EXPECT_EQ(settings().getBoolForKey(kUserIsCharacter), c.equipment) << c.mode;
        EXPECT_EQ(runningIs<CharacterScene>(), c.equipment) << c.mode;
        EXPECT_EQ(runningIs<DDirect>(), !c.equipment) << c.mode;
    }
}

TEST_F(SelectHeroScene, SelectActsOnce) {
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName = 'Hero'");
    SelectHero* hero = open(0, 11);
    advance(0.5f);
    // A touch without a following frame: the selection has been made, but the old screen still
    // exists, which is the moment a second tap can arrive.
    touchNode(hero->BtSelect);
    // Puts the step back to 11 so that a second run would be seen as 12. The handler is then
    // called directly, so the check does not depend on the button having been switched off.
    settings().setIntegerForKey(kUserTutorial, 11);
    hero->SelectClick();
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 11) << "the second tap writes nothing";
    step();
    EXPECT_TRUE(runningIs<CharacterScene>());
}

TEST_F(SelectHeroScene, GemShortageOpensTheBoxAndOkOpensTheShop) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 9");  // Drasko's gate
    settings().setStringForKey(kUserLastHero, "Drasko");
    SelectHero* hero = open(5);
    // Nobody is owned yet, so the list keeps the table order and Drasko stands at 2. At that index
    // the five cards show the positions 0 to 4, which puts Drasko on the middle card, number 2,
    // Tavik on 3 and Pimrel on 4.
    EXPECT_EQ(hero->IndexHero, 2);
    EXPECT_EQ(picture(hero->HeroSprites[2]), "DraskoSelect.png");
    EXPECT_EQ(picture(hero->HeroSprites[3]), "TavikSelect.png") << "Tavik shares the gate";
    EXPECT_EQ(picture(hero->HeroSprites[4]), "UnknowSelect.png") << "Pimrel's gate is still closed";
    EXPECT_TRUE(tap(hero->BtUnlock));
    EXPECT_TRUE(shown(hero->BtGemCost));
    EXPECT_FALSE(hero->BtHonorCost->isVisible()) << "Drasko is sold for gems only";
    // With both currencies on offer the gem button stands at 484 and the honors button at 404. A
    // hero sold for gems alone has one button, so it moves to 444, between the two places, and its
    // sign and price come down with it.
    EXPECT_FLOAT_EQ(hero->BtGemCost->getPositionY(), 444.0f);
    EXPECT_EQ(hero->IconPriceGem->getPosition(), engine::Vec2(732, 445)) << "the gem bar moves to the middle";
    EXPECT_EQ(hero->LbPriceGems->getPosition(), engine::Vec2(707, 439));
    EXPECT_TRUE(hero->IconPriceGem->isVisible());
    EXPECT_FALSE(hero->IconPriceHonor->isVisible());
    EXPECT_EQ(hero->LbPriceGems->getString(), "300");

    EXPECT_TRUE(tap(hero->BtGemCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 10) << "nothing taken";
    EXPECT_TRUE(played("Warning.mp3"));
    EXPECT_FALSE(hero->BtClose->isEnabled());
    advance(0.35f);
    EXPECT_EQ(hero->LbMessage1->getString(), "Not Enough Gems !!!");
    EXPECT_EQ(hero->LbMessage2->getString(), "Buy More Gems ?");
    EXPECT_TRUE(shown(hero->BtOk));

    EXPECT_TRUE(tap(hero->BtCancel));
    advance(0.2f);
    EXPECT_FALSE(hero->BgMessage->isVisible());
    EXPECT_TRUE(hero->BtClose->isEnabled());
    EXPECT_TRUE(shown(hero->BtGemCost)) << "a shown button is enabled again";

    // The amount changes behind the open price panel. The second tap has to compare the price with
    // the stored value of that moment: 400 covers 300 and leaves 100, although the screen was
    // built with 10.
    settings().setIntegerForKey(kUserGems, 400);  // an ad reward arrived meanwhile
    EXPECT_TRUE(tap(hero->BtGemCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 100);
    EXPECT_EQ(hero->LbGems->getString(), "100");
    EXPECT_TRUE(shown(hero->BtSelect));

    settings().setIntegerForKey(kUserGems, 0);
    SelectHero* again = open(5);
    // Drasko is owned by now and sorted to index 0, where this screen opens as he is still the
    // last hero. One page to the right stands Hero, who is for sale at 100 gems, and with 0 gems
    // the shortage box comes up again.
    EXPECT_TRUE(tap(again->BtTapRight));
    EXPECT_TRUE(tap(again->BtUnlock));
    EXPECT_TRUE(tap(again->BtGemCost));
    advance(0.35f);
    EXPECT_TRUE(tap(again->BtOk));
    EXPECT_TRUE(runningIs<ShopScene>());
}

TEST_F(SelectHeroScene, AFailedUnlockWriteTakesNothingAndLeavesTheHeroLocked) {
    settings().setIntegerForKey(kUserGems, 500);
    SelectHero* hero = open(5);
    EXPECT_TRUE(tap(hero->BtUnlock));
    // The database fails after the price panel is open, so the page was built from good rows and
    // the failure hits the unlock itself. Gems, label and the row in memory must all keep their
    // earlier values; a changed row in memory would show a hero as owned who is not.
    breakDatabase();
    EXPECT_TRUE(tap(hero->BtGemCost));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 500);
    EXPECT_EQ(hero->LbGems->getString(), "500");
    EXPECT_FALSE(hero->BtSelect->isVisible());
    EXPECT_EQ(hero->SortedHeroes[0].Unlock, "Yes");
}

TEST_F(SelectHeroScene, AnOutfitNameThatIsNoPlainNameIsDrawnMissingAndNeverBecomesAPath) {
    // The shirt keeps a plain name as the counterexample, so a check that refused every name would
    // fail too. The two others contain a path separator and could reach outside the picture folder
    // if they were joined to a file name.
    execute("UPDATE DataEditHero SET Hair = '../Hair', Shirt = 'AoVX', Pant = 'Quan/VX' WHERE ID = 1");
    // The cache is shared beyond this test and remembers the names it was asked for. Clearing it
    // first leaves just the requests of the screen about to be opened.
    engine::SpriteFrameCache::getInstance().clearRequestedFrameNames();
    engine::LogRecorder log;
    SelectHero* hero = open(0);
    ASSERT_NE(hero, nullptr);
    for (engine::Sprite* refused : {hero->SpHair, hero->SpPant}) {
        ASSERT_NE(refused, nullptr) << "a refused piece is drawn as the missing picture";
        EXPECT_EQ(picture(refused), "MissingOutfit.png");
        EXPECT_EQ(refused->getParent(), hero);
        EXPECT_EQ(refused->getPosition(), hero->SpShirt->getPosition()) << "where the piece would stand";
    }
    const std::vector<std::string> lines = log.texts();
    for (const char* piece : {"../Hair", "Quan/VX"}) {
        const std::string line = std::string("outfit name \"") + piece + "\" is not a plain name: drawn as missing";
        // Exactly one line for each refused name: none would hide the refusal, and more than one
        // would mean the name is examined and reported repeatedly.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), line), 1) << piece;
    }
    ASSERT_NE(hero->SpShirt, nullptr) << "a plain name is still drawn";
    EXPECT_FALSE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("../Hair.plist"));
    EXPECT_TRUE(engine::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded("AoVX.plist"));
    // What was asked for is checked and not just what was loaded, because a request built from a
    // refused name would already have turned that name into a path even if the lookup failed.
    const std::vector<std::string>& asked = engine::SpriteFrameCache::getInstance().requestedFrameNames();
    EXPECT_THAT(asked, ::testing::Contains("AoVX_luyenluc_00.png"));
    EXPECT_THAT(asked, ::testing::Not(::testing::Contains("../Hair_luyenluc_00.png")));
    EXPECT_THAT(asked, ::testing::Not(::testing::Contains("Quan/VX_luyenluc_00.png")));
}

// A stored level is shown within the level curve, 1..214, and the row keeps
// what it holds.
TEST_F(SelectHeroScene, AStoredLevelIsShownWithinTheCurve) {
    // 214 and 215 stand on both sides of the upper end, 1 and 0 on both sides of the lower end. 57
    // passes through unchanged, and 999 and -5 are limited to the nearer end.
    const std::pair<int, const char*> cases[] = {{999, "Lv.214"}, {215, "Lv.214"}, {214, "Lv.214"}, {57, "Lv.57"},
                                                 {1, "Lv.1"},     {0, "Lv.1"},     {-5, "Lv.1"}};
    for (const auto& [stored, shown] : cases) {
        SCOPED_TRACE(stored);
        execute("UPDATE DataHero SET HeroLv = " + std::to_string(stored) + " WHERE HeroName = 'Hero'");
        SelectHero* h = open(ModeStory);
        ASSERT_NE(h, nullptr);
        pageTo(h, "Hero");
        EXPECT_EQ(h->LbLevel->getString(), shown);
        EXPECT_EQ(query("SELECT HeroLv FROM DataHero WHERE HeroName = 'Hero'"), std::to_string(stored));
    }
}

TEST_F(SelectHeroScene, BossPanelFillsBothSlotsAndTheFeeIsTakenWhenTheFightStarts) {
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Hero', 'Rellan')");
    // Mode 9 costs 1500, so this is one honor short. The fee is due at Fight and not at the
    // filling of the slots, which is why the panel can be completed with too little.
    settings().setIntegerForKey(kUserHonors, 1499);
    SelectHero* hero = open(9);
    ASSERT_NE(hero->BtSlot1, nullptr);
    EXPECT_EQ(hero->BtSlot3, nullptr);
    // The mark names the slot the next Select fills. Opening the page marks the first empty slot
    // for a hero who has none; paging to Rellan moves the mark to slot 2, as Hero then sits in
    // slot 1.
    EXPECT_TRUE(hero->IsSelect1);
    EXPECT_FALSE(hero->BtSlot1->isEnabled()) << "an empty slot frame is off";
    EXPECT_EQ(picture(hero->AvatarSlot1), "UnknowAvatar.png");

    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_EQ(query("select Hero1Name from Data2Player"), "Hero");
    EXPECT_EQ(picture(hero->AvatarSlot1), "HeroAvatar.png");
    EXPECT_TRUE(hero->BtSlot1->isEnabled());
    EXPECT_TRUE(shown(hero->BtRemove));

    EXPECT_TRUE(tap(hero->BtTapRight));
    EXPECT_TRUE(hero->IsSelect2);
    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_EQ(query("select Hero2Name from Data2Player"), "Rellan");
    // Rellan sits in the panel himself, yet the page shows Fight and not Remove: a full panel
    // comes before the question whether the shown hero is in it.
    EXPECT_TRUE(shown(hero->BtFight));

    EXPECT_TRUE(tap(hero->BtFight));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1499) << "too few honors: nothing taken";
    advance(0.35f);
    EXPECT_EQ(hero->LbMessage1->getString(), "Not Enough Honor !!!");
    EXPECT_TRUE(tap(hero->BtCancel));
    advance(0.2f);

    settings().setIntegerForKey(kUserHonors, 1500);
    EXPECT_TRUE(tap(hero->BtFight));
    EXPECT_TRUE(runningIs<DDirect>());
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 0);
    // The mode stays stored for the battle that starts now. It is reset to 0 on the way to the
    // main menu instead.
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 9);
}

TEST_F(SelectHeroScene, ASlotTheTableDoesNotHoldIsNeverFilled) {
    execute("UPDATE DataHero SET Unlock = 'No'");
    // Without the row an UPDATE changes nothing, yet SQLite reports it as carried out. The screen
    // must therefore look at the number of changed rows, or it would show a hero in a slot that no
    // table holds.
    execute("DELETE FROM Data2Player");
    SelectHero* hero = open(2);
    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_EQ(hero->PlayerNames[0], "Unknow");
    EXPECT_EQ(picture(hero->AvatarSlot1), "UnknowAvatar.png");
    advance(0.35f);
    EXPECT_EQ(hero->LbMessage1->getString(), kNotSavedLine1) << "a row that is not there is a failed write";
    EXPECT_TRUE(tap(hero->BtOk)) << "Ok only closes a could-not-save box";
    EXPECT_TRUE(runningIs<SelectHero>());
    advance(0.2f);
    EXPECT_TRUE(shown(hero->BtSelect)) << "the page did not change";
    // A second attempt with another hero meets the same missing row. Had either tap changed the
    // names in memory, the two selections could fill the panel and bring up Fight.
    EXPECT_TRUE(tap(hero->BtTapRight));
    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_FALSE(hero->BtFight->isVisible());
}

TEST_F(SelectHeroScene, TeamRemovalEmptiesThePickedSlotAndMarksSlotOneOnceAllAreEmpty) {
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Hero', 'Rellan')");
    // Only slot 3 is filled, so the starting mark can be told apart from the first empty slot: it
    // must come from the place of the shown hero.
    execute("UPDATE DataTeam SET Hero3Name = 'Hero'");
    SelectHero* hero = open(8);
    ASSERT_NE(hero->BtSlot4, nullptr);
    EXPECT_TRUE(hero->IsSelect3) << "the last hero's slot";
    EXPECT_TRUE(shown(hero->BtRemove));
    EXPECT_TRUE(hero->BtSlot4->isEnabled()) << "every team frame starts enabled";

    // A tap on a frame moves the mark there, whichever hero is shown, and brings up the small
    // remove sign over that slot. From this tap on the frames follow their contents: the picked
    // one and the empty ones are off, the filled slot 3 stays on.
    EXPECT_TRUE(tap(hero->BtSlot4));
    EXPECT_TRUE(hero->IsSelect4);
    EXPECT_FALSE(hero->IsSelect3);
    EXPECT_FALSE(hero->BtSlot4->isEnabled());
    EXPECT_FALSE(hero->BtSlot1->isEnabled()) << "empty frames go off after the first tap";
    EXPECT_TRUE(hero->BtSlot3->isEnabled());
    EXPECT_TRUE(shown(hero->BtRemoveSlot));
    EXPECT_FLOAT_EQ(hero->BtRemoveSlot->getPositionX(), 1167.0f);

    EXPECT_TRUE(tap(hero->BtRemove));  // Remove empties the picked slot 4, which was empty
    EXPECT_EQ(query("select Hero4Name from DataTeam"), "Unknow");
    EXPECT_TRUE(hero->IsSelect3) << "the shown hero sits in slot 3";
    EXPECT_TRUE(shown(hero->BtRemove));
    EXPECT_FALSE(hero->BtRemoveSlot->isVisible());

    // This time the hero himself leaves. All four slots are now empty, so slot 1 is marked in
    // addition to slot 3, and the following Select goes to the lowest mark, slot 1.
    EXPECT_TRUE(tap(hero->BtRemove));
    EXPECT_EQ(query("select Hero3Name from DataTeam"), "Unknow");
    EXPECT_EQ(picture(hero->AvatarSlot3), "UnknowAvatar.png");
    EXPECT_TRUE(hero->IsSelect1) << "an empty panel marks slot 1";
    EXPECT_TRUE(hero->IsSelect3) << "and keeps the slot just emptied";
    EXPECT_TRUE(shown(hero->BtSelect));
    EXPECT_TRUE(tap(hero->BtSelect));
    EXPECT_EQ(query("select Hero1Name from DataTeam"), "Hero") << "the lowest mark is filled";

    // The same name may stand in two slots. The panel counts as full because each slot names an
    // owned hero; the heroes need not differ.
    execute("UPDATE DataTeam SET Hero1Name = 'Hero', Hero2Name = 'Rellan', Hero3Name = 'Hero', Hero4Name = 'Rellan'");
    SelectHero* full = open(8);
    advance(0.5f);  // the pulsing Fight button at its brightest: a finger sees it
    EXPECT_TRUE(shown(full->BtFight));
    EXPECT_TRUE(tap(full->BtFight));
    EXPECT_TRUE(runningIs<TeamMap>());
}

TEST_F(SelectHeroScene, UnreadableDatabaseShowsAnEmptyPageThatStillCloses) {
    breakDatabase();
    // The rows cannot be read, so the list is empty and there is no hero for the index to point
    // to. Cards, arrows and actions stay hidden, since each of them would need a row, while the
    // ways out keep working.
    SelectHero* hero = open(12);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->SortedHeroes.empty());
    for (engine::Sprite* card : hero->HeroSprites) EXPECT_FALSE(card->isVisible());
    EXPECT_FALSE(hero->BtSelect->isVisible());
    EXPECT_FALSE(hero->BtUnlock->isVisible());
    EXPECT_FALSE(hero->BtFight->isVisible());
    EXPECT_FALSE(hero->BtTapLeft->isVisible());
    EXPECT_FALSE(hero->BtTapRight->isVisible());
    EXPECT_EQ(hero->LbLevel->getString(), "");
    pressBack();
    step();
    EXPECT_TRUE(runningIs<Home>());
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0) << "leaving a boss mode stores 0";

    // The counterpart with a mode that is no boss fight: leaving through the close button keeps 7
    // stored.
    SelectHero* seven = open(7);
    EXPECT_TRUE(tap(seven->BtClose));
    EXPECT_TRUE(runningIs<Home>());
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 7);
}

// A second press in the frame of the first must not build a second home
// menu (its music request, banner calls and ad-day check) to throw away.
TEST_F(SelectHeroScene, CloseAndBackBuildTheHomeMenuOnceWhenPressedTwiceInAFrame) {
    // Music requests serve as a count of the home menus built, because building one asks for its
    // music. Looking at the running scene would not help: a second menu that is thrown away leaves
    // no trace there.
    auto homeMusicRequests = [this] {
        int count = 0;
        for (const engine::RecordingAudioBackend::Call& call : audio().calls())
            count += call.kind == engine::RecordingAudioBackend::Kind::PlayMusic ? 1 : 0;
        return count;
    };
    for (const bool backKey : {false, true}) {
        SelectHero* hero = open(12);
        ASSERT_NE(hero, nullptr);
        // Forgets the music of the selection screen itself, so the count starts at 0 just before
        // the presses.
        audio().clear();
        if (backKey) {
            pressBack();
            pressBack();
        } else {
            touchNode(hero->BtClose);
            touchNode(hero->BtClose);
        }
        // Counted before the next frame, while both presses have been handled but the scene has
        // not changed yet.
        EXPECT_EQ(homeMusicRequests(), 1) << (backKey ? "back key" : "close button");
        step();
        EXPECT_TRUE(runningIs<Home>());
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0);
    }
}

// Every write of the screen under a store that refuses it: the screen shows
// no unlock, payment, slot or door that was not stored, says so in its box,
// logs an error naming what was lost, and a later start with space again
// finds what was stored before.
struct SelectRefusal;
// The fixture for one refused write. Its public members pass on protected helpers, because the
// steps and checks of the table are lambdas outside the class. SelectRefusal is declared ahead of
// it since each type mentions the other.
class SelectHeroRefusedWrite : public SelectHeroScene, public ::testing::WithParamInterface<SelectRefusal> {
  public:
    bool Tap(engine::Node* node) { return tap(node); }
    std::string Stored(const std::string& sql) { return query(sql); }
    static engine::SettingsStore& Settings() { return settings(); }
    // Pages until `name` is shown.
    void PageTo(SelectHero& h, const std::string& name) { pageTo(&h, name); }
};

// One write that the store refuses: the mode and last hero that lead to it, which files refuse,
// the taps, a part of the expected error line, and the values that must survive. The name also
// tells the cases apart in the test output.
struct SelectRefusal {
    const char* name;
    int mode;
    RefusedWrite how;
    const char* lastHero;
    std::function<void(SelectHeroRefusedWrite&, SelectHero&)> act;
    const char* logged;
    // What the files and the screen still hold afterwards.
    std::function<void(SelectHeroRefusedWrite&, SelectHero&)> kept;
};

TEST_P(SelectHeroRefusedWrite, ShowsNothingThatWasNotStored) {
    const SelectRefusal& row = GetParam();
    // Hero is for sale; Rellan and Drasko are owned and fill the two-hero
    // panel; Drasko holds the first team slot.
    ASSERT_NO_FATAL_FAILURE(execute("UPDATE DataHero SET Unlock = 'Yes'"));
    ASSERT_NO_FATAL_FAILURE(execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Rellan', 'Drasko')"));
    ASSERT_NO_FATAL_FAILURE(execute("UPDATE Data2Player SET Hero1Name = 'Drasko', Hero2Name = 'Rellan'"));
    ASSERT_NO_FATAL_FAILURE(
        execute("UPDATE DataTeam SET Hero1Name = 'Drasko', Hero2Name = 'Unknow', Hero3Name = 'Unknow', Hero4Name = "
                "'Unknow'"));
    // Both amounts cover the costs in the table: 100 gems or 1000 honors for Hero and 1500 honors
    // for the fee of mode 9. A refusal is then due to the store and never to a lack of money.
    settings().setIntegerForKey(kUserGems, 500);
    settings().setIntegerForKey(kUserHonors, 2000);
    settings().setStringForKey(kUserLastHero, row.lastHero);
    SelectHero* hero = open(row.mode);
    ASSERT_NE(hero, nullptr);
    engine::LogRecorder log;
    // The result must be above 0, so a case whose taps never reach a refused write fails instead
    // of passing for nothing.
    EXPECT_GT(UnderRefusingStore(row.how,
                                 [&] {
                                     row.act(*this, *hero);
                                     // This assertion leaves the lambda and not the whole test; it
                                     // keeps the lines after it from reading a screen that has
                                     // been replaced.
                                     ASSERT_TRUE(runningIs<SelectHero>()) << "the screen stays";
                                     advance(0.35f);
                                     ExpectNotSavedBox(hero->Message);
                                     row.kept(*this, *hero);
                                 }),
              0);
    EXPECT_TRUE(LoggedErrorNaming(log, "SelectHero", row.logged)) << "an error names what was not stored";
    EXPECT_TRUE(tap(hero->BtOk));
    EXPECT_TRUE(runningIs<SelectHero>()) << "Ok only closes a could-not-save box";
    advance(0.2f);
    EXPECT_FALSE(hero->BgMessage->isVisible());
    EXPECT_TRUE(hero->BtClose->isEnabled());

    // A later start, with space again, finds every earlier value.
    settings().close();
    // After close() the values have to come from what was written to the files, not from a copy in
    // memory. The same checks then run against a newly built screen, which is why they may rely on
    // stored values and on what the page shows without further taps.
    SelectHero* again = open(row.mode);
    ASSERT_NE(again, nullptr);
    row.kept(*this, *again);
}

// The two unlock cases tap Unlock first, because the price buttons appear with it. In the team
// case slot 1 holds Drasko, so Rellan would go to slot 2, the first empty one. In the two-hero
// case slot 2 is picked first, as the remove sign acts on the picked slot. The error line names
// the slot counted from 1, while the vectors count from 0.
const SelectRefusal kSelectRefusals[] = {
    {"UnlockForGemsWithDbFull",
     5,
     {},
     "Hero",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         t.Tap(h.BtUnlock);
         t.Tap(h.BtGemCost);
     },
     "the unlock of Hero was not stored",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserGems), 500);
         EXPECT_EQ(h.LbGems->getString(), "500");
         EXPECT_EQ(t.Stored("select Unlock from DataHero where HeroName = 'Hero'"), "Yes");
         EXPECT_FALSE(h.BtSelect->isVisible());
     }},
    {"UnlockForHonorsWithBothFull",
     5,
     {engine::test::FailingStore::Files::Both},
     "Hero",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         t.Tap(h.BtUnlock);
         t.Tap(h.BtHonorCost);
     },
     "the unlock of Hero was not stored",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserHonors), 2000);
         EXPECT_EQ(h.LbHonors->getString(), "2000");
         EXPECT_EQ(t.Stored("select Unlock from DataHero where HeroName = 'Hero'"), "Yes") << "locked again";
         // The row in memory must agree with the table, as the page chooses its buttons from it.
         EXPECT_EQ(h.SortedHeroes[static_cast<size_t>(h.IndexHero)].Unlock, "Yes");
     }},
    {"TeamSlotFilledWithDbFull",
     8,
     {},
     "Rellan",
     [](SelectHeroRefusedWrite& t, SelectHero& h) { t.Tap(h.BtSelect); },
     "slot 2 of the team was not stored as Rellan",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         EXPECT_EQ(t.Stored("select Hero2Name from DataTeam"), "Unknow");
         EXPECT_EQ(h.TeamHeroNames[1], "Unknow");
         EXPECT_EQ(SelectHeroScene::Picture(h.AvatarSlot2), "UnknowAvatar.png");
         EXPECT_EQ(t.Stored("select Hero1Name from DataTeam"), "Drasko") << "stored before";
     }},
    {"TwoHeroSlotEmptiedWithDbFull",
     2,
     {},
     "Rellan",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         t.Tap(h.BtSlot2);
         t.Tap(h.BtRemoveSlot);
     },
     "slot 2 of the two-hero panel was not stored as Unknow",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         EXPECT_EQ(t.Stored("select Hero2Name from Data2Player"), "Rellan");
         EXPECT_EQ(h.PlayerNames[1], "Rellan");
         EXPECT_EQ(SelectHeroScene::Picture(h.AvatarSlot2), "RellanAvatar.png");
     }},
    {"BossFeeWithSettingsFull",
     9,
     {engine::test::FailingStore::Files::Settings},
     "Rellan",
     [](SelectHeroRefusedWrite& t, SelectHero& h) { t.Tap(h.BtFight); },
     "the boss fee of mode 9 was not stored",
     [](SelectHeroRefusedWrite& t, SelectHero&) {
         // The fee of 1500 would have left 500. The whole amount is still there, so the battle was
         // neither paid for nor entered.
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserHonors), 2000);
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserModeGame), 9);
     }},
    {"HeroChosenForABattleWithSettingsFull",
     1,
     {engine::test::FailingStore::Files::Settings},
     "Drasko",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         // The page opens on Drasko, the stored last hero. Moving to Rellan makes the refused
         // choice differ from the stored one, so a write that slipped through would be seen.
         t.PageTo(h, "Rellan");
         t.Tap(h.BtSelect);
     },
     "the choice of Rellan was not stored",
     [](SelectHeroRefusedWrite& t, SelectHero&) {
         EXPECT_EQ(t.Settings().getStringForKey(kUserLastHero), "Drasko");
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserTutorial), 0);
     }},
    // Close from a boss fight ends its mode; the home menu must not find it stored.
    {"BossModeEndedByCloseWithSettingsFull",
     11,
     {engine::test::FailingStore::Files::Settings},
     "Rellan",
     [](SelectHeroRefusedWrite& t, SelectHero& h) { t.Tap(h.BtClose); },
     "game mode 0 was not stored",
     [](SelectHeroRefusedWrite& t, SelectHero& h) {
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserModeGame), 11);
         // The mode held by the screen stays 11 along with the stored one. If it had already
         // become 0, the page would treat a boss fight as another mode while its notice is still
         // open.
         EXPECT_EQ(h.ModeGame, 11);
     }},
};
INSTANTIATE_TEST_SUITE_P(EachWrite, SelectHeroRefusedWrite, ::testing::ValuesIn(kSelectRefusals),
                         RowName<SelectRefusal>);

// Only the settings refuse, after "db.db" committed the unlock with the
// record of its payment: the hero is owned, and the screen shows it owned and
// the honors the record holds, as the next start stores them; the error line
// says the change is stored and its payment waits in "db.db".
TEST_F(SelectHeroScene, AnUnlockWhosePaymentTheSettingsRefuseIsShownAsStoredAndPaidAtTheNextStart) {
    ASSERT_NO_FATAL_FAILURE(execute("UPDATE DataHero SET Unlock = 'Yes'"));
    ASSERT_NO_FATAL_FAILURE(execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Rellan', 'Drasko')"));
    settings().setIntegerForKey(kUserHonors, 2000);
    settings().setStringForKey(kUserLastHero, "Hero");
    SelectHero* hero = open(5);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(tap(hero->BtUnlock));
    // The price is taken from the screen and checked to lie between 1 and 2000, so the expected
    // rest is a real payment: 2000 - 1000 = 1000 for Hero.
    const int price = hero->PriceHonors;
    ASSERT_GT(price, 0);
    ASSERT_LE(price, 2000);
    const std::string after = std::to_string(2000 - price);
    engine::LogRecorder log;
    {
        // Refuses the settings alone, for as long as this block lasts. The unlock in the database
        // therefore succeeds, and only the writing down of the lower amount fails.
        engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
        ASSERT_TRUE(tap(hero->BtHonorCost));
        advance(0.35f);
        EXPECT_GT(full.RefusedWrites(), 0);
    }
    EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'Hero'"), "No");
    EXPECT_EQ(hero->LbHonors->getString(), after);
    // The hero is owned although the settings still lack the payment. Undoing the unlock here
    // would be wrong, because the database already holds both the hero and the record of what he
    // costs.
    EXPECT_EQ(hero->CurrentHero.Unlock, "No");
    engine::test::ExpectPaymentKeptForTheNextStart(log, "SelectHero", kUserHonors, 2000 - price,
                                                   [this](const std::string& sql) { return query(sql); });
}

// A hurried player: a door and a write tapped in one frame. The door wins;
// the write of the screen being left is not heard, so the next screen is
// built from what is stored and nothing is paid or emptied after the leave.
TEST_F(SelectHeroScene, ADoorAndAWriteInOneFrameLeaveWhatTheDoorFound) {
    // Door and write are functions, since the buttons exist only once the screen of the round is
    // open. The check of what is stored runs after the door has been taken.
    struct Case {
        const char* what;
        int mode;
        const char* seed;
        std::function<void(SelectHero&)> before;  // steps up to the two taps
        std::function<engine::Node*(SelectHero&)> door, write;
        std::function<bool()> leftFor;
        std::function<void()> stored;
    };
    // Four owned heroes, enough to fill the team panel. The two price cases lock Hero again with
    // their own seed, which must run after this statement.
    const char* const owned =
        "UPDATE DataHero SET Unlock = CASE WHEN HeroName IN ('Hero', 'Rellan', 'Drasko', "
        "'Tavik') THEN 'No' ELSE 'Yes' END";
    const Case cases[] = {
        {"boss Fight, then the remove sign", 9, "UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = 'Rellan'",
         [this](SelectHero& h) { ASSERT_TRUE(tap(h.BtSlot1)); }, [](SelectHero& h) { return h.BtFight; },
         [](SelectHero& h) { return h.BtRemoveSlot; }, [this] { return runningIs<DDirect>(); },
         [this] {
             EXPECT_EQ(query("select Hero1Name || '|' || Hero2Name from Data2Player"), "Hero|Rellan");
             // 2000 - 1500 = 500: the battle is paid once, and the touch on the remove sign
             // neither empties slot 1 nor changes the amount.
             EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 2000 - 1500) << "the fee, once";
         }},
        {"team Fight, then the remove sign", 8,
         "UPDATE DataTeam SET Hero1Name = 'Hero', Hero2Name = 'Rellan', Hero3Name = 'Drasko', Hero4Name = 'Tavik'",
         [this](SelectHero& h) { ASSERT_TRUE(tap(h.BtSlot2)); }, [](SelectHero& h) { return h.BtFight; },
         [](SelectHero& h) { return h.BtRemoveSlot; }, [this] { return runningIs<TeamMap>(); },
         [this] {
             EXPECT_EQ(query("select Hero1Name || '|' || Hero2Name || '|' || Hero3Name || '|' || Hero4Name from "
                             "DataTeam"),
                       "Hero|Rellan|Drasko|Tavik");
         }},
        {"gem plate, then the gem price", 5, "UPDATE DataHero SET Unlock = 'Yes' WHERE HeroName = 'Hero'",
         [this](SelectHero& h) { ASSERT_TRUE(tap(h.BtUnlock)); }, [](SelectHero& h) { return h.Money.GemBar; },
         [](SelectHero& h) { return h.BtGemCost; }, [this] { return runningIs<ShopScene>(); },
         [this] {
             // 500 gems would cover the price of 100, so a purchase that was still heard would
             // leave 400 and an owned hero.
             EXPECT_EQ(settings().getIntegerForKey(kUserGems), 500);
             EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'Hero'"), "Yes");
             ASSERT_NE(screenAs<ShopScene>(), nullptr);
         }},
        {"Close, then the honors price", 5, "UPDATE DataHero SET Unlock = 'Yes' WHERE HeroName = 'Hero'",
         [this](SelectHero& h) { ASSERT_TRUE(tap(h.BtUnlock)); }, [](SelectHero& h) { return h.BtClose; },
         [](SelectHero& h) { return h.BtHonorCost; }, [this] { return runningIs<Home>(); },
         [this] {
             EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 2000);
             EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'Hero'"), "Yes");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute(owned);
        execute(c.seed);
        settings().setIntegerForKey(kUserHonors, 2000);
        settings().setIntegerForKey(kUserGems, 500);
        settings().setStringForKey(kUserLastHero, "Hero");
        SelectHero* hero = open(c.mode);
        ASSERT_NE(hero, nullptr);
        c.before(*hero);
        engine::Node* door = c.door(*hero);
        engine::Node* write = c.write(*hero);
        // If one of the two were hidden, its touch would do nothing and the case would pass
        // without having tried the collision.
        ASSERT_TRUE(door->isVisible() && write->isVisible()) << "both are offered";
        // No frame runs between the touches. The old screen and its buttons are still there for
        // the second one, and just the memory of having been left can keep it from acting.
        touchNode(door);
        touchNode(write);
        step();
        EXPECT_TRUE(c.leftFor());
        c.stored();
    }
}

// The box in front holds every slot control behind it: the small remove
// sign of a picked slot too (it empties the slot as Remove does), and Cancel
// gives it back.
TEST_F(SelectHeroScene, TheBoxInFrontHoldsTheRemoveSign) {
    struct Case {
        const char* what;
        int mode;
        const char* slots;
        const char* shownHero;
        std::function<void(SelectHero&)> openBox;
        const char* storedAfter;
    };
    // In the first case 600 honors fall short of the 1500 for mode 9; in the second 10 gems fall
    // short of the 900 for TavikGod. Slot 1 is picked before the box opens, because the remove
    // sign appears with the pick and the test needs it to be on screen.
    const Case cases[] = {
        {"boss fee short", 9, "UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = 'Rellan'", "Hero",
         [this](SelectHero& h) {
             ASSERT_TRUE(tap(h.BtSlot1));
             ASSERT_TRUE(tap(h.BtFight));
         },
         "select Hero1Name || '|' || Hero2Name from Data2Player"},
        {"gems short in team mode", 8,
         "UPDATE DataTeam SET Hero1Name = 'Hero', Hero2Name = 'Rellan', Hero3Name = 'Unknow', Hero4Name = 'Unknow'",
         "TavikGod",
         [this](SelectHero& h) {
             ASSERT_TRUE(tap(h.BtUnlock));
             ASSERT_TRUE(tap(h.BtSlot1));
             ASSERT_TRUE(tap(h.BtGemCost));
         },
         "select Hero1Name || '|' || Hero2Name from DataTeam"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        execute("UPDATE DataHero SET Unlock = CASE WHEN HeroName IN ('Hero', 'Rellan') THEN 'No' ELSE 'Yes' END");
        execute("UPDATE DataMap SET MapUnlock = 'No'");  // no story gate holds a hero back
        execute(c.slots);
        settings().setIntegerForKey(kUserHonors, 600);
        settings().setIntegerForKey(kUserGems, 10);
        settings().setStringForKey(kUserLastHero, c.shownHero);
        SelectHero* hero = open(c.mode);
        ASSERT_NE(hero, nullptr);
        ASSERT_NO_FATAL_FAILURE(pageTo(hero, c.shownHero));
        c.openBox(*hero);
        ASSERT_TRUE(hero->BtRemoveSlot->isVisible()) << "the sign stands on the picked slot";
        // Off at once and not only when the box has finished growing. During those 0.3 s a second
        // tap could otherwise reach the sign.
        EXPECT_FALSE(hero->BtRemoveSlot->isEnabled()) << "held in the tap's own frame";
        advance(0.35f);
        ASSERT_TRUE(shown(hero->BtCancel));
        touchNode(hero->BtRemoveSlot);
        step();
        EXPECT_EQ(query(c.storedAfter), "Hero|Rellan") << "nothing emptied behind the box";
        // Emptying a slot rebuilds the page and its action button. A Select that came up now would
        // lie behind the box and show that the slot had been handled after all.
        EXPECT_FALSE(hero->BtSelect->isVisible()) << "and no Select came up behind it";
        ASSERT_TRUE(tap(hero->BtCancel));
        EXPECT_TRUE(shown(hero->BtRemoveSlot)) << "Cancel gives the sign back";
    }
}

// The names of hero selection's buttons a tap reaches now.
std::vector<std::string> LiveButtons(const SelectHero& h) {
    // The result keeps the order of this table, so the expected lists must name buttons in the
    // same order. Slot buttons may be null, as slots 3 and 4 are in a two-hero mode; the cast
    // below leaves a null pointer null.
    const std::pair<const char*, engine::Node*> buttons[] = {
        {"Close", h.BtClose},           {"Select", h.BtSelect},       {"Unlock", h.BtUnlock},
        {"Fight", h.BtFight},           {"TapLeft", h.BtTapLeft},     {"TapRight", h.BtTapRight},
        {"GemCost", h.BtGemCost},       {"HonorCost", h.BtHonorCost}, {"Remove", h.BtRemove},
        {"RemoveSlot", h.BtRemoveSlot}, {"Slot1", h.BtSlot1},         {"Slot2", h.BtSlot2},
        {"Slot3", h.BtSlot3},           {"Slot4", h.BtSlot4},         {"HonorBar", h.Money.HonorBar},
        {"GemBar", h.Money.GemBar},
    };
    std::vector<std::string> names;
    for (const auto& [name, node] : buttons) {
        if (Live(dynamic_cast<const engine::MenuItem*>(node))) names.emplace_back(name);
    }
    return names;
}

// A not-saved notice in the middle of a lesson: its Ok gives back only the
// notice's hold, so the lesson's own button is the only live one after it
// and the lesson can neither be skipped nor left. Before, Ok turned every
// button on: the gem price bought the hero, Close left the lesson.
TEST_F(SelectHeroScene, TheLessonOutlastsANotSavedNotice) {
    struct Case {
        const char* what;
        int mode;
        int tutorial;
        // A pointer to a member, not to a button: each round opens a new screen, and the button is
        // looked up in that one.
        engine::MenuItemImage* SelectHero::*refused;  // the lesson's tap whose write is refused
        std::vector<std::string> lessonLive;
    };
    const Case cases[] = {
        {"unlock lesson, honors price", 1, MainTutorialStep::FightPressed, &SelectHero::BtHonorCost, {"HonorCost"}},
        {"equipment lesson, select", 0, MainTutorialStep::HeroButton, &SelectHero::BtSelect, {"Select"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The select lesson needs an owned hero, the unlock lesson one that is still for sale, and
        // both rounds use the same row.
        execute(std::string("UPDATE DataHero SET Unlock = '") + (c.mode == 0 ? "No" : "Yes") +
                "' WHERE HeroName = 'Hero'");
        SelectHero* hero = open(c.mode, c.tutorial);
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(hero->Tutorial.IsBuilt());
        EXPECT_TRUE(LiveButtons(*hero).empty()) << "nothing before the lesson points";
        // Off the blink's fade-out: a button faded to nothing is not one a
        // finger finds.
        advance(1.25f);
        // The unlock lesson has one more step: its price buttons appear after Unlock. In the other
        // lesson Select is already the button it points to.
        if (c.mode == 1) {
            ASSERT_TRUE(tap(hero->BtUnlock));
        }
        ASSERT_EQ(LiveButtons(*hero), c.lessonLive);
        {
            // The refusal covers the tap, the notice and its Ok, and ends before the live buttons
            // are compared again.
            engine::test::FailingStore full;
            ASSERT_TRUE(tap(hero->*c.refused));
            advance(0.35f);
            ExpectNotSavedBox(hero->Message);
            EXPECT_TRUE(LiveButtons(*hero).empty()) << "the notice holds the lesson's button too";
            ASSERT_TRUE(tap(hero->BtOk));
        }
        advance(0.2f);
        EXPECT_TRUE(runningIs<SelectHero>());
        // The same list as before the notice. Ok may release only what the notice held; switching
        // on the buttons by their visibility would also free those the lesson had turned off.
        EXPECT_EQ(LiveButtons(*hero), c.lessonLive);
        EXPECT_FALSE(touchNode(hero->BtGemCost));
        EXPECT_FALSE(touchNode(hero->BtClose));
        step();
        EXPECT_TRUE(runningIs<SelectHero>());
        // Step, gems and honors are as they were, so the lesson can be tried again from the same
        // point.
        EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), c.tutorial);
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 10);
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    }
}

// In team mode every frame, an empty slot's too, can be picked before the
// first slot tap; a box in front holds them all and its Cancel gives them
// back. Before, the empty frames heard taps under a shortage box and a hero
// could be bought and put into the team behind it.
TEST_F(SelectHeroScene, ABoxHoldsTheEmptyTeamFrames) {
    execute("UPDATE DataHero SET Unlock = CASE WHEN HeroName = 'Hero' THEN 'No' ELSE 'Yes' END");
    execute("UPDATE DataMap SET MapUnlock = 'No'");
    execute(
        "UPDATE DataTeam SET Hero1Name = 'Unknow', Hero2Name = 'Unknow', Hero3Name = 'Unknow', Hero4Name = 'Unknow'");
    settings().setIntegerForKey(kUserGems, 0);
    settings().setStringForKey(kUserLastHero, "Tavik");
    // All four slots are empty and no frame has been tapped yet, the state in which the frames are
    // on although their slots hold nobody. A rule that restores frames by their contents would
    // leave them off after Cancel.
    SelectHero* hero = open(ModeTeam);
    ASSERT_NE(hero, nullptr);
    ASSERT_NO_FATAL_FAILURE(pageTo(hero, "Tavik"));
    const std::vector<std::string> frames = {"Slot1", "Slot2", "Slot3", "Slot4"};
    auto liveFrames = [&] {
        std::vector<std::string> live;
        for (const std::string& name : LiveButtons(*hero)) {
            // Compares the start of the name, so "Slot1" counts and "RemoveSlot" does not.
            if (name.rfind("Slot", 0) == 0) live.push_back(name);
        }
        return live;
    };
    EXPECT_EQ(liveFrames(), frames);
    ASSERT_TRUE(tap(hero->BtUnlock));
    ASSERT_TRUE(tap(hero->BtGemCost));  // 0 gems: "Not Enough Gems !!!"
    advance(0.35f);
    ASSERT_TRUE(shown(hero->BtCancel));
    EXPECT_TRUE(liveFrames().empty());
    // tap() reports that no button took the touch. The sign and the Unlock button are checked as
    // well, because picking a frame would have changed both.
    EXPECT_FALSE(tap(hero->BtSlot4));
    EXPECT_FALSE(hero->BtRemoveSlot->isVisible()) << "no remove sign over the box";
    EXPECT_FALSE(hero->BtUnlock->isVisible());
    ASSERT_TRUE(tap(hero->BtCancel));
    EXPECT_EQ(liveFrames(), frames) << "before the first tap any slot can be picked";
    EXPECT_EQ(query("select Hero1Name || Hero2Name || Hero3Name || Hero4Name from DataTeam"),
              "UnknowUnknowUnknowUnknow");
}

// The box's switch turns the frames of filled slots off and on again; an
// empty slot's frame stays off through it.
TEST_F(SelectHeroScene, TheBoxSwitchLeavesAnEmptySlotsFrameOff) {
    execute("UPDATE DataHero SET Unlock = CASE WHEN HeroName = 'Hero' THEN 'No' ELSE 'Yes' END");
    execute("UPDATE DataMap SET MapUnlock = 'No'");
    // One filled and one empty slot, so that the switch has to treat them differently. Rellan
    // costs 150 gems and the player has none, which opens the box.
    execute("UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = 'Unknow'");
    settings().setIntegerForKey(kUserGems, 0);
    settings().setStringForKey(kUserLastHero, "Rellan");
    SelectHero* hero = open(9);
    ASSERT_NE(hero, nullptr);
    ASSERT_NO_FATAL_FAILURE(pageTo(hero, "Rellan"));
    ASSERT_TRUE(tap(hero->BtUnlock));
    ASSERT_TRUE(tap(hero->BtGemCost));  // 0 gems: the box
    EXPECT_FALSE(hero->BtSlot1->isEnabled()) << "held behind the box";
    EXPECT_FALSE(hero->BtSlot2->isEnabled());
    advance(0.35f);
    ASSERT_TRUE(tap(hero->BtCancel));
    EXPECT_TRUE(hero->BtSlot1->isEnabled()) << "Hero's frame back on";
    EXPECT_FALSE(hero->BtSlot2->isEnabled()) << "the empty slot's frame stays off";
}

// Emptying a slot while the price panel of a locked hero is open: the page
// shows its one action (Unlock) and the price panel closes, so no two
// buttons share the action place.
TEST_F(SelectHeroScene, ARemovalClosesThePricePanel) {
    execute("UPDATE DataHero SET Unlock = CASE WHEN HeroName IN ('Hero', 'Rellan', 'Drasko') THEN 'No' ELSE 'Yes' END");
    execute("UPDATE DataMap SET MapUnlock = 'No'");
    // Three slots are filled and one is empty, so the panel is not full before the removal nor
    // after it, and TavikGod, whom the player does not own, keeps the page at Unlock throughout.
    execute("UPDATE DataTeam SET Hero1Name = 'Hero', Hero2Name = 'Rellan', Hero3Name = 'Drasko', Hero4Name = 'Unknow'");
    settings().setIntegerForKey(kUserGems, 1000);
    settings().setStringForKey(kUserLastHero, "TavikGod");
    SelectHero* hero = open(8);
    ASSERT_NE(hero, nullptr);
    ASSERT_NO_FATAL_FAILURE(pageTo(hero, "TavikGod"));
    ASSERT_TRUE(tap(hero->BtUnlock));
    ASSERT_TRUE(shown(hero->BtGemCost)) << "TavikGod is offered for gems only";
    // The price panel stays open while a slot is picked. It is the removal that rebuilds the page,
    // and the rebuild has to close the panel before it shows Unlock in the same place.
    ASSERT_TRUE(tap(hero->BtSlot1));
    ASSERT_TRUE(tap(hero->BtRemoveSlot));
    EXPECT_EQ(query("select Hero1Name from DataTeam"), "Unknow");
    EXPECT_TRUE(shown(hero->BtUnlock));
    EXPECT_FALSE(hero->BtGemCost->isVisible());
    EXPECT_FALSE(hero->BtHonorCost->isVisible());
    EXPECT_FALSE(hero->LbPriceGems->isVisible());
    // Nothing was bought on the way: 1000 gems would have covered the 900 for TavikGod.
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 1000);
    EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'TavikGod'"), "Yes");
}

// A stored slot that names no hero the player owns is shown as an empty
// slot, in both slot tables: Fight is offered only when every slot names an
// owned hero, so no fee is taken for a battle that cannot be fought.
struct StoredSlot {
    // The value for slot 2 is pasted into the statement as it stands, quotes included, so a row
    // can also store NULL. An empty text and NULL both read as an empty name and leave nothing
    // between the brackets of the log line.
    const char* name;
    int mode;
    const char* slotTwo;  // SQL value stored in slot 2
    const char* held;     // the name it reads as
    bool fightOffered;
};

class SelectHeroStoredSlot : public SelectHeroScene, public ::testing::WithParamInterface<StoredSlot> {};

// Slot 1 always holds Hero, and in the team slots 3 and 4 hold owned heroes, so slot 2 alone
// decides whether Fight is offered.
TEST_P(SelectHeroStoredSlot, ANameOfNoOwnedHeroIsAnEmptySlot) {
    const StoredSlot& row = GetParam();
    execute(
        "UPDATE DataHero SET Unlock = CASE WHEN HeroName IN ('Hero', 'Rellan', 'Drasko', 'Tavik') THEN 'No' "
        "ELSE 'Yes' END");
    const bool team = row.mode == 8;
    execute(team ? std::string("UPDATE DataTeam SET Hero1Name = 'Hero', Hero2Name = ") + row.slotTwo +
                       ", Hero3Name = 'Drasko', Hero4Name = 'Tavik'"
                 : std::string("UPDATE Data2Player SET Hero1Name = 'Hero', Hero2Name = ") + row.slotTwo);
    settings().setIntegerForKey(kUserHonors, 5000);
    settings().setStringForKey(kUserLastHero, "Hero");
    engine::LogRecorder log;
    SelectHero* hero = open(row.mode);
    ASSERT_NE(hero, nullptr);
    // A reference to the list of the mode under test, so the later checks see what the screen
    // changes in it.
    const std::vector<std::string>& names = team ? hero->TeamHeroNames : hero->PlayerNames;
    EXPECT_EQ(names[0], "Hero");
    if (row.fightOffered) {
        EXPECT_TRUE(shown(hero->BtFight));
        EXPECT_TRUE(hero->BtSlot2->isEnabled());
        // The rows with an owned hero in slot 2 end here. They show that the rejection is not
        // applied to good names; what follows is about the slot set aside.
        return;
    }
    EXPECT_EQ(names[1], "Unknow");
    const std::string logged = std::string("slot 2 names no hero the player owns (") + row.held + "): shown empty";
    EXPECT_TRUE(log.contains(logged)) << "the log names the slot set aside and what it held: " << logged;
    EXPECT_EQ(picture(hero->AvatarSlot2), "UnknowAvatar.png");
    // An empty two-hero frame is off; the team's four frames all start on.
    EXPECT_EQ(hero->BtSlot2->isEnabled(), team);
    EXPECT_FALSE(hero->BtFight->isVisible());
    EXPECT_TRUE(shown(hero->BtRemove)) << "Hero sits in slot 1";
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000) << "no fee";
    // Paging to an owned hero not in a slot fills the empty slot 2.
    ASSERT_NO_FATAL_FAILURE(pageTo(hero, "Rellan"));
    EXPECT_TRUE(hero->IsSelect2);
    ASSERT_TRUE(tap(hero->BtSelect));
    // The choice replaces the unusable value in the table itself. With Rellan in slot 2 every slot
    // names an owned hero, and Fight appears.
    EXPECT_EQ(query(team ? "select Hero2Name from DataTeam" : "select Hero2Name from Data2Player"), "Rellan");
    EXPECT_TRUE(shown(hero->BtFight));
}

// 'Nobody' is missing from the roster, while 'Kaltor' is in it but not owned; the two must be
// rejected alike. Each kind of value is tried in both tables, since the screen reads two heroes in
// one and four in the other.
INSTANTIATE_TEST_SUITE_P(BothTables, SelectHeroStoredSlot,
                         ::testing::Values(StoredSlot{"TwoHeroUnknownName", 9, "'Nobody'", "Nobody", false},
                                           StoredSlot{"TwoHeroEmptyText", 9, "''", "", false},
                                           StoredSlot{"TwoHeroNull", 9, "NULL", "", false},
                                           StoredSlot{"TwoHeroLockedHero", 9, "'Kaltor'", "Kaltor", false},
                                           StoredSlot{"TwoHeroOwnedHero", 9, "'Tavik'", "Tavik", true},
                                           StoredSlot{"TeamUnknownName", 8, "'Nobody'", "Nobody", false},
                                           StoredSlot{"TeamEmptyText", 8, "''", "", false},
                                           StoredSlot{"TeamNull", 8, "NULL", "", false},
                                           StoredSlot{"TeamLockedHero", 8, "'Kaltor'", "Kaltor", false},
                                           StoredSlot{"TeamOwnedHero", 8, "'Rellan'", "Rellan", true}),
                         RowName<StoredSlot>);

// Each handler's own sound: the click for the page's buttons, none for the
// price buttons themselves (only the tap feedback), then the coin when the
// hero is paid for or the warning when the currency is short; nothing at
// all with the music off.
TEST_F(SelectHeroScene, EachTapPlaysItsOwnSound) {
    struct Case {
        const char* what;
        bool music;
        int gems;
        std::function<void(SelectHero&)> before;
        std::function<engine::Node*(SelectHero&)> button;
        std::vector<std::string> effects;
    };
    // Prices are those of Hero: 99 gems are one short of 100 and 999 honors one short of 1000.
    // With the music setting off no effect is expected either, neither the click nor the coin.
    const Case cases[] = {
        {"unlock", true, 500, [](SelectHero&) {}, [](SelectHero& h) { return h.BtUnlock; }, {"BtClick.mp3"}},
        {"arrow", true, 500, [](SelectHero&) {}, [](SelectHero& h) { return h.BtTapRight; }, {"BtClick.mp3"}},
        {"gem price paid",
         true,
         500,
         [this](SelectHero& h) { ASSERT_TRUE(tap(h.BtUnlock)); },
         [](SelectHero& h) { return h.BtGemCost; },
         {"PaidCoin.mp3"}},
        {"gem price short",
         true,
         99,
         [this](SelectHero& h) { ASSERT_TRUE(tap(h.BtUnlock)); },
         [](SelectHero& h) { return h.BtGemCost; },
         {"Warning.mp3"}},
        {"honors price short",
         true,
         500,
         [this](SelectHero& h) {
             // Lowered after the screen was built with 1200, so the warning also shows that the
             // amount is read again at the tap.
             settings().setIntegerForKey(kUserHonors, 999);
             ASSERT_TRUE(tap(h.BtUnlock));
         },
         [](SelectHero& h) { return h.BtHonorCost; },
         {"Warning.mp3"}},
        {"gem price paid, music off",
         false,
         500,
         [this](SelectHero& h) { ASSERT_TRUE(tap(h.BtUnlock)); },
         [](SelectHero& h) { return h.BtGemCost; },
         {}},
        {"unlock, music off", false, 500, [](SelectHero&) {}, [](SelectHero& h) { return h.BtUnlock; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Locks Hero again in each round, because the paid cases leave him owned and there would
        // be no Unlock button to tap. The amounts are renewed for the same reason.
        execute("UPDATE DataHero SET Unlock = 'Yes' WHERE HeroName = 'Hero'");
        settings().setBoolForKey(kUserMusic, c.music);
        settings().setIntegerForKey(kUserGems, c.gems);
        settings().setIntegerForKey(kUserHonors, 1200);
        SelectHero* hero = open(5);
        ASSERT_NE(hero, nullptr);
        c.before(*hero);
        // Drops the click made by the preparing taps. The list compared below then holds the
        // sounds of one single tap.
        audio().clear();
        ASSERT_TRUE(tap(c.button(*hero)));
        EXPECT_EQ(audio().effectsPlayed(), c.effects);
    }
}

// The screen on a frame of another shape than the design frame (1600 x 720),
// so that each axis is seen to scale by its own ratio.
class SelectHeroOtherFrame : public SelectHeroScene {
  protected:
    SelectHeroOtherFrame() : SelectHeroScene(kWide, kLow) {}
    // Widths scale by 1600 / 1334, about 1.2, and heights by 720 / 768 = 0.9375. One ratio grows
    // and the other shrinks, so a node scaled by the wrong axis lands clearly elsewhere: x 667
    // becomes 800, y 444 becomes 416.25.
    static constexpr float kWide = 1600.0f;
    static constexpr float kLow = 720.0f;
    // A design point or scale on this frame.
    static float X(float x) { return x * kWide / 1334.0f; }
    static float Y(float y) { return y * kLow / 768.0f; }
};

// The nodes of the screen as its layout tables place them, in design units
// scaled to the frame: the strip, the detail panel, the buttons with the
// currency header, and the message box.
TEST_F(SelectHeroOtherFrame, TheLayoutTablesPlaceEveryNode) {
    // Values whose texts differ from the raw numbers, so cutting and rounding show in the labels:
    // attack 123.9 reads "123", defence 17.26 reads "17.3", and its growth 1.04 reads "1.0".
    execute(
        "UPDATE DataHero SET HeroLv = 7, Atk = 123.9, Def = 17.26, Hp = 500.5, Ki = 80.9, Crit = 0, "
        "AtkGrow = 10.9, DefGrow = 1.04, HpGrow = 50, KiGrow = 15, CritGrow = 0.125 WHERE HeroName = 'Hero'");
    SelectHero* h = open(5);
    ASSERT_NE(h, nullptr);
    struct Row {
        const char* name;
        engine::Node* node;
        const char* look;  // picture, or label text
        float x, y, sx, sy;
        int z;
    };
    auto label = [](engine::Label* l) { return l; };
    // The page opens on Hero, who is for sale, so his prices 100 and 1000 are already in their
    // labels although the panel is closed. The box still holds its starting texts here, which
    // differ from those shown once a shortage opens it, and its panel has scale 0 until then.
    const Row rows[] = {
        // the strip
        {"BgSelectHero", h->BgSelectHero, "BgSelectHero.png", 667, 416, 1, 1, 0},
        {"BgTitle", h->BgTitle, "Bgtitle.png", 167, 736, 1, 1, 0},
        {"LbTitle", label(h->LbTitle), "Select Hero", 167, 736, 0.8f, 0.65f, 0},
        {"BgInfo", h->BgInfo, "BgInfo.png", 667, 178, 1, 1, 0},
        {"BgInfoCharacter", h->BgInfoCharacter, "BgInfoCharacter.png", 667, 178, 1.1f, 1.35f, 0},
        {"EffectSelected", h->EffectSelected, "effectSelected.png", 667, 491, 1, 1, 0},
        {"SpSelect", h->SpSelect, "SelectedHero.png", 667, 444, 1, 1, 12},
        {"SpUnlock", h->SpUnlock, "UnlockHero.png", 667, 444, 1, 1, 12},
        {"SpFight", h->SpFight, "FightBt.png", 667, 444, 1, 1, 12},
        {"LbLocked", label(h->LbLocked), "Locked", 667, 444, 1.3f, 1.25f, 12},
        {"IconPriceGem", h->IconPriceGem, "GemBar.png", 732, 486, 0.9f, 0.9f, 11},
        {"IconPriceHonor", h->IconPriceHonor, "StarBar.png", 732, 403, 0.9f, 0.9f, 11},
        {"LbPriceGems", label(h->LbPriceGems), "100", 707, 480, 0.8f, 0.75f, 11},
        {"LbPriceHonors", label(h->LbPriceHonors), "1000", 707, 400, 0.8f, 0.75f, 11},
        // the detail panel
        {"LbLevel", label(h->LbLevel), "Lv.7", 539, 241, 0.65f, 0.5f, 0},
        {"LbGrowUp", label(h->LbGrowUp), "GrowUp", 797, 241, 0.5f, 0.45f, 0},
        {"LbAtkName", label(h->LbAtkName), "ATK", 539, 204, 0.45f, 0.4f, 0},
        {"LbAtk", label(h->LbAtk), "123", 603, 204, 0.5f, 0.45f, 0},
        {"LbAtkGrow", label(h->LbAtkGrow), "10", 797, 204, 0.5f, 0.45f, 0},
        {"LbDefName", label(h->LbDefName), "DEF", 539, 174, 0.45f, 0.4f, 0},
        {"LbDef", label(h->LbDef), "17.3", 603, 174, 0.5f, 0.45f, 0},
        {"LbDefGrow", label(h->LbDefGrow), "1.0", 797, 174, 0.5f, 0.45f, 0},
        {"LbHpName", label(h->LbHpName), "HP", 539, 149, 0.45f, 0.4f, 0},
        {"LbHp", label(h->LbHp), "500", 603, 149, 0.5f, 0.45f, 0},
        {"LbHpGrow", label(h->LbHpGrow), "50", 797, 149, 0.5f, 0.45f, 0},
        {"LbKiName", label(h->LbKiName), "KI", 539, 124, 0.45f, 0.4f, 0},
        {"LbKi", label(h->LbKi), "80", 603, 124, 0.5f, 0.45f, 0},
        {"LbKiGrow", label(h->LbKiGrow), "15", 797, 124, 0.5f, 0.45f, 0},
        {"LbCritName", label(h->LbCritName), "CRIT", 539, 99, 0.45f, 0.4f, 0},
        {"LbCrit", label(h->LbCrit), "0.00", 603, 99, 0.5f, 0.45f, 0},
        {"LbCritGrow", label(h->LbCritGrow), "0.12", 797, 99, 0.5f, 0.45f, 0},
        // the buttons and the header (the menu itself stands at z 10)
        {"BtClose", h->BtClose, "CloseBt.png", 1292, 729, 0.75f, 0.75f, 0},
        {"BtTapLeft", h->BtTapLeft, "TapLeft.png", 57, 424, 1, 1, 0},
        {"BtTapRight", h->BtTapRight, "TapRight.png", 1277, 424, 1, 1, 0},
        {"BtHonorBar", h->Money.HonorBar, "MoneyBar.png", 977, 736, 1, 1, 0},
        {"BtGemBar", h->Money.GemBar, "MoneyBar.png", 1162, 736, 1, 1, 0},
        {"IconHonor", h->Money.IconHonor, "StarBar.png", 1047, 736, 0.75f, 0.75f, 12},
        {"IconGem", h->Money.IconGem, "GemBar.png", 1232, 736, 0.75f, 0.75f, 12},
        {"LbHonors", label(h->LbHonors), "1200", 1027, 734, 0.6f, 0.65f, 12},
        {"LbGems", label(h->LbGems), "10", 1212, 734, 0.6f, 0.65f, 12},
        // the message box, closed
        {"BgBlackMessage", h->Message.Dim, "BgBlack.png", 667, 384, 1, 20, 100},
        {"BgMessage", h->BgMessage, "BgMessage.png", 667, 404, 0, 0, 100},
        {"IconWarning", h->Message.Sign, "Warning.png", 667, 539, 0.65f, 0.65f, 100},
        {"LbMessage1", label(h->LbMessage1), "Not Enough Honors !!!", 667, 444, 0.8f, 0.7f, 100},
        {"LbMessage2", label(h->LbMessage2), "Do You Want Buy More Honors!", 667, 374, 0.8f, 0.7f, 100},
        {"BtOk", h->BtOk, "OkBt.png", 567, 294, 1, 1, 0},
        {"BtCancel", h->BtCancel, "CancelBt.png", 767, 294, 1, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.node, nullptr);
        // The look of a node depends on its type: a sprite gives its picture, a label its text, a
        // button the name of its normal image. The later casts replace the empty text picture()
        // returns for the last two.
        std::string look = picture(r.node);
        if (auto* l = dynamic_cast<engine::Label*>(r.node)) look = l->getString();
        if (auto* b = dynamic_cast<engine::MenuItemImage*>(r.node)) look = b->getNormalImageName();
        EXPECT_EQ(look, r.look);
        EXPECT_NEAR(r.node->getPositionX(), X(r.x), 0.01f);
        EXPECT_NEAR(r.node->getPositionY(), Y(r.y), 0.01f);
        // Scales follow the frame like positions do, each axis by its own ratio. A node with the
        // same design scale on both axes is therefore stretched on this frame.
        EXPECT_NEAR(r.node->getScaleX(), X(r.sx), 1e-4f);
        EXPECT_NEAR(r.node->getScaleY(), Y(r.sy), 1e-4f);
        EXPECT_EQ(r.node->getLocalZOrder(), r.z);
    }
    // The two cost buttons (their scale pulses for ever): gems above, honors
    // below the action place, at opacity 190.
    for (const auto& [button, y] : {std::pair{h->BtGemCost, 484.0f}, std::pair{h->BtHonorCost, 404.0f}}) {
        EXPECT_EQ(button->getNormalImageName(), "CostButton.png");
        EXPECT_NEAR(button->getPositionX(), X(667), 0.01f);
        EXPECT_NEAR(button->getPositionY(), Y(y), 0.01f);
        EXPECT_EQ(button->getOpacity(), 190);
    }
    EXPECT_EQ(h->MenuSelect->getLocalZOrder(), 10);
    EXPECT_EQ(h->MenuMessage->getLocalZOrder(), 110);
    EXPECT_EQ(h->Message.Dim->getOpacity(), 60);
    for (engine::Node* hidden : {static_cast<engine::Node*>(h->Message.Dim), static_cast<engine::Node*>(h->BgMessage),
                                 static_cast<engine::Node*>(h->Message.Sign), static_cast<engine::Node*>(h->LbMessage1),
                                 static_cast<engine::Node*>(h->BtOk), static_cast<engine::Node*>(h->BtCancel)})
        EXPECT_FALSE(hidden->isVisible());
    // Fonts and anchors of the labels.
    const struct {
        engine::Label* label;
        const char* font;
        // The horizontal anchor tells which end stays in place: 0 the left, 1 the right, 0.5 the
        // middle. Prices, growth values and the money labels are held at the right, so longer
        // numbers grow to the left, away from the sign beside them.
        float anchorX;
    } fonts[] = {{h->LbTitle, "fonts/GoldFont.fnt", 0.5f},   {h->LbLocked, "fonts/GrayFont.fnt", 0.5f},
                 {h->LbPriceGems, "fonts/GreenFont.fnt", 1}, {h->LbPriceHonors, "fonts/GoldFont.fnt", 1},
                 {h->LbLevel, "fonts/GoldFont.fnt", 0},      {h->LbGrowUp, "fonts/WhiteFont.fnt", 1},
                 {h->LbAtkName, "fonts/WhiteFont.fnt", 0},   {h->LbAtk, "fonts/GoldFont.fnt", 0},
                 {h->LbAtkGrow, "fonts/GreenFont.fnt", 1},   {h->LbCritGrow, "fonts/GreenFont.fnt", 1},
                 {h->LbHonors, "fonts/GoldFont.fnt", 1},     {h->LbGems, "fonts/GreenFont.fnt", 1},
                 {h->LbMessage1, "fonts/GoldFont.fnt", 0.5f}};
    for (const auto& f : fonts) {
        SCOPED_TRACE(f.label->getString());
        EXPECT_EQ(f.label->getBMFontFilePath(), f.font);
        EXPECT_FLOAT_EQ(f.label->getAnchorPoint().x, f.anchorX);
        EXPECT_FLOAT_EQ(f.label->getAnchorPoint().y, 0.5f);
    }
    // The five card frames and portraits, 230 apart.
    const float cardX[] = {207, 437, 667, 897, 1127};
    const std::vector<engine::Node*> frames =
        findAll([](const engine::Node* n) { return picture(const_cast<engine::Node*>(n)) == "effectSelect.png"; });
    // The size must be right before the loop reads five entries. The frames are expected in the
    // order from left to right.
    ASSERT_EQ(frames.size(), 5u);
    for (size_t k = 0; k < 5; ++k) {
        EXPECT_NEAR(frames[k]->getPositionX(), X(cardX[k]), 0.01f);
        EXPECT_NEAR(frames[k]->getPositionY(), Y(421), 0.01f);
        EXPECT_NEAR(h->HeroSprites[k]->getPositionX(), X(cardX[k]), 0.01f);
        EXPECT_NEAR(h->HeroSprites[k]->getPositionY(), Y(468), 0.01f);
    }

    // What the tables mean together, whatever the frame:
    // the cards stand evenly 230 design units apart, around the middle one;
    for (size_t k = 1; k < 5; ++k)
        EXPECT_NEAR(frames[k]->getPositionX() - frames[k - 1]->getPositionX(), X(230), 0.01f);
    // 667 is half of 1334, so the middle card stands at half of any frame width, here at 800.
    EXPECT_NEAR(frames[2]->getPositionX(), kWide / 2, 0.5f);
    // each stat row reads name, value, growth from left to right on one
    // line, the rows going down in the order ATK, DEF, HP, KI, CRIT;
    const engine::Label* const statRows[][3] = {{h->LbAtkName, h->LbAtk, h->LbAtkGrow},
                                                {h->LbDefName, h->LbDef, h->LbDefGrow},
                                                {h->LbHpName, h->LbHp, h->LbHpGrow},
                                                {h->LbKiName, h->LbKi, h->LbKiGrow},
                                                {h->LbCritName, h->LbCrit, h->LbCritGrow}};
    for (size_t k = 0; k < 5; ++k) {
        SCOPED_TRACE(statRows[k][0]->getString());
        EXPECT_LT(statRows[k][0]->getPositionX(), statRows[k][1]->getPositionX());
        EXPECT_LT(statRows[k][1]->getPositionX(), statRows[k][2]->getPositionX());
        EXPECT_EQ(statRows[k][0]->getPositionY(), statRows[k][1]->getPositionY());
        EXPECT_EQ(statRows[k][1]->getPositionY(), statRows[k][2]->getPositionY());
        EXPECT_EQ(statRows[k][0]->getPositionX(), h->LbLevel->getPositionX()) << "one column under the level";
        if (k > 0) {
            EXPECT_LT(statRows[k][0]->getPositionY(), statRows[k - 1][0]->getPositionY());
        }
    }
    // the page's actions and the lock share one place over the middle card;
    for (const engine::Node* action :
         {static_cast<const engine::Node*>(h->SpUnlock), static_cast<const engine::Node*>(h->SpFight),
          static_cast<const engine::Node*>(h->LbLocked), static_cast<const engine::Node*>(h->BtSelect)})
        EXPECT_EQ(action->getPosition(), h->SpSelect->getPosition());
    EXPECT_EQ(h->SpSelect->getPositionX(), frames[2]->getPositionX());
    // each price ends left of its currency sign, at about its height;
    EXPECT_LT(h->LbPriceGems->getPositionX(), h->IconPriceGem->getPositionX());
    EXPECT_LT(h->LbPriceHonors->getPositionX(), h->IconPriceHonor->getPositionX());
    EXPECT_NEAR(h->LbPriceGems->getPositionY(), h->IconPriceGem->getPositionY(), Y(10));
    EXPECT_NEAR(h->LbPriceHonors->getPositionY(), h->IconPriceHonor->getPositionY(), Y(10));
    // and the box reads top down: sign, first line, second line, then Ok and
    // Cancel side by side, evenly around the panel's middle.
    EXPECT_GT(h->Message.Sign->getPositionY(), h->LbMessage1->getPositionY());
    EXPECT_GT(h->LbMessage1->getPositionY(), h->LbMessage2->getPositionY());
    EXPECT_GT(h->LbMessage2->getPositionY(), h->BtOk->getPositionY());
    EXPECT_EQ(h->BtOk->getPositionY(), h->BtCancel->getPositionY());
    EXPECT_NEAR((h->BtOk->getPositionX() + h->BtCancel->getPositionX()) / 2, h->BgMessage->getPositionX(), 0.01f);
    // The glow fades to 0 in 0.7 s and back to 255 in 0.1 s, for ever.
    const float start = 1.0f / 60.0f;  // open() stepped one frame
    // Half of the 0.7 s fade gives 127.5, about 128. Another 0.4 s reaches 0.75 s, which is
    // halfway through the 0.1 s rise and gives 128 again, and 0.05 s later the glow is back at
    // 255. The tolerance is wider there because one frame changes the fast rise by more.
    advance(0.35f - start);
    EXPECT_NEAR(h->EffectSelected->getOpacity(), 128, 3);
    advance(0.4f);
    EXPECT_NEAR(h->EffectSelected->getOpacity(), 128, 6);
    advance(0.05f);
    EXPECT_NEAR(h->EffectSelected->getOpacity(), 255, 6);
}

// The tutorial overlay at and around its step thresholds, and the banner and
// gift-label rules of the screen: a banner only with ads on, no banner
// showing, tutorial value 0 and at most 40 ad clicks; the gift label with
// ads on, a banner loaded and at most 40 clicks, whatever the tutorial.
TEST_F(SelectHeroScene, TheOverlayTheBannerAndTheGiftLabelFollowTheirThresholds) {
    struct Case {
        int mode, step, clickAdv;
        bool overlay, banner, giftLabel;
    };
    // Steps 10 and 11 lie on both sides of the point where the overlay returns, and 40 and 41
    // clicks on both sides of the ad limit. Step 10 has no overlay and yet no banner, since the
    // banner asks for step 0. The last row shows that the click limit hides the label but leaves
    // the overlay alone.
    const Case cases[] = {
        {1, 0, 0, false, true, true},    {1, 1, 0, true, false, true},   {1, 5, 0, true, false, true},
        {1, 10, 0, false, false, true},  {0, 10, 0, false, false, true}, {0, 11, 0, true, false, true},
        {5, 3, 0, false, false, true},   {0, 12, 0, true, false, true},  {6, 0, 40, false, true, true},
        {6, 0, 41, false, false, false}, {1, 3, 41, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << c.mode << " step " << c.step << " clicks " << c.clickAdv);
        // A new recorder for each round, so a banner request made by an earlier round cannot be
        // found in its calls. It must stand before the screen opens, which is when the request is
        // made.
        RecordingAdHost host;
        host.trueQueries.insert("IsLoadedBanner");
        settings().setBoolForKey(kUserShowAd, true);
        settings().setBoolForKey(kUserLbClickAd, true);
        settings().setIntegerForKey(kUserClickAdv, c.clickAdv);
        SelectHero* hero = open(c.mode, c.step);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->BgBlackTut != nullptr, c.overlay);
        EXPECT_EQ(hero->BtClose->isEnabled(), !c.overlay) << "the overlay takes the screen";
        const bool loaded =
            std::find(host.calls.begin(), host.calls.end(), std::string("loadBannerBot")) != host.calls.end();
        EXPECT_EQ(loaded, c.banner);
        EXPECT_EQ(hero->LbClickAd != nullptr, c.giftLabel);
    }
}

// The back key and the close button leave for the main menu; a boss mode
// (above 8) is stored as 0 first, every other mode stays as it was.
TEST_F(SelectHeroScene, LeavingForTheMainMenuClearsOnlyABossMode) {
    // 8 and 9 are the two sides of the limit: the team mode stays stored, the first boss mode is
    // set to 0.
    for (const int mode : {0, 1, 7, 8, 9, 14}) {
        for (const bool backKey : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << (backKey ? " back key" : " close"));
            SelectHero* hero = open(mode);
            ASSERT_NE(hero, nullptr);
            if (backKey) {
                pressBack();
                step();
            } else {
                tap(hero->BtClose);
            }
            EXPECT_TRUE(runningIs<Home>());
            EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), mode > 8 ? 0 : mode);
        }
    }
}

// A boss mode whose end the settings refuse keeps the screen with the
// notice; until its Ok the back key waits, as Close does, even once the
// store takes writes again; answered, the next press goes home and ends it.
TEST_F(SelectHeroScene, TheBackKeyWaitsForTheNoticeOfARefusedWayOut) {
    // Both ways out are refused once, as they must end in the same notice. Mode 11 is a boss mode,
    // so leaving needs a write; in a mode up to 8 there would be nothing to refuse.
    for (const bool firstByBackKey : {true, false}) {
        SCOPED_TRACE(firstByBackKey ? "refused by the back key" : "refused by Close");
        SelectHero* hero = open(11);
        ASSERT_NE(hero, nullptr);
        {
            engine::test::FailingStore full(engine::test::FailingStore::Files::Settings);
            if (firstByBackKey) {
                pressBack();
                step();
            } else {
                tap(hero->BtClose);
            }
        }
        ASSERT_TRUE(runningIs<SelectHero>());
        // The first press comes while the box is still growing, the second after it has opened. By
        // then the settings accept writes again, so only the notice that waits for an answer keeps
        // the screen.
        for (const float wait : {0.0f, 0.4f}) {
            advance(wait);
            pressBack();
            step();
            ASSERT_TRUE(runningIs<SelectHero>()) << "the back key left past the notice at " << wait;
        }
        ExpectNotSavedBox(hero->Message);
        EXPECT_FALSE(Live(hero->Message.Cancel)) << "the notice answers with Ok alone";
        ASSERT_TRUE(tap(hero->Message.Ok));
        advance(0.2f);
        pressBack();
        step();
        EXPECT_TRUE(runningIs<Home>());
        // The second attempt stores the 0 that was refused before, so the main menu does not find
        // an unfinished boss fight.
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0);
    }
}

// The doors to the shop: the gem plate opens tab 1, the honors plate tab 2,
// and the box's Ok the tab of the currency that was short.
TEST_F(SelectHeroScene, EachDoorOpensTheShopOnItsTab) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 9");  // Drasko's gate
    settings().setIntegerForKey(kUserGems, 0);
    settings().setIntegerForKey(kUserHonors, 0);
    struct Case {
        const char* door;
        std::function<void(SelectHero&)> act;
        int tab;
    };
    // Tab 1 sells gems and tab 2 honors. Both amounts are 0, so either price button opens its
    // shortage box, and the wait lets the box show its Ok before the tap.
    const Case cases[] = {
        {"gem plate", [this](SelectHero& h) { tap(h.Money.GemBar); }, 1},
        {"honors plate", [this](SelectHero& h) { tap(h.Money.HonorBar); }, 2},
        {"Ok after too few gems",
         [this](SelectHero& h) {
             tap(h.BtUnlock);
             tap(h.BtGemCost);
             advance(0.35f);
             tap(h.BtOk);
         },
         1},
        {"Ok after too few honors",
         [this](SelectHero& h) {
             tap(h.BtUnlock);
             tap(h.BtHonorCost);
             advance(0.35f);
             tap(h.BtOk);
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        SelectHero* hero = open(5);
        ASSERT_NE(hero, nullptr);
        c.act(*hero);
        ASSERT_NO_FATAL_FAILURE(expectShopOn(c.tab));
    }
}

// Each box is what its own cause makes it, whichever box came before it:
// its two lines, Ok beside Cancel, and Ok leading to the shop's tab of the
// currency that is short (gems: tab 1, honors: tab 2), after the other
// shortage or after the not-saved notice.
TEST_F(SelectHeroScene, EachBoxIsItsOwnCauseAfterAnyOtherBox) {
    enum class Box { GemShortage, HonorShortage, NotSaved };
    struct Row {
        const char* RowName;
        // The box that comes first can leave its texts, its button places or its target behind;
        // the second one is the box under test.
        Box first, second;
        int tab;  // where the second box's Ok leads
    };
    const Row rows[] = {
        {"too few honors after too few gems", Box::GemShortage, Box::HonorShortage, 2},
        {"too few gems after too few honors", Box::HonorShortage, Box::GemShortage, 1},
        {"too few gems after the not-saved notice", Box::NotSaved, Box::GemShortage, 1},
        {"too few honors after the not-saved notice", Box::NotSaved, Box::HonorShortage, 2},
    };
    const auto openBox = [this](SelectHero* h, Box box) {
        // After the first box is closed the price panel is still open and there is no Unlock to
        // tap, so this part runs for the first box only.
        if (shown(h->BtUnlock)) {
            ASSERT_TRUE(tap(h->BtUnlock));
            advance(0.3f);
        }
        // The notice needs a purchase that gets as far as the database, so the player can afford
        // the 100 gems. For a shortage both amounts are 0.
        settings().setIntegerForKey(kUserGems, box == Box::NotSaved ? 500 : 0);
        settings().setIntegerForKey(kUserHonors, 0);
        if (box == Box::NotSaved) {
            engine::test::FailingStore full(engine::test::FailingStore::Files::GameDatabase);
            ASSERT_TRUE(tap(h->BtGemCost));
        } else {
            ASSERT_TRUE(tap(box == Box::GemShortage ? h->BtGemCost : h->BtHonorCost));
        }
        advance(0.35f);
        ASSERT_TRUE(shown(h->BtOk));
    };
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 9");  // Drasko's gate
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        settings().setIntegerForKey(kUserGems, 0);
        settings().setIntegerForKey(kUserHonors, 0);
        SelectHero* hero = open(5);
        ASSERT_NE(hero, nullptr);
        advance(0.5f);
        openBox(hero, row.first);
        // A shortage box is closed with Cancel, because its Ok would leave for the shop. The
        // notice offers Ok alone.
        ASSERT_TRUE(tap(row.first == Box::NotSaved ? hero->BtOk : hero->BtCancel));
        advance(0.2f);
        ASSERT_FALSE(hero->BgMessage->isVisible());
        openBox(hero, row.second);
        const bool gems = row.second == Box::GemShortage;
        EXPECT_EQ(hero->LbMessage1->getString(), gems ? "Not Enough Gems !!!" : "Not Enough Honor !!!");
        EXPECT_EQ(hero->LbMessage2->getString(), gems ? "Buy More Gems ?" : "Buy More Honor?");
        // After the notice, which has a single button, Ok must stand in its own place again, left
        // of Cancel at 767.
        EXPECT_EQ(hero->BtOk->getPosition(), engine::Vec2(567, 294));
        EXPECT_TRUE(shown(hero->BtCancel));
        ASSERT_TRUE(tap(hero->BtOk));
        ASSERT_NO_FATAL_FAILURE(expectShopOn(row.tab));
    }
}

// The custom hero's outfit over his card: trousers, then the shirt over
// them, then the hair over the shirt, all over the cards.
TEST_F(SelectHeroScene, TheOutfitIsDrawnTrousersShirtThenHairOverTheCards) {
    execute("UPDATE DataEditHero SET Hair = 'TocVX', Shirt = 'AoVX', Pant = 'QuanVX' WHERE ID = 1");
    SelectHero* h = open(5);
    ASSERT_NE(h, nullptr);
    // Listed from back to front: the last card is the reference for all cards, and each piece of
    // the outfit must be drawn after the one before it.
    ExpectDrawnBackToFront(
        {{"the last card", h->HeroSprites[4]}, {"trousers", h->SpPant}, {"shirt", h->SpShirt}, {"hair", h->SpHair}});
}

// The timelines: the message box grows in 0.3 s and shows its contents only
// then (a tap on Ok meanwhile does nothing), shrinks in 0.15 s; the unlock
// lesson dims to 200 in 0.4 s, opens the hint bar in 0.2 s, then types its
// hint in 1.5 s while the hand fades in over 1.2 s and pulses 1.3 - 1.5.
TEST_F(SelectHeroScene, TheBoxAndTheLessonKeepTheirTimelines) {
    SelectHero* h = open(5);
    ASSERT_NE(h, nullptr);
    settings().setIntegerForKey(kUserGems, 0);
    tap(h->BtUnlock);
    tap(h->BtGemCost);  // opens the box, one frame in
    struct Instant {
        float at;  // seconds after the tap
        float panelScaleX;
        bool contents;
    };
    // The panel grows evenly to a scale of 1.1 in 0.3 s: at 0.15 s it has 0.55, at 0.28 s about
    // 1.03. At 0.32 s it is complete and the contents appear.
    const Instant growth[] = {{0.15f, 0.55f, false}, {0.28f, 1.03f, false}, {0.32f, 1.1f, true}};
    float now = 1.0f / 60.0f;
    for (const Instant& i : growth) {
        SCOPED_TRACE(i.at);
        advance(i.at - now);
        now = i.at;
        EXPECT_NEAR(h->BgMessage->getScaleX(), i.panelScaleX, 0.04f);
        EXPECT_TRUE(h->Message.Dim->isVisible());
        EXPECT_EQ(h->BtOk->isVisible(), i.contents);
        EXPECT_EQ(h->LbMessage1->isVisible(), i.contents);
        if (!i.contents) {
            touchNode(h->BtOk);
            step();
            // The touch on Ok costs one more frame, which has to be counted or the next instant
            // would be measured too late.
            now += 1.0f / 60.0f;
            EXPECT_TRUE(runningIs<SelectHero>()) << "Ok is not there yet";
        }
    }
    EXPECT_FALSE(h->BtClose->isEnabled()) << "the box takes the screen";
    tap(h->BtCancel);
    EXPECT_FALSE(h->BtOk->isVisible()) << "closing hides the contents at once";
    // 0.07 s is about half of the 0.15 s the panel takes to shrink, so it is still visible. With
    // the next 0.1 s the time is over, and the panel and the dim go together.
    advance(0.07f);
    EXPECT_TRUE(h->BgMessage->isVisible());
    advance(0.1f);
    EXPECT_FALSE(h->BgMessage->isVisible());
    EXPECT_FALSE(h->Message.Dim->isVisible());
    EXPECT_TRUE(h->BtClose->isEnabled());

    SelectHero* lesson = open(1, 3);
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(lesson->Tutorial.IsBuilt());
    TutorialHand& t = lesson->Tutorial;
    now = 0;  // actions begun while the screen is built run from its first frame
    auto at = [&](float seconds) {
        advance(seconds - now);
        now = seconds;
    };
    // Half of the 0.4 s dim gives 100 of 200. At 0.5 s the bar is halfway through its 0.2 s, 0.7
    // of 1.4, and just after 0.6 s the hint starts and the unlock button is handed over.
    at(0.2f);
    EXPECT_NEAR(t.Dim->getOpacity(), 100, 6);
    EXPECT_FLOAT_EQ(t.Bar->getScaleY(), 0) << "the bar opens after the dim";
    at(0.5f);
    EXPECT_EQ(t.Dim->getOpacity(), 200);
    EXPECT_NEAR(t.Bar->getScaleY(), 0.7f, 0.1f);
    EXPECT_FALSE(t.Hint->isVisible());
    EXPECT_FALSE(lesson->BtUnlock->isEnabled());
    at(0.62f);
    EXPECT_NEAR(t.Bar->getScaleY(), 1.4f, 0.01f);
    EXPECT_TRUE(t.Hint->isVisible());
    EXPECT_TRUE(lesson->BtUnlock->isEnabled()) << "the lesson hands the unlock button over";
    EXPECT_FALSE(lesson->BtClose->isEnabled());
    at(1.35f);
    // 0.75 s into the 1.5 s of typing about half of the 26 characters are visible. The limits are
    // loose, since the exact number depends on the frame.
    const size_t half = t.Hint->getDisplayedString().size();
    EXPECT_GT(half, 5u);
    EXPECT_LT(half, std::string("Click Here Unlock New Hero").size());
    // The typing ends at 0.6 + 1.5 = 2.1 s and the hand is fully visible from 0.6 + 1.2 = 1.8 s
    // on, so 2.2 s is past both.
    at(2.2f);
    EXPECT_EQ(t.Hint->getDisplayedString(), "Click Here Unlock New Hero");
    EXPECT_EQ(t.Hand->getOpacity(), 255);
    // Starting values outside the range of the pulse, so the first frame replaces them. One second
    // of frames is sampled, and the tolerance allows for a turning point that falls between two
    // frames.
    float smallest = 10, largest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        step();
        smallest = std::min(smallest, t.Hand->getScaleX());
        largest = std::max(largest, t.Hand->getScaleX());
    }
    EXPECT_NEAR(smallest, 1.3f, 0.03f);
    EXPECT_NEAR(largest, 1.5f, 0.03f);
}

// Paging along the strip: which cards show at each place of the list, the
// arrows at the ends, and the custom hero's outfit over the card of list
// position 0 (11.2 right of it, at y 418.5) while that card is on screen.
TEST_F(SelectHeroScene, PagingMovesTheStripTheArrowsAndTheOutfit) {
    // With every hero owned the list holds all 12 in table order, and no lock or gate changes the
    // pictures while paging.
    execute("UPDATE DataHero SET Unlock = 'No'");
    SelectHero* h = open(5);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->SortedHeroes.size(), 12u);
    ASSERT_NE(h->SpPant, nullptr) << "the first outfit row wears trousers";
    const float cardX[] = {207, 437, 667, 897, 1127};
    for (int index = 0; index < 12; ++index) {
        SCOPED_TRACE(index);
        ASSERT_EQ(h->IndexHero, index);
        for (int card = 0; card < 5; ++card) {
            // The card in the middle, number 2, shows the current hero. At index 0 the cards 0 and
            // 1 would show -2 and -1 and stay hidden; at index 11 the same happens to cards 3 and
            // 4 with 12 and 13.
            const int shows = index - 2 + card;
            const bool inList = shows >= 0 && shows < 12;
            EXPECT_EQ(h->HeroSprites[static_cast<size_t>(card)]->isVisible(), inList) << "card " << card;
            if (inList) {
                EXPECT_EQ(picture(h->HeroSprites[static_cast<size_t>(card)]),
                          h->ImageHero(h->SortedHeroes[static_cast<size_t>(shows)].HeroName));
            }
        }
        EXPECT_EQ(h->BtTapLeft->isVisible(), index > 0);
        EXPECT_EQ(h->BtTapRight->isVisible(), index < 11);
        EXPECT_EQ(h->SpPant->isVisible(), index <= 2);
        if (index <= 2) {
            // List position 0 moves one card to the left with each page: index 0 puts the outfit
            // at 667 + 11.2 = 678.2, index 1 at 448.2, index 2 at 218.2. From index 3 on its card
            // has left the strip and the outfit is hidden.
            EXPECT_FLOAT_EQ(h->SpPant->getPositionX(), cardX[2 - index] + 11.2f);
            EXPECT_FLOAT_EQ(h->SpPant->getPositionY(), 418.5f);
        }
        EXPECT_EQ(h->LbLevel->getString(), "Lv." + std::to_string(h->SortedHeroes[static_cast<size_t>(index)].HeroLv));
        // No tap on the last page, where the right arrow is hidden. The loop therefore ends at
        // index 11, and the tap after it goes back to 10.
        if (index < 11) tap(h->BtTapRight);
    }
    tap(h->BtTapLeft);
    EXPECT_EQ(h->IndexHero, 10);
    EXPECT_TRUE(h->BtTapRight->isVisible()) << "each arrow shows both again";
}

}  // namespace
