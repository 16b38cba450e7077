/*
 * Drives the outfit screen with taps and the back key, then compares what it shows, plays and
 * stores. The tests open the screen through one fixture, whose helpers turn the preview and a
 * database row into short strings, so that both sides of a change can be checked with plain
 * equality. The starting state is set with SQL and settings before open(), as the screen is
 * expected to start from what is stored. Failed writes come from SQL triggers that abort an update
 * or, in the parameterised suite near the end, from a store that refuses to write. Loops over
 * cases put back what an earlier round may have changed, so the order of reset, open and tap
 * matters.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/Audio.h"

#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "heroes/EditHero.h"
#include "home/Home.h"
#include "shop/ShopScene.h"
#include "support/FailingStore.h"
#include "support/RefusedWrites.h"
#include "tests/heroes/ScreenChecks.h"
#include "tests/maps/MapSceneTest.h"
#include "tests/shop/QueryOne.h"

namespace {

// The customisation screen on a new game's "db.db": hair pieces 1 (owned),
// 2..11; the base form wears the trousers "QuanVX" only.
class EditHeroScene : public MapSceneTest {
  protected:
    // Hides the base class's template of the same name, so a test writes open() without naming the
    // scene. To open another scene from this fixture, the base has to be named in the call.
    EditHero* open() { return MapSceneTest::open<EditHero>(); }
    static std::string query(const std::string& sql) { return QueryOne(sql); }
    // Joins the three slots in the database into one string, so the base form of a new game reads
    // "No|No|QuanVX". "No" is the stored text for a bare slot, and an ID without a row is expected
    // to read "(none)".
    std::string row(int id) {
        return query("select Hair || '|' || Shirt || '|' || Pant from DataEditHero where ID = " + std::to_string(id));
    }
    // The preview's layers, hair, shirt, trousers: the frame shown or "-".
    static std::string preview(const EditHero* hero) {
        std::string text;
        // The list fixes the order of the fields. A hidden layer still adds "-", so a field keeps
        // its place: trousers alone read "-|-|QuanVX_luyenluc_00.png".
        for (engine::Sprite* layer : {hero->PreviewHair, hero->PreviewShirt, hero->PreviewPant}) {
            if (!text.empty()) text += "|";
            text += layer->isVisible() ? picture(layer) : "-";
        }
        return text;
    }
    static int shownBoxes(const EditHero* hero) {
        int count = 0;
        // Adds one for a box that is shown, so a full page gives 6 and an empty type gives 0.
        for (engine::MenuItemImage* box : hero->ListItemBox) count += shown(box);
        return count;
    }
};

TEST_F(EditHeroScene, ANewPlayerSeesTheFirstHairPageAndTheBaseForm) {
    EditHero* hero = open();
    // ASSERT ends the test here, before a null screen would be dereferenced by the checks below.
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsHair);
    EXPECT_TRUE(hero->IsForm);
    // Pages count from 0 and PageCount is the index of the last one. Eleven hair pieces in boxes
    // of six fill pages 0 and 1, so the value is 1 and not 2.
    EXPECT_EQ(hero->PageCount, 1);
    EXPECT_EQ(shownBoxes(hero), 6);
    EXPECT_TRUE(shown(hero->BtTapRight));
    EXPECT_FALSE(hero->BtTapLeft->isVisible());
    // The button of the tab in use and that of the chosen form are hidden; the form's mark is
    // shown instead. A test therefore can't tap the tab or form it is already on.
    EXPECT_FALSE(hero->BtHair->isVisible());
    EXPECT_FALSE(hero->BtForm->isVisible());
    EXPECT_TRUE(hero->FormClickMark->isVisible());
    EXPECT_EQ(preview(hero), "-|-|QuanVX_luyenluc_00.png");
    EXPECT_EQ(hero->ListNameLabel[0]->getString(), "Red God");
    EXPECT_FALSE(hero->ListLockBox[0]->isVisible()) << "owned";
    EXPECT_EQ(picture(hero->ListItemImage[0]), "TocGodDo_luyenluc_00.png");
    EXPECT_TRUE(hero->ListLockBox[4]->isVisible());
    // The two prices checked lie on either side of the currency limit: 80 is asked in gems, with
    // the green font and gem icon, and 500 in honors.
    EXPECT_EQ(hero->ListPriceLabel[4]->getString(), "80");
    EXPECT_EQ(hero->ListPriceLabel[4]->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_EQ(picture(hero->ListCurrencyIcon[4]), "GemBar.png");
    EXPECT_EQ(hero->ListPriceLabel[2]->getString(), "500");
    EXPECT_EQ(picture(hero->ListCurrencyIcon[2]), "StarBar.png");
    // With no box tapped yet there is no piece to act on, so none of the three actions is offered.
    for (engine::MenuItemImage* button : {hero->BtUnlock, hero->BtEquip, hero->BtDrop}) {
        EXPECT_FALSE(button->isVisible());
    }
}

TEST_F(EditHeroScene, CataloguePagesPerType) {
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->BtTapRight));
    EXPECT_EQ(hero->PageIndex, 1);
    // Six of the eleven hair pieces are on the first page, which leaves 5 for this one.
    EXPECT_EQ(shownBoxes(hero), 5);
    EXPECT_TRUE(shown(hero->BtTapLeft));
    EXPECT_FALSE(hero->BtTapRight->isVisible());
    ASSERT_TRUE(tap(hero->BtShirt));
    EXPECT_EQ(hero->PageIndex, 0) << "a tab starts on its first page";
    EXPECT_EQ(shownBoxes(hero), 6);
    EXPECT_EQ(hero->ListNameLabel[0]->getString(), "Kethari Shirt");
    ASSERT_TRUE(tap(hero->BtTapRight));
    // The counts follow the catalogue of a new game: 6 + 4 makes ten shirts, and the 2 below after
    // a full page makes eight trousers. Adding a piece to the catalogue changes these numbers.
    EXPECT_EQ(shownBoxes(hero), 4);
    ASSERT_TRUE(tap(hero->BtPant));
    ASSERT_TRUE(tap(hero->BtTapRight));
    EXPECT_EQ(shownBoxes(hero), 2);

    // A type without pieces: an empty page, no arrows, the tabs and close still work.
    execute("DELETE FROM DataEditItem WHERE EditType = 'Pant'");
    // A new screen is opened after the delete, so the check doesn't depend on the old screen
    // noticing a change to the table.
    EditHero* empty = open();
    ASSERT_TRUE(tap(empty->BtPant));
    // The last page index of an empty type is -1, one below the only page of a short type. Code
    // that loops or turns pages by PageCount has to cope with it.
    EXPECT_EQ(empty->PageCount, -1);
    EXPECT_EQ(shownBoxes(empty), 0);
    EXPECT_FALSE(empty->BtTapLeft->isVisible());
    EXPECT_FALSE(empty->BtTapRight->isVisible());
    EXPECT_TRUE(tap(empty->BtHair));
    EXPECT_EQ(shownBoxes(empty), 6);
}

TEST_F(EditHeroScene, AnOwnedPieceIsTriedOnAndEachFormShowsItsOwnRow) {
    // Row 1 belongs to the base form and rows 2 to 4 to the other three, in button order. Columns
    // left out of an update keep the value of a new game, which is why the second form is still
    // expected in "QuanVX".
    execute("UPDATE DataEditHero SET Hair = 'TocTvS2', Shirt = 'AoVX' WHERE ID = 2");
    execute("UPDATE DataEditHero SET Shirt = 'AoSuper', Pant = 'No' WHERE ID = 3");
    execute("UPDATE DataEditHero SET Hair = 'No', Shirt = 'No', Pant = 'No' WHERE ID = 4");
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->ListItemBox[0]));
    EXPECT_TRUE(shown(hero->BtEquip));
    // The tap puts the hair on the preview only. The stored row stays as it was, which the last
    // entry of the table below brings out.
    EXPECT_EQ(preview(hero), "TocGodDo_luyenluc_00.png|-|QuanVX_luyenluc_00.png");
    EXPECT_TRUE(hero->SelectBox->isVisible());
    // A locked piece is never tried on.
    ASSERT_TRUE(tap(hero->ListItemBox[1]));
    EXPECT_TRUE(shown(hero->BtUnlock));
    EXPECT_EQ(hero->SelectedPrice, 800);
    // The preview still holds the owned hair from the tap before: choosing a locked piece neither
    // shows it nor takes off the one being tried on.
    EXPECT_EQ(preview(hero), "TocGodDo_luyenluc_00.png|-|QuanVX_luyenluc_00.png");

    // The base form comes last for two reasons. Its button is hidden while it is the chosen form,
    // so another has to be chosen first; and coming back to it shows that the hair tried on
    // earlier is gone, because the preview is rebuilt from the form's row.
    const std::pair<engine::MenuItemImage * EditHero::*, const char*> forms[] = {
        {&EditHero::BtVyx1, "TocTvS2_luyenluc_00.png|AoVX_luyenluc_00.png|QuanVX_luyenluc_00.png"},
        {&EditHero::BtVyx2, "-|AoSuper_luyenluc_00.png|-"},
        {&EditHero::BtVyx3, "-|-|-"},
        {&EditHero::BtForm, "-|-|QuanVX_luyenluc_00.png"},
    };
    for (const auto& [button, expected] : forms) {
        ASSERT_TRUE(tap(hero->*button));
        EXPECT_EQ(preview(hero), expected);
        // The chosen form's button gives way to its mark.
        EXPECT_FALSE((hero->*button)->isVisible());
        // The locked piece in box 1 was still selected before the first switch. Changing the form
        // withdraws its Unlock button.
        EXPECT_FALSE(hero->BtUnlock->isVisible());
    }
}

// A hurried player: a door and a purchase or a wear tapped in one frame. The
// door wins and the write is not heard, so the screen opened next shows the
// currency and the outfit that are stored.
TEST_F(EditHeroScene, ADoorAndAWriteInOneFrameStoreNothing) {
    // The door is a function because one case touches a button and the other presses a key. The
    // write is a member pointer, since the screen it belongs to is opened anew in each round.
    struct Case {
        const char* what;
        int box;
        std::function<void(EditHero&)> door;
        engine::MenuItemImage* EditHero::*write;
        std::function<bool()> leftFor;
    };
    const Case cases[] = {
        {"Close, then Unlock", 4, [this](EditHero& h) { touchNode(h.BtClose); }, &EditHero::BtUnlock,
         [this] { return screen<Home>() != nullptr; }},
        {"the back key, then Equip", 0, [this](EditHero&) { pressBack(); }, &EditHero::BtEquip,
         [this] { return screen<Home>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 100 gems cover the 80 asked for box 4, so a purchase that doesn't happen can't be put
        // down to a shortage.
        settings().setIntegerForKey(kUserGems, 100);
        EditHero* hero = open();
        ASSERT_NE(hero, nullptr);
        ASSERT_TRUE(tap(hero->ListItemBox[static_cast<size_t>(c.box)]));
        // The write has to be on offer before the door is used; otherwise the touch below would
        // prove nothing.
        ASSERT_TRUE(shown(hero->*c.write));
        // Door and write are both touched before the single step(), which puts them in the same
        // frame with the door first. Using tap() for either would not show that.
        c.door(*hero);
        touchNode(hero->*c.write);
        step();
        EXPECT_TRUE(c.leftFor());
        // A purchase that was heard would leave 20 gems and "No" in EditUnlock; a wear that was
        // heard would put "TocGodDo" in row 1. Both are checked in both rounds.
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 100);
        EXPECT_EQ(query("select EditUnlock from DataEditItem where EditName = 'TocTvS4'"), "Yes");
        EXPECT_EQ(row(1), "No|No|QuanVX");
    }
}

// Each handler's own sound: the click for a box, the click and then
// "Collect.mp3" for a piece bought or "Warning.mp3" for a shortage,
// "Select.mp3" alone for a piece worn, "Back.mp3" for Close; nothing with the
// music off.
TEST_F(EditHeroScene, EachTapPlaysItsOwnSound) {
    struct Case {
        const char* what;
        bool music;
        int gems;
        int box;  // the box tapped first, -1 none
        engine::MenuItemImage* EditHero::*button;
        std::vector<std::string> effects;
    };
    const Case cases[] = {
        {"Close", true, 100, -1, &EditHero::BtClose, {"Back.mp3"}},
        {"a piece bought", true, 100, 4, &EditHero::BtUnlock, {"BtClick.mp3", "Collect.mp3"}},
        {"a piece too dear", true, 10, 4, &EditHero::BtUnlock, {"BtClick.mp3", "Warning.mp3"}},
        {"a piece worn", true, 100, 0, &EditHero::BtEquip, {"Select.mp3"}},
        {"a piece bought, music off", false, 100, 4, &EditHero::BtUnlock, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier round may have bought this hair or changed row 1, and then Unlock or Equip
        // would not be offered. Both tables are put back before the screen is opened.
        execute("UPDATE DataEditItem SET EditUnlock = 'Yes' WHERE EditName = 'TocTvS4'");
        execute("UPDATE DataEditHero SET Hair = 'No', Shirt = 'No', Pant = 'QuanVX' WHERE ID = 1");
        settings().setBoolForKey(kUserMusic, c.music);
        settings().setIntegerForKey(kUserGems, c.gems);
        EditHero* hero = open();
        ASSERT_NE(hero, nullptr);
        if (c.box >= 0) {
            // Drops whatever was played while the screen opened, so the list holds the box's click
            // alone.
            audio().clear();
            ASSERT_TRUE(tap(hero->ListItemBox[static_cast<size_t>(c.box)]));
            EXPECT_EQ(audio().effectsPlayed(),
                      c.music ? std::vector<std::string>{"BtClick.mp3"} : std::vector<std::string>{});
        }
        // Cleared again after the box, so the expected list names only the sounds of the button
        // itself.
        audio().clear();
        ASSERT_TRUE(tap(hero->*c.button));
        EXPECT_EQ(audio().effectsPlayed(), c.effects);
    }
}

TEST_F(EditHeroScene, UnlockingPaysOnlyForAStoredPurchase) {
    // The gems match the price of 80 exactly, so this also shows that an equal balance is enough
    // and ends at 0. The 1200 honors cover the 500 asked later, which leaves the trigger as the
    // only cause of that refusal.
    settings().setIntegerForKey(kUserGems, 80);
    settings().setIntegerForKey(kUserHonors, 1200);
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->ListItemBox[4]));  // "Vyx4 Hair", 80 gems
    ASSERT_TRUE(tap(hero->BtUnlock));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 0);
    EXPECT_EQ(hero->LbGems->getString(), "0");
    // EditUnlock reads the opposite way to what one may expect: "Yes" means still locked and for
    // sale, "No" means owned.
    EXPECT_EQ(query("select EditUnlock from DataEditItem where EditName = 'TocTvS4'"), "No");
    EXPECT_FALSE(hero->ListLockBox[4]->isVisible());
    // A purchase doesn't lead straight to wearing. The action button goes away and the box has to
    // be tapped again before Equip is offered.
    EXPECT_FALSE(hero->BtUnlock->isVisible());
    ASSERT_TRUE(tap(hero->ListItemBox[4]));
    EXPECT_TRUE(shown(hero->BtEquip));

    // A refused write takes nothing.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON DataEditItem BEGIN SELECT RAISE(ABORT, 'no'); END");
    // The trigger aborts updates of DataEditItem only, so the settings could still be written.
    // That the honors stay at 1200 shows that the payment depends on the piece being stored.
    ASSERT_TRUE(tap(hero->ListItemBox[2]));  // "Vyx2 Hair", 500 honors
    ASSERT_TRUE(tap(hero->BtUnlock));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    EXPECT_EQ(hero->LbHonors->getString(), "1200");
    EXPECT_TRUE(hero->ListLockBox[2]->isVisible());
    // Unlock is switched off after the refused attempt; the piece's box has to be tapped again
    // before another try.
    EXPECT_FALSE(hero->BtUnlock->isEnabled());
}

TEST_F(EditHeroScene, AShortageOffersTheShopOnTheMissingCurrencysTab) {
    struct Case {
        int box;
        const char* line1;
        const char* line2;
        bool gemTab;
    };
    const Case cases[] = {{5, "Not Enough Gems !!!", "Buy More Gems?", true},
                          {3, "Not Enough Honors !!!", "Buy More Honors?", false}};
    // Neither amount changes during the loop, since no purchase goes through: 10 gems are too few
    // for box 5 and 1200 honors too few for box 3.
    settings().setIntegerForKey(kUserGems, 10);
    settings().setIntegerForKey(kUserHonors, 1200);
    for (const Case& c : cases) {
        EditHero* hero = open();
        ASSERT_TRUE(tap(hero->ListItemBox[static_cast<size_t>(c.box)]));
        ASSERT_TRUE(tap(hero->BtUnlock));
        // 0.3 s is past the 0.2 s pop-in, after which the lines and buttons of the box are there
        // to be read and tapped.
        advance(0.3f);
        EXPECT_EQ(hero->LbMessage1->getString(), c.line1);
        EXPECT_EQ(hero->LbMessage2->getString(), c.line2);
        EXPECT_TRUE(shown(hero->BtOkMessage));
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 10);
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
        // Only the close button waits for the box; the catalogue behind it
        // keeps working.
        EXPECT_FALSE(tap(hero->BtClose));
        // Changing the tab behind the box must not change where its Ok leads: the shop below still
        // opens on the currency that was short.
        EXPECT_TRUE(tap(hero->BtShirt));
        EXPECT_TRUE(hero->IsShirt);
        ASSERT_TRUE(tap(hero->BtOkMessage));
        // The new scene is looked up only after another frame has run.
        step();
        ShopScene* shop = screen<ShopScene>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->IsGemShop(), c.gemTab);
        EXPECT_EQ(shop->IsHonorShop(), !c.gemTab);
    }
    // Cancel gives the screen back.
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->ListItemBox[5]));
    ASSERT_TRUE(tap(hero->BtUnlock));
    advance(0.3f);
    ASSERT_TRUE(tap(hero->BtCancelMessage));
    // Time for the closing to finish; the panel remains visible until then.
    advance(0.2f);
    EXPECT_FALSE(hero->BgMessage->isVisible());
    EXPECT_TRUE(tap(hero->BtShirt));
    EXPECT_TRUE(hero->IsShirt);
}

TEST_F(EditHeroScene, WearingAndRemovingWriteTheChosenFormsRowOnly) {
    EditHero* hero = open();
    // The first of the other forms is row 2 in the database and element 1 in ListDataEditHero, as
    // IDs start at 1 and the list at 0.
    ASSERT_TRUE(tap(hero->BtVyx1));
    ASSERT_TRUE(tap(hero->ListItemBox[0]));
    ASSERT_TRUE(tap(hero->BtEquip));
    EXPECT_EQ(row(2), "TocGodDo|No|QuanVX");
    EXPECT_EQ(row(1), "No|No|QuanVX");
    // The screen keeps its own copy of the rows. It has to change along with the database, or
    // going to another form and back would show the old outfit.
    EXPECT_EQ(hero->ListDataEditHero[1].Hair, "TocGodDo");
    EXPECT_TRUE(shown(hero->BtDrop));
    EXPECT_EQ(preview(hero), "TocGodDo_luyenluc_00.png|-|QuanVX_luyenluc_00.png");

    ASSERT_TRUE(tap(hero->BtPant));
    ASSERT_TRUE(tap(hero->ListItemBox[0]));  // "QuanVX", worn
    // Tapping a piece the form already wears offers Drop in place of Equip.
    ASSERT_TRUE(shown(hero->BtDrop));
    ASSERT_TRUE(tap(hero->BtDrop));
    EXPECT_EQ(row(2), "TocGodDo|No|No");
    EXPECT_EQ(preview(hero), "TocGodDo_luyenluc_00.png|-|-");
    // The trousers remain selected after being taken off, so Equip is offered at once and no
    // second tap on the box is needed.
    EXPECT_TRUE(shown(hero->BtEquip));

    // A write that fails changes neither the row nor the preview.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON DataEditHero BEGIN SELECT RAISE(ABORT, 'no'); END");
    ASSERT_TRUE(tap(hero->BtEquip));
    EXPECT_EQ(row(2), "TocGodDo|No|No");
    // The screen's own copy must not run ahead of the database when the update aborts.
    EXPECT_EQ(hero->ListDataEditHero[1].Pant, "No");
    EXPECT_TRUE(shown(hero->BtEquip));
    EXPECT_FALSE(hero->BtDrop->isVisible());
}

TEST_F(EditHeroScene, ShortOrMissingTablesShowWhatExists) {
    // Only the base form keeps a row, so the third form chosen below has nothing to read.
    execute("DELETE FROM DataEditHero WHERE ID > 1");
    execute("UPDATE DataEditItem SET EditName = '../x' WHERE ID = 1");
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->BtVyx2));
    // Without a row the form is shown bare, and the trousers of the form shown before don't stay
    // on.
    EXPECT_EQ(preview(hero), "-|-|-");
    ASSERT_TRUE(tap(hero->ListItemBox[0]));
    // A name that holds a path gets the placeholder picture, and the next check shows that no
    // frame was asked for under that name.
    EXPECT_EQ(picture(hero->ListItemImage[0]), "MissingOutfit.png");
    EXPECT_THAT(engine::SpriteFrameCache::getInstance().requestedFrameNames(),
                ::testing::Not(::testing::Contains("../x_luyenluc_00.png")));
    ASSERT_TRUE(tap(hero->BtEquip));
    // Wearing a piece updates a row and doesn't insert one, so the form still has none after the
    // tap.
    EXPECT_EQ(row(3), "(none)");

    // A directory takes the place of the database file, so the file can't be opened as a database.
    // The file has to go first, because create_directory doesn't replace it.
    std::filesystem::remove(std::filesystem::path(writableDir()) / kGameDatabaseFile);
    std::filesystem::create_directory(std::filesystem::path(writableDir()) / kGameDatabaseFile);
    // Without a database the screen still has to open, with no boxes and a bare hero, and Close
    // has to lead home.
    EditHero* none = open();
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(shownBoxes(none), 0);
    EXPECT_EQ(preview(none), "-|-|-");
    EXPECT_TRUE(tap(none->BtClose));
    step();
    EXPECT_NE(screen<Home>(), nullptr);
}

TEST_F(EditHeroScene, TheCloseButtonAndTheBackKeyGoHome) {
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->BtClose));
    step();
    EXPECT_NE(screen<Home>(), nullptr);
    // The first way out has left the screen, so the back key needs a newly opened one.
    ASSERT_NE(open(), nullptr);
    pressBack();
    step();
    EXPECT_NE(screen<Home>(), nullptr);
}

// A refused purchase is told before the screen can be left: from the tap
// that opens the notice to its Ok, Close and the back key alike stay, at
// every instant of its pop-in; once it is answered both leave again.
TEST_F(EditHeroScene, TheNotSavedNoticeHoldsCloseAndTheBackKeyAlike) {
    struct Case {
        const char* name;
        float after;  // seconds after the refused Unlock
        bool backKey;
    };
    // The pop-in takes 0.2 s: 0.05 s falls inside it and 0.35 s after it. Each instant is tried
    // with both ways out.
    const Case cases[] = {{"BackKeyInThePopIn", 0.05f, true},
                          {"BackKeyOnceOpen", 0.35f, true},
                          {"CloseInThePopIn", 0.05f, false},
                          {"CloseOnceOpen", 0.35f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setIntegerForKey(kUserGems, 80);
        // The trigger of the previous round is still in the database, and creating it a second
        // time under the same name would fail.
        execute("DROP TRIGGER IF EXISTS refuse");
        execute("CREATE TRIGGER refuse BEFORE UPDATE ON DataEditItem BEGIN SELECT RAISE(ABORT, 'full'); END");
        EditHero* hero = open();
        ASSERT_TRUE(tap(hero->ListItemBox[4]));  // "Vyx4 Hair", 80 gems, refused
        ASSERT_TRUE(tap(hero->BtUnlock));
        advance(c.after);
        // Run twice, before and after the answer. The result of tap() is dropped on purpose, since
        // the first attempt has to fail and the second to succeed; the checks look at the current
        // screen instead.
        const auto leave = [&] {
            if (c.backKey) {
                pressBack();
                step();
            } else {
                tap(hero->BtClose);
            }
        };
        leave();
        ASSERT_NE(screen<EditHero>(), nullptr) << "left with the refused purchase untold";
        // Brings even the shortest case to 0.45 s, well past the pop-in, so the finished box can
        // be checked.
        advance(0.4f);
        ExpectNotSavedBox(hero->Message);
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 80);
        ASSERT_TRUE(tap(hero->BtOkMessage));
        // Lets the box close before the same way out is tried again.
        advance(0.2f);
        leave();
        EXPECT_NE(screen<Home>(), nullptr) << "the answered notice keeps the way out shut";
    }
}

// A shortage owes the player nothing: the back key leaves through its pop-in
// and once it is open, as it does with no box.
TEST_F(EditHeroScene, TheBackKeyLeavesThroughAShortageBox) {
    for (const float after : {0.05f, 0.35f}) {
        SCOPED_TRACE(after);
        settings().setIntegerForKey(kUserGems, 10);
        EditHero* hero = open();
        ASSERT_TRUE(tap(hero->ListItemBox[5]));
        ASSERT_TRUE(tap(hero->BtUnlock));
        advance(after);
        // Makes sure a box is open when the key is pressed. Without this the test would also pass
        // if Unlock had opened nothing.
        ASSERT_TRUE(hero->Message.IsOpen());
        pressBack();
        step();
        EXPECT_NE(screen<Home>(), nullptr);
    }
}

// The box of a shortage, from the tap on Unlock: no dim and nothing that
// catches a touch around it; the close button alone waits for it, from the
// tap that opens it (through its 0.2 s pop-in: a refused write is told before
// the screen can be left) to the start of its closing.
TEST_F(EditHeroScene, TheBoxHoldsOnlyTheCloseButton) {
    settings().setIntegerForKey(kUserGems, 10);
    EditHero* hero = open();
    EXPECT_EQ(hero->Message.Dim, nullptr);
    ASSERT_TRUE(tap(hero->ListItemBox[5]));
    ASSERT_TRUE(tap(hero->BtUnlock));
    // One moment of the opening, in seconds from the tap on Unlock, with what has to be visible
    // and whether Close may be used. The entries rise in time, because each round goes on from
    // where the last one stopped.
    struct Instant {
        float at;
        bool contents;  // sign, lines, Ok and Cancel
        bool closeOn;
    };
    // A shortage owes nothing: Close works through the 0.2 s pop-in.
    const Instant opening[] = {{0.1f, false, true}, {0.19f, false, true}, {0.25f, true, false}, {1.0f, true, false}};
    FrameClock clock([this] { step(); }, kFrameTime, kFrameTime);
    for (const Instant& i : opening) {
        SCOPED_TRACE(i.at);
        clock.Until(i.at);
        EXPECT_TRUE(hero->BgMessage->isVisible());
        // The panel shows from the start, but its contents only once the pop-in is over: still
        // hidden at 0.19 s, visible at 0.25 s.
        EXPECT_EQ(hero->WarningIcon->isVisible(), i.contents);
        EXPECT_EQ(hero->LbMessage1->isVisible(), i.contents);
        EXPECT_EQ(shown(hero->BtOkMessage), i.contents);
        EXPECT_EQ(shown(hero->BtCancelMessage), i.contents);
        // Close changes together with the contents, from on at 0.19 s to off at 0.25 s.
        EXPECT_EQ(hero->BtClose->isEnabled(), i.closeOn);
        // Everything else keeps its state.
        for (engine::MenuItemImage* button :
             {hero->BtShirt, hero->BtPant, hero->BtVyx1, hero->BtVyx2, hero->BtVyx3, hero->BtTapRight}) {
            EXPECT_TRUE(shown(button));
        }
        EXPECT_TRUE(shown(hero->ListItemBox[0]));
        EXPECT_TRUE(hero->BtUnlock->isVisible());
        // Unlock stays in sight but is switched off, so a second tap can't start the same purchase
        // again.
        EXPECT_FALSE(hero->BtUnlock->isEnabled());
    }
    // The panel ends slightly wider than its picture, at 1.1 by 1, after starting from scale 0.
    EXPECT_NEAR(hero->BgMessage->getScaleX(), 1.1f, 1e-4);
    EXPECT_NEAR(hero->BgMessage->getScaleY(), 1.0f, 1e-4);
    EXPECT_FALSE(tap(hero->BtClose));
    EXPECT_NE(screen<EditHero>(), nullptr);
    ASSERT_TRUE(tap(hero->ListItemBox[4])) << "a box beside the box answers";
    EXPECT_EQ(hero->IndexBox, 4);

    ASSERT_TRUE(tap(hero->BtCancelMessage));
    // Closing runs the other way round: the contents go at once, while the panel stays visible
    // until its closing has ended, within 0.12 s.
    EXPECT_FALSE(hero->WarningIcon->isVisible());
    EXPECT_FALSE(hero->BtOkMessage->isVisible());
    EXPECT_TRUE(hero->BtClose->isEnabled()) << "from the start of the closing";
    EXPECT_TRUE(hero->BgMessage->isVisible());
    advance(0.12f);
    EXPECT_FALSE(hero->BgMessage->isVisible());
}

TEST_F(EditHeroScene, TheCurrencyOfAPriceSetsTheBoxsTexts) {
    // The tab is the value expected in ShopShows, 1 for gems and 2 for honors.
    struct Case {
        int price;
        const char* line1;
        const char* line2;
        int tab;
    };
    // These prices are neighbours on purpose. A piece at 499 is paid in gems and one at 500 in
    // honors, so moving the limit by one makes a round fail.
    const Case cases[] = {{499, "Not Enough Gems !!!", "Buy More Gems?", 1},
                          {500, "Not Enough Honors !!!", "Buy More Honors?", 2}};
    // With nothing in either currency both prices end in a shortage, whichever one is asked.
    settings().setIntegerForKey(kUserGems, 0);
    settings().setIntegerForKey(kUserHonors, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        // ID 6 is box 5 of the first page, since IDs start at 1 and boxes at 0. The update comes
        // before open(), so the new price is what the screen loads.
        execute("UPDATE DataEditItem SET EditPrice = " + std::to_string(c.price) + " WHERE ID = 6");
        EditHero* hero = open();
        ASSERT_TRUE(tap(hero->ListItemBox[5]));
        EXPECT_EQ(hero->SelectedPrice, c.price);
        ASSERT_TRUE(tap(hero->BtUnlock));
        advance(0.25f);
        EXPECT_EQ(hero->LbMessage1->getString(), c.line1);
        EXPECT_EQ(hero->LbMessage2->getString(), c.line2);
        EXPECT_EQ(hero->BtOkMessage->getPosition(), engine::Vec2(707, 294));
        ASSERT_TRUE(tap(hero->BtOkMessage));
        step();
        ShopScene* shop = screen<ShopScene>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->ShopShows, c.tab);
    }
}

TEST_F(EditHeroScene, DoorsAndTheBanner) {
    struct Case {
        const char* what;
        bool backKey;
        bool hidesBanner;
    };
    const Case cases[] = {{"close", false, false}, {"back key", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditHero* hero = open();
        // Created after open(), so the calls counted here are those of leaving the screen and not
        // those of opening it.
        RecordingAdHost host;
        host.trueQueries.insert("IsShowBanner");
        audio().clear();
        // The currency header only shows the amounts.
        EXPECT_FALSE(tap(hero->Money.HonorBar));
        EXPECT_NE(screen<EditHero>(), nullptr);
        if (c.backKey) {
            pressBack();
        } else {
            ASSERT_TRUE(tap(hero->BtClose));
        }
        step();
        EXPECT_NE(screen<Home>(), nullptr);
        // The two ways home differ: the back key hides the banner and plays nothing, while Close
        // plays "Back.mp3" and leaves the banner alone.
        EXPECT_EQ(CallsOf(host, "hideBotAd") > 0, c.hidesBanner);
        const std::vector<std::string> played = audio().effectsPlayed();
        EXPECT_EQ(std::count(played.begin(), played.end(), "Back.mp3"), c.backKey ? 0 : 1);
    }

    // The first fields after the name set up the player and the host. The last two say whether a
    // banner has to be requested and whether the gift label has to appear.
    struct Banner {
        const char* what;
        int tutorial;
        bool showAd;
        int clicks;
        bool loaded;
        bool banner;
        bool label;
    };
    // The banner and the label share two conditions, ads on and at most 40 clicks, and differ in
    // one each. A running tutorial stops the banner but not the label, and a banner that isn't
    // loaded stops the label but not the request.
    const Banner banners[] = {
        {"all hold at 40 clicks", 0, true, 40, true, true, true}, {"41 clicks", 0, true, 41, true, false, false},
        {"main tutorial running", 5, true, 0, true, false, true}, {"ads off", 0, false, 0, true, false, false},
        {"no banner loaded", 0, true, 0, false, true, false},
    };
    for (const Banner& b : banners) {
        SCOPED_TRACE(b.what);
        settings().setIntegerForKey(kUserTutorial, b.tutorial);
        settings().setBoolForKey(kUserShowAd, b.showAd);
        settings().setIntegerForKey(kUserClickAdv, b.clicks);
        settings().setBoolForKey(kUserLbClickAd, false);
        // Created before open() this time, because the banner is requested while the screen opens.
        RecordingAdHost host;
        if (b.loaded) host.trueQueries.insert("IsLoadedBanner");
        EditHero* hero = open();
        EXPECT_EQ(CallsOf(host, "loadBannerBot"), b.banner ? 1 : 0);
        ExpectGiftLabel(hero->LbClickAdv, b.label, false);
    }
}

// The set-up nodes, the buttons, the box parts and the message box, where
// they stand and how they are drawn.
TEST_F(EditHeroScene, LayoutOfTheScreen) {
    EditHero* hero = open();
    // Two entries depend on the state at opening. The message panel stands at scale 0 until a
    // message pops it in, and Unlock already waits over box 0, at 484 + 20 = 504.
    std::vector<NodePlace> rows = {
        {"background", hero->BgSelectHero, 667, 416, 1, 1, 0},
        {"title plate", hero->BgTitle, 167, 736, 1, 1, 0},
        {"title", hero->LbTitle, 167, 736, 0.7f, 0.65f, 0},
        {"honors counter", hero->LbHonors, 1027, 734, 0.6f, 0.65f, 0},
        {"gems counter", hero->LbGems, 1212, 734, 0.6f, 0.65f, 0},
        {"tab bar", hero->BarEditHero, 882, 664, 1, 0.9f, 0},
        {"panel background", hero->BgEditHero, 232, 374, 0.95f, 1, 0},
        {"base mark", hero->FormClickMark, 89, 544, 1, 1, 0},
        {"third mark", hero->Vyx3ClickMark, 89, 244, 1, 1, 0},
        {"detail", hero->HeroDetail, 267, 364, 1, 1, 0},
        {"trousers layer", hero->PreviewPant, 278, 334.4f, 1.5f, 1.5f, 0},
        {"hair layer", hero->PreviewHair, 278, 334.4f, 1.5f, 1.5f, 0},
        {"selection", hero->SelectBox, 637, 484, 1, 1, 0},
        {"box menu", hero->MenuItemBox, 0, 0, 1, 1, 0},
        {"action menu", hero->MenuEditHero, 0, 0, 1, 1, 100},
        {"close", hero->BtClose, 1292, 729, 0.75f, 0.75f, -1},
        {"base form", hero->BtForm, 89, 544, 1, 1, -1},
        {"second form", hero->BtVyx2, 89, 344, 1, 1, -1},
        {"hair tab", hero->BtHair, 612, 667, 1, 0.9f, -1},
        {"shirt tab", hero->BtShirt, 855, 667, 1, 0.9f, -1},
        {"trousers tab", hero->BtPant, 1096, 667, 1, 0.9f, -1},
        {"left", hero->BtTapLeft, 467, 364, 0.9f, 1, -1},
        {"right", hero->BtTapRight, 1277, 364, 0.9f, 1, -1},
        {"unlock", hero->BtUnlock, 637, 504, 0.7f, 0.7f, -1},
        {"message menu", hero->MenuMessage, 0, 0, 1, 1, 500},
        {"message panel", hero->BgMessage, 797, 404, 0, 0, 200},
        {"warning", hero->WarningIcon, 797, 539, 0.65f, 0.65f, 200},
        {"line 1", hero->LbMessage1, 807, 444, 0.8f, 0.7f, 200},
        {"line 2", hero->LbMessage2, 807, 384, 0.8f, 0.7f, 200},
        {"ok", hero->BtOkMessage, 707, 294, 1, 1, -1},
        {"cancel", hero->BtCancelMessage, 912, 294, 1, 1, -1},
    };
    // The boxes form a grid of three columns and two rows, 240 apart both ways. Box 4 has column 4
    // % 3 = 1 and row 4 / 3 = 1, which gives (877, 244).
    const float boxX[3] = {637, 877, 1117};
    const float boxY[2] = {484, 244};
    for (size_t box = 0; box < 6; ++box) {
        const float x = boxX[box % 3], y = boxY[box / 3];
        rows.push_back({"box", hero->ListItemBox[box], x, y, 1, 1, -1});
        rows.push_back({"lock", hero->ListLockBox[box], x, y, 1, 1, 0});
        rows.push_back({"frame", hero->ListBoxFrame[box], x, y, 1, 1, 0});
        rows.push_back({"name", hero->ListNameLabel[box], x, y - 80, 0.6f, 0.6f, 0});
        rows.push_back({"price", hero->ListPriceLabel[box], x - 40, y + 77, 0.6f, 0.6f, 0});
        // Hair pictures hang 120 below the centre of the box and a little to the right, by 20 in
        // the first column and 10 in the others. For box 0 that is (657, 364).
        rows.push_back(
            {"hair picture", hero->ListItemImage[box], x + (box % 3 == 0 ? 20.0f : 10.0f), y - 120, 1.2f, 1.2f, 0});
    }
    ExpectPlaces(rows);
    // The preview dresses the hero back to front over his detail panel.
    ExpectDrawnBackToFront({{"detail", hero->HeroDetail},
                            {"trousers", hero->PreviewPant},
                            {"shirt", hero->PreviewShirt},
                            {"hair", hero->PreviewHair},
                            {"first piece picture", hero->ListItemImage[0]}});
    // The shirt and trouser tabs move the pictures to their own points.
    ASSERT_TRUE(tap(hero->BtShirt));
    // Shirts sit 60 below the centre without a shift sideways: 484 - 60 = 424 in the upper row and
    // 244 - 60 = 184 in the lower.
    EXPECT_EQ(hero->ListItemImage[0]->getPosition(), engine::Vec2(637, 424));
    EXPECT_EQ(hero->ListItemImage[5]->getPosition(), engine::Vec2(1117, 184));
    ASSERT_TRUE(tap(hero->BtPant));
    // Trousers sit 10 to the right and 40 above the centre: box 1 at (877, 484) gives (887, 524).
    EXPECT_EQ(hero->ListItemImage[1]->getPosition(), engine::Vec2(887, 524));
    EXPECT_EQ(hero->ListItemImage[3]->getPosition(), engine::Vec2(647, 284));
    // Each box answers to its own handler and moves the frame onto itself.
    ASSERT_TRUE(tap(hero->BtHair));
    for (size_t box = 0; box < 6; ++box) {
        ASSERT_TRUE(tap(hero->ListItemBox[box]));
        EXPECT_EQ(hero->IndexBox, static_cast<int>(box));
        EXPECT_EQ(hero->SelectBox->getPosition(), engine::Vec2(boxX[box % 3], boxY[box / 3]));
        ASSERT_TRUE(tap(hero->BtPant));  // hides the action button over the next box
        ASSERT_TRUE(tap(hero->BtHair));
    }
    // A box moves the selection frame and the three action buttons.
    ASSERT_TRUE(tap(hero->BtPant));
    ASSERT_TRUE(tap(hero->ListItemBox[4]));
    EXPECT_EQ(hero->SelectBox->getPosition(), engine::Vec2(877, 244));
    // The three actions share one point, 20 above the centre of the box (244 + 20 = 264), and move
    // together even though just the fitting one is shown.
    for (engine::MenuItemImage* button : {hero->BtUnlock, hero->BtEquip, hero->BtDrop}) {
        EXPECT_EQ(button->getPosition(), engine::Vec2(877, 264));
    }
}

// Every write of the screen under a store that refuses it: no piece is
// bought, worn or removed that was not stored, the box says so, the log
// names it, and with space again the same tap goes through and a later start
// finds it.
enum class OutfitPath { Buy, Wear, Remove };
// One row of the suite: a name for the report, the write to attempt and the way the store refuses
// it. Rows that leave the last field empty use the defaults of RefusedWrite.
struct OutfitRefusal {
    const char* name;
    OutfitPath path;
    RefusedWrite how;
};

// Adds the parameter to the fixture, so the cases below keep using its open(), row() and
// preview().
class EditHeroRefusedWrite : public EditHeroScene, public ::testing::WithParamInterface<OutfitRefusal> {};

TEST_P(EditHeroRefusedWrite, ShowsNothingThatWasNotStored) {
    const OutfitRefusal& c = GetParam();
    settings().setIntegerForKey(kUserGems, 100);
    EditHero* hero = open();
    ASSERT_NE(hero, nullptr);
    // The base form of a new game wears nothing but trousers, so there is something to remove only
    // on that tab. Buying and wearing stay on the hair tab the screen opens with.
    if (c.path == OutfitPath::Remove) {
        ASSERT_TRUE(tap(hero->BtPant));
    }
    // Box 4 is the locked hair at 80 gems. Box 0 is the owned hair when wearing and the worn
    // trousers when removing.
    ASSERT_TRUE(tap(hero->ListItemBox[c.path == OutfitPath::Buy ? 4 : 0]));
    engine::MenuItemImage* action = c.path == OutfitPath::Buy    ? hero->BtUnlock
                                    : c.path == OutfitPath::Wear ? hero->BtEquip
                                                                 : hero->BtDrop;
    ASSERT_TRUE(shown(action));
    // Taken after the box was tapped, so when wearing it already includes the hair being tried on.
    // The refused write must leave that as it is, while row 1 stays unchanged.
    const std::string before = preview(hero);
    engine::LogRecorder log;
    // The wait is inside the callback too, so the store still refuses while the box pops in. An
    // ASSERT in there ends only the callback, and the checks after it run all the same.
    EXPECT_GT(UnderRefusingStore(c.how,
                                 [&] {
                                     ASSERT_TRUE(tap(action));
                                     advance(0.25f);
                                 }),
              0);
    ExpectNotSavedBox(hero->Message);
    EXPECT_FALSE(hero->Message.Cancel->isVisible()) << "Ok alone";
    EXPECT_EQ(preview(hero), before);
    EXPECT_EQ(hero->LbGems->getString(), "100");
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 100);
    EXPECT_EQ(query("select EditUnlock from DataEditItem where EditName = 'TocTvS4'"), "Yes");
    EXPECT_EQ(row(1), "No|No|QuanVX");
    if (c.path == OutfitPath::Buy) {
        EXPECT_TRUE(hero->ListLockBox[4]->isVisible()) << "still for sale";
    } else {
        // Equip or Drop stays on offer, so the player can repeat the action without choosing the
        // piece again. A refused purchase doesn't, as the retry below shows.
        EXPECT_TRUE(shown(action)) << "the same action is still offered";
    }
    EXPECT_TRUE(LoggedErrorNaming(log, "EditHero", "was not stored"));
    ASSERT_TRUE(tap(hero->BtOkMessage));
    step();
    EXPECT_NE(screen<EditHero>(), nullptr) << "Ok of a failed write only closes the box";
    advance(0.15f);
    EXPECT_FALSE(hero->BgMessage->isVisible());
    EXPECT_TRUE(hero->BtClose->isEnabled());

    // With space again the same tap goes through (a refused purchase needs
    // its box again first), and a later start finds it.
    if (c.path == OutfitPath::Buy) {
        ASSERT_TRUE(tap(hero->ListItemBox[4]));
    }
    ASSERT_TRUE(tap(action));
    // The settings are closed before the screen is opened again, so the amounts checked next have
    // to come from what was stored.
    settings().close();
    EditHero* again = open();
    if (c.path == OutfitPath::Buy) {
        // The one purchase that went through took 80 of the 100 gems. A refused attempt that had
        // been charged as well would show here.
        EXPECT_EQ(again->LbGems->getString(), "20");
        EXPECT_FALSE(again->ListLockBox[4]->isVisible());
    } else {
        EXPECT_EQ(row(1), c.path == OutfitPath::Wear ? "TocGodDo|No|QuanVX" : "No|No|No");
    }
}

// Buying changes both the database (the piece) and the settings (the gems), so it is tried with
// more kinds of refusal. Wearing and removing change only a row of the database.
INSTANTIATE_TEST_SUITE_P(
    EachWrite, EditHeroRefusedWrite,
    ::testing::Values(OutfitRefusal{"BuyingWithDbFull", OutfitPath::Buy, {}},
                      OutfitRefusal{
                          "BuyingWithDbBroken",
                          OutfitPath::Buy,
                          {engine::test::FailingStore::Files::GameDatabase, engine::test::FailingStore::Kind::IoError}},
                      OutfitRefusal{"BuyingWithBothFull", OutfitPath::Buy, {engine::test::FailingStore::Files::Both}},
                      OutfitRefusal{"WearingWithDbFull", OutfitPath::Wear, {}},
                      OutfitRefusal{"RemovingWithDbFull", OutfitPath::Remove, {}}),
    RowName<OutfitRefusal>);

// A refused purchase's notice, then the player goes on behind it (the
// catalogue stays live): a purchase that lands closes the notice, since
// "Nothing Was Changed." is no longer true; a shortage tapped behind it is
// told as a shortage, whose Ok is the shop's door. Ok twice in one frame on
// the notice only closes it.
TEST_F(EditHeroScene, TheNotSavedNoticeSaysOnlyWhatIsTrue) {
    // What the player does while the notice of the refused purchase is open.
    enum class Then { PurchaseLands, Shortage, OkTwice };
    struct Case {
        const char* what;
        Then then;
    };
    // The purchase that lands has to stay last. It leaves the hair in box 1 owned in the database,
    // and a later round would then find no Unlock button on that box.
    const Case cases[] = {{"a shortage", Then::Shortage},
                          {"Ok twice in a frame", Then::OkTwice},
                          {"a purchase that lands", Then::PurchaseLands}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setIntegerForKey(kUserGems, 5000);
        // The hair in box 1 costs 800 honors: 100 are too few and make a shortage, 50000 are
        // plenty.
        settings().setIntegerForKey(kUserHonors, c.then == Then::Shortage ? 100 : 50000);
        execute("DROP TRIGGER IF EXISTS refuse");
        // The condition limits the refusal to ID 5, the piece in box 4. ID 2 in box 1 can still be
        // stored, which the round with the successful purchase needs.
        execute(
            "CREATE TRIGGER refuse BEFORE UPDATE ON DataEditItem WHEN NEW.ID = 5 "
            "BEGIN SELECT RAISE(ABORT, 'full'); END");
        EditHero* hero = open();
        ASSERT_TRUE(tap(hero->ListItemBox[4]));  // "Vyx4 Hair", 80 gems, refused
        ASSERT_TRUE(tap(hero->BtUnlock));
        advance(0.35f);
        ExpectNotSavedBox(hero->Message);
        EXPECT_FALSE(hero->BtClose->isEnabled()) << "the notice holds Close";
        if (c.then == Then::OkTwice) {
            // Both touches arrive before the next frame. The second must not count as the Ok of a
            // shortage, which would open the shop.
            touchNode(hero->BtOkMessage);
            touchNode(hero->BtOkMessage);
            step();
            advance(0.3f);
            EXPECT_NE(screen<EditHero>(), nullptr) << "no shop";
            EXPECT_FALSE(hero->BgMessage->isVisible());
            EXPECT_TRUE(hero->BtClose->isEnabled());
            continue;
        }
        ASSERT_TRUE(tap(hero->ListItemBox[1]));  // "Blue Gold" hair, 800 honors
        ASSERT_TRUE(shown(hero->BtUnlock));
        ASSERT_TRUE(tap(hero->BtUnlock));
        advance(0.35f);
        if (c.then == Then::PurchaseLands) {
            // 50000 - 800 = 49200: only the purchase that was stored is paid for.
            EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 49200);
            EXPECT_FALSE(hero->BgMessage->isVisible()) << "the notice is gone";
            EXPECT_TRUE(hero->BtClose->isEnabled());
        } else {
            // The shortage takes over the open box, so its lines replace those of the notice and
            // its Ok changes from closing the box to opening the shop.
            EXPECT_EQ(hero->LbMessage1->getString(), "Not Enough Honors !!!");
            EXPECT_EQ(hero->LbMessage2->getString(), "Buy More Honors?");
            ASSERT_TRUE(tap(hero->BtOkMessage));
            step();
            ShopScene* shop = screen<ShopScene>();
            ASSERT_NE(shop, nullptr) << "a shortage's Ok opens the shop";
            EXPECT_EQ(shop->ShopShows, 2);  // the honors tab
        }
    }
}

}  // namespace
