/*
 * Drives the real equipment screen with taps and simulated frames, and compares what it shows,
 * what its members hold and what the database and the settings store contain afterwards. The
 * tutorial step and the rows a test needs are stored before the screen is created, since grid,
 * panel and lesson are built from them. Taps then run through the screen's buttons, and helpers
 * read the stored rows back on a connection of their own. Where a box, a hint or the lesson is
 * animated, time has to be advanced before the result can be checked. The refused writes run from
 * a table of cases, and the last tests cover the hero panel with the custom hero's outfit.
 */
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "common/NotSaved.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsKeys.h"
#include "common/TutorialHand.h"
#include "data/Database.h"
#include "data/ItemModel.h"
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
#include "heroes/ExpScene.h"
#include "heroes/SelectHero.h"
#include "heroes/SkillScene.h"
#include "home/Home.h"
#include "items/AllItemScene.h"
#include "shop/ShopScene.h"
#include "support/FailingStore.h"
#include "support/RefusedWrites.h"
#include "support/ScreenTestSupport.h"
#include "tests/heroes/HeroScreenTest.h"
#include "tests/heroes/ScreenChecks.h"

namespace {

// The equipment screen with the two starter items of a new game (White
// Glove ID 1 with Atk 15, White Armor ID 2 with Def 5).
class EquipScene : public HeroScreenTest {
  protected:
    // Later tests compare with these amounts: 1000 honors and 100 gems mean that nothing was paid.
    // Step 0 keeps the lesson away unless a test asks for it.
    void SetUp() override {
        HeroScreenTest::SetUp();
        if (HasFatalFailure()) return;
        settings().setIntegerForKey(kUserHonors, 1000);
        settings().setIntegerForKey(kUserGems, 100);
        settings().setIntegerForKey(kUserTutorial, 0);
    }

    // A new unworn item; returns its ID.
    int addItem(const std::string& type, int star, const std::string& grade, float atk = 0, float def = 0, float hp = 0,
                float ki = 0, float crit = 0, int upLv = 1) {
        EXPECT_TRUE(db()->OpenDBWithFileName(kGameDatabaseFile));
        // Name and picture come from the game's own helpers, so the grid looks an added item up by
        // the same picture name as one the game made, such as GreenEarring2Sao.png.
        const std::string image = GetItemPicture(grade, type, star);
        EXPECT_TRUE(db()->InsertDataItem(GetItemImageName(grade, type, star), star, grade, upLv, atk, def, hp, ki, crit,
                                         "No", type, image, "Unknow"));
        // The last inserted ID belongs to the connection, so it has to be read before the database
        // is closed.
        const int id = static_cast<int>(sqlite3_last_insert_rowid(db()->Handle()));
        db()->CloseDB();
        return id;
    }
    // Reads the stored row and not the screen's copy. If the row is missing or the database does
    // not open, the result is an otherwise default item named "(none)", so comparisons fail with a
    // readable value instead of a crash.
    DataItem itemRow(int id) {
        DataItem found;
        found.ItemName = "(none)";
        if (!db()->OpenDBWithFileName(kGameDatabaseFile)) return found;
        for (const DataItem& item : db()->GetDataItem().rows) {
            if (item.ID == id) found = item;
        }
        db()->CloseDB();
        return found;
    }
    // Stores the step before the scene is created, because the screen decides while it is being
    // built whether the lesson runs. One frame is run so that the screen is active before the
    // first tap. The result is null if another screen is running, which is why the tests check it
    // before they go on.
    CharacterScene* open(int tutorial = 0) {
        settings().setIntegerForKey(kUserTutorial, tutorial);
        runScene(CharacterScene::createScene());
        step();
        return screen();
    }
    CharacterScene* screen() const { return screenAs<CharacterScene>(); }
    // Taps the grid box showing the item with `id` on the page shown (the
    // Equip button stands over the box selected, so that one is not tapped).
    bool tapItem(CharacterScene* equip, int id) {
        if (equip->Item.ID == id && equip->BtEquip->isVisible()) return true;
        for (int i = 0; i < equip->ItemsOnPage; ++i) {
            // Box i of page p shows entry p * 12 + i of the sorted list, so the second box of page
            // 2 shows entry 25.
            const size_t index = static_cast<size_t>(equip->PageIndex * 12 + i);
            if (equip->ListItemSort.at(index).ID == id) return tap(equip->ListItemBt.at(static_cast<size_t>(i)));
        }
        ADD_FAILURE() << "item " << id << " is not on the page";
        return false;
    }
    static std::vector<int> gridIds(const CharacterScene* equip) {
        std::vector<int> ids;
        for (const DataItem& item : equip->ListItemSort) ids.push_back(item.ID);
        return ids;
    }
    // Gives an empty text for null or for a node that is no sprite, so a wrong node shows as a
    // mismatch in the comparison.
    static std::string picture(const engine::Node* node) {
        auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite != nullptr ? sprite->getResourceName() : "";
    }
    static std::string buttonPicture(const engine::MenuItemImage* button) { return button->getNormalImageName(); }
};

TEST_F(EquipScene, GridListsTheUnwornItemsInOrderAcrossPages) {
    std::vector<int> expected;
    const int unique = addItem("Boot", 1, "Unique");
    const int pink5 = addItem("Armor", 5, "Pink");
    const int gold3a = addItem("Glove", 3, "Gold");
    const int gold3b = addItem("KiMeter", 3, "Gold");
    addItem("Glove", 6, "Gold");    // a star outside 1..5: never listed
    addItem("Glove", 2, "Purple");  // a grade outside the list
    // 21 equal items push the two White starters onto the third page, so the page arrows, the last
    // page and its empty boxes can all be checked in one run.
    for (int i = 0; i < 21; ++i) addItem("Earring", 2, "Green");
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);

    const std::vector<int> ids = gridIds(equip);
    ASSERT_EQ(ids.size(), 27u) << "21 Green, 4 others and the two starters";
    // The one-star Unique boot leads, then the five-star Pink armor, then the two Gold three-star
    // items in the order they were added, since stars and grade are equal.
    EXPECT_THAT(std::vector<int>(ids.begin(), ids.begin() + 4), ::testing::ElementsAre(unique, pink5, gold3a, gold3b));
    EXPECT_THAT(std::vector<int>(ids.end() - 2, ids.end()), ::testing::ElementsAre(1, 2)) << "White 1-star last";
    // 27 items fill two pages of 12 and leave 3 for the third, which is page 2.
    EXPECT_EQ(equip->LastPage, 2);
    EXPECT_EQ(equip->ItemsOnPage, 12);
    EXPECT_EQ(buttonPicture(equip->ListItemBt[0]), "UniqueBoot.png");
    EXPECT_FALSE(equip->BtTapLeft->isVisible());
    ASSERT_TRUE(shown(equip->BtTapRight));

    EXPECT_TRUE(tap(equip->BtTapRight));
    EXPECT_TRUE(shown(equip->BtTapLeft));
    EXPECT_TRUE(tap(equip->BtTapRight));
    EXPECT_EQ(equip->PageIndex, 2);
    EXPECT_EQ(equip->ItemsOnPage, 3);
    EXPECT_FALSE(equip->BtTapRight->isVisible());
    // Page 2 starts at entry 24. The four leading items and 21 earrings take entries 0 to 24, so
    // its first box is the last earring and the next two are the starters. Boxes past the third
    // show the empty slot picture and must not react.
    EXPECT_EQ(buttonPicture(equip->ListItemBt[0]), "GreenEarring2Sao.png");
    EXPECT_EQ(buttonPicture(equip->ListItemBt[2]), "WhiteArmor1Sao.png");
    EXPECT_EQ(buttonPicture(equip->ListItemBt[3]), "Slots.png");
    EXPECT_FALSE(equip->ListItemBt[3]->isEnabled());
    EXPECT_FALSE(equip->BtEquip->isVisible()) << "turning the page hides Equip";

    EXPECT_TRUE(tapItem(equip, 1));
    EXPECT_EQ(equip->Item.ID, 1);
    EXPECT_FALSE(equip->ListItemBt[1]->isEnabled()) << "the selected box cannot be tapped again";
    EXPECT_TRUE(shown(equip->BtEquip));
    EXPECT_TRUE(tap(equip->BtEquip));
    EXPECT_EQ(equip->PageIndex, 0) << "an equip rebuilds the grid from page 0";
    // The glove put on leaves the grid: 27 - 1 = 26.
    EXPECT_EQ(equip->ListItemSort.size(), 26u);
}

TEST_F(EquipScene, EverySlotPutsOnAndTakesOffInTheDatabase) {
    struct Case {
        const char* type;
        float atk, def, hp, ki, crit;
    };
    // The cases stand in the order of the screen's slots, so one index picks the case, the button
    // and the hero's column. The amounts differ from type to type, which would expose an item that
    // lands in the wrong slot.
    const Case cases[] = {
        {"Glove", 31, 1, 0, 0, 0},   {"Armor", 0, 12, 250, 0, 0},   {"Boot", 40, 2, 0, 0, 0},
        {"Glimsor", 0, 0, 90, 0, 0}, {"Earring", 0, 0, 120, 30, 0}, {"KiMeter", 0, 0, 0, 100, 0.5f},
    };
    std::vector<int> ids;
    // Six Unique items and the two starters make 8, so they stay on page 0, and tapItem never has
    // to turn a page.
    for (const Case& c : cases) ids.push_back(addItem(c.type, 1, "Unique", c.atk, c.def, c.hp, c.ki, c.crit));
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    const DataHero before = heroRow();

    for (size_t slot = 0; slot < 6; ++slot) {
        const Case& c = cases[slot];
        const int id = ids[slot];
        SCOPED_TRACE(c.type);
        ASSERT_TRUE(tapItem(equip, id));
        ASSERT_TRUE(tap(equip->BtEquip));

        DataHero worn = heroRow();
        EXPECT_FLOAT_EQ(worn.Atk, before.Atk + c.atk);
        EXPECT_FLOAT_EQ(worn.Def, before.Def + c.def);
        EXPECT_FLOAT_EQ(worn.Hp, before.Hp + c.hp);
        EXPECT_FLOAT_EQ(worn.Ki, before.Ki + c.ki);
        EXPECT_NEAR(worn.Crit, before.Crit + c.crit, 1e-5);
        // Listed in the same slot order as the cases; the item's ID has to appear in the column of
        // its own type.
        const int columns[] = {worn.GloveID, worn.ArmorID, worn.BootID, worn.GlimsorID, worn.EarringID, worn.KiMeterID};
        EXPECT_EQ(columns[slot], id);
        EXPECT_EQ(itemRow(id).Used, "Yes");
        EXPECT_EQ(itemRow(id).HeroUsed, "Drasko");
        EXPECT_EQ(equip->Panel.LbValue[0]->getString(), std::to_string(static_cast<int>(worn.Atk)));
        EXPECT_EQ(buttonPicture(equip->BtSlots[slot]), std::string("Unique") + c.type + ".png");
        EXPECT_TRUE(shown(equip->BtDrop));
        EXPECT_EQ(equip->BtDrop->getPosition(), equip->BtSlots[slot]->getPosition()) << "Remove covers the worn slot";

        ASSERT_TRUE(tap(equip->BtDrop));
        // The row is compared as a whole, so taking the item off has to bring back the slot and
        // the stats alike. The next pass relies on this too, as it again measures from the row
        // read before the loop.
        EXPECT_EQ(heroRow(), before);
        EXPECT_EQ(itemRow(id).Used, "No");
        EXPECT_EQ(itemRow(id).HeroUsed, "Unknow");
        EXPECT_EQ(buttonPicture(equip->BtSlots[slot]), std::string(c.type) + "Slot.png");
        EXPECT_FALSE(equip->BtDrop->isVisible());
    }
}

TEST_F(EquipScene, AnOccupiedSlotGivesItsItemBackAndUnknownTypesAreRefused) {
    const int glove = addItem("Glove", 2, "Green", 30, 2);
    const int hat = addItem("Hat", 1, "White", 99);
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    // Read with no glove on, so the numbers below count from the bare hero: with the second glove
    // he has 30 ATK more, not 15 + 30.
    const DataHero before = heroRow();
    ASSERT_TRUE(tapItem(equip, 1));
    ASSERT_TRUE(tap(equip->BtEquip));
    ASSERT_EQ(heroRow().GloveID, 1);

    ASSERT_TRUE(tapItem(equip, glove));
    ASSERT_TRUE(tap(equip->BtEquip));
    const DataHero after = heroRow();
    EXPECT_EQ(after.GloveID, glove);
    EXPECT_FLOAT_EQ(after.Atk, before.Atk + 30);
    EXPECT_FLOAT_EQ(after.Def, before.Def + 2);
    EXPECT_EQ(itemRow(1).Used, "No");
    EXPECT_THAT(gridIds(equip), ::testing::Contains(1)) << "the glove taken off is back in the grid";

    ASSERT_TRUE(tapItem(equip, hat));
    // The tap itself goes through, since Equip is offered for any selected grid item here, even
    // one whose type has no slot. The refusal comes afterwards and must leave both rows alone.
    EXPECT_TRUE(tap(equip->BtEquip));
    EXPECT_EQ(heroRow(), after) << "a type that matches no slot changes nothing";
    EXPECT_EQ(itemRow(hat).Used, "No");
    EXPECT_THAT(gridIds(equip), ::testing::Contains(hat));
}

TEST_F(EquipScene, GainsShowWhatTheSelectionWouldChange) {
    const int worn = addItem("Boot", 2, "Green", 40, 2, 0, 0, 0);
    const int other = addItem("Boot", 2, "Green", 30, 4, 0, 0, 0);
    // Wearing is stored in two places: the item row names the hero and the hero row names the
    // item. Both are set so that the screen finds the boot in its slot. The hero's own stats are
    // left as they are, because the gains compare item bonuses only.
    execute("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Drasko' WHERE ID = " + std::to_string(worn));
    execute("UPDATE DataHero SET BootID = " + std::to_string(worn) + " WHERE HeroName = 'Drasko'");
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);

    // The worn boot is selected first: its removal would cost its bonuses.
    EXPECT_EQ(equip->Item.ID, worn);
    EXPECT_TRUE(shown(equip->BtDrop));
    EXPECT_FALSE(equip->BtEquip->isVisible());
    // The amount carries no sign. The red font and the arrow pointing down say that 40 ATK would
    // be lost.
    EXPECT_EQ(equip->Panel.LbAdd[0]->getString(), "40");
    EXPECT_EQ(equip->Panel.LbAdd[0]->getBMFontFilePath(), "fonts/RedFont.fnt");
    EXPECT_EQ(picture(equip->Panel.SpUp[0]), "Down.png");

    ASSERT_TRUE(tapItem(equip, other));
    EXPECT_TRUE(equip->Panel.LbAdd[0]->isVisible());
    // Against the worn boot the selected one has 30 - 40 = -10 ATK, shown as a red 10, and 4 - 2 =
    // 2 DEF, shown as a green 2.
    EXPECT_EQ(equip->Panel.LbAdd[0]->getString(), "10");
    EXPECT_EQ(equip->Panel.LbAdd[0]->getBMFontFilePath(), "fonts/RedFont.fnt");
    EXPECT_EQ(equip->Panel.LbAdd[1]->getString(), "2");
    EXPECT_EQ(equip->Panel.LbAdd[1]->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_EQ(picture(equip->Panel.SpUp[1]), "Up.png");
    EXPECT_FALSE(equip->Panel.LbAdd[2]->isVisible()) << "no change, no label";

    // The preview of one level: 20 Atk, 1 Def on top of the difference.
    ASSERT_TRUE(tap(equip->BtUpgrade));
    // The same text as before with another meaning: -10 + 20 from the coming level makes +10, so
    // the font has turned from red to green.
    EXPECT_EQ(equip->Panel.LbAdd[0]->getString(), "10");
    EXPECT_EQ(equip->Panel.LbAdd[0]->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_EQ(equip->LbItemUp[0]->getString(), "+20");
    EXPECT_TRUE(equip->LbItemUp[1]->isVisible());
    EXPECT_FALSE(equip->LbItemUp[2]->isVisible()) << "a Green boot carries no HP";

    // An empty slot: the panel keeps the grid item, Equip hides.
    ASSERT_TRUE(tap(equip->BtSlots[0]));
    // Tapping a slot with nothing in it clears the marking in the grid but not the item shown in
    // the panel. Equip goes with the marking, as it belongs to the box that was selected.
    EXPECT_EQ(equip->Item.ID, other);
    EXPECT_FALSE(equip->BtEquip->isVisible());
    EXPECT_FALSE(equip->SpSelectItem->isVisible());
}

TEST_F(EquipScene, UpgradesPayHonorsOrATenthInGemsOnlyForAStoredLevel) {
    const int glove = addItem("Glove", 3, "Gold", 45, 3, 0, 10, 0, 10);  // 100*1.25*2*10 + 1000 = 3500
    execute("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Drasko' WHERE ID = " + std::to_string(glove));
    execute("UPDATE DataHero SET GloveID = " + std::to_string(glove) + " WHERE HeroName = 'Drasko'");
    // One honor below the price of 3500, and exactly a tenth of it in gems, so the same item is
    // refused in one currency and bought in the other.
    settings().setIntegerForKey(kUserHonors, 3499);
    settings().setIntegerForKey(kUserGems, 350);
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    ASSERT_EQ(equip->Item.ID, glove);
    EXPECT_EQ(equip->LbUpgradePrice->getString(), "3500");
    EXPECT_EQ(equip->LbItemLevel->getString(), "Lv.10/20");
    // Read before any payment: the hero row already names the glove but his stats were not raised
    // for it, so just the change made by the upgrade can be compared.
    const DataHero before = heroRow();

    // One honor short: the message box, nothing paid or raised.
    ASSERT_TRUE(tap(equip->BtUpgrade));
    EXPECT_EQ(equip->LbPriceHonor->getString(), "3500");
    EXPECT_EQ(equip->LbPriceGem->getString(), "350");
    ASSERT_TRUE(tap(equip->BtHonor));
    // The box opens with an animation and shows its contents 0.3 s after the tap, so its text
    // cannot be checked in the same frame.
    advance(0.4f);
    EXPECT_TRUE(equip->Message.Line1->isVisible());
    EXPECT_EQ(equip->Message.Line1->getString(), "Not Enough Honors !!!");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 3499);
    EXPECT_EQ(itemRow(glove).UpLv, 10);
    ASSERT_TRUE(tap(equip->Message.Cancel));
    // Closing takes 0.15 s; the next tap waits until the box is gone.
    advance(0.2f);

    // Exactly the gem price: paid, the item and its wearer raised by the step.
    ASSERT_TRUE(tap(equip->BtUpgrade));
    ASSERT_TRUE(tap(equip->BtGem));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 0);
    EXPECT_EQ(equip->Money.LbGems->getString(), "0");
    const DataItem raised = itemRow(glove);
    EXPECT_EQ(raised.UpLv, 11);
    // 45 + 15 ATK, 3 + 2 DEF and 10 + 10 KI. The wearer below moves by 15, 2 and 10, the step and
    // not the totals.
    EXPECT_FLOAT_EQ(raised.AtkAdd, 60);
    EXPECT_FLOAT_EQ(raised.DefAdd, 5);
    EXPECT_FLOAT_EQ(raised.KiAdd, 20);
    EXPECT_FLOAT_EQ(raised.HpAdd, 0) << "a Gold glove carries no HP";
    const DataHero after = heroRow();
    EXPECT_FLOAT_EQ(after.Atk, before.Atk + 15);
    EXPECT_FLOAT_EQ(after.Def, before.Def + 2);
    EXPECT_FLOAT_EQ(after.Ki, before.Ki + 10);
    EXPECT_FLOAT_EQ(after.Hp, before.Hp);
    EXPECT_EQ(equip->LbItemLevel->getString(), "Lv.11/20");
    // The price is worked out anew for level 11: 100 * 1.25 * 2 * 11 + 1000 = 3750.
    EXPECT_EQ(equip->LbUpgradePrice->getString(), "3750");

    // Gems short now: the gem message, and Ok opens the shop's gem tab.
    ASSERT_TRUE(tap(equip->BtUpgrade));
    ASSERT_TRUE(tap(equip->BtGem));
    advance(0.4f);
    EXPECT_EQ(equip->Message.Line1->getString(), "Not Enough Gems !!!");
    // The box remembers which currency was short, and Ok picks the tab of the shop by it.
    EXPECT_TRUE(equip->IsGemsMessage());
    ASSERT_TRUE(tap(equip->Message.Ok));
    EXPECT_TRUE(runningIs<ShopScene>());
}

TEST_F(EquipScene, AFailedUpgradeWriteTakesNothing) {
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    ASSERT_EQ(equip->Item.ID, 1) << "the first grid item is selected";
    EXPECT_EQ(equip->UpgradePrice, 112);
    // Broken only after the screen was built, so it still shows good rows from memory while its
    // writes can no longer succeed.
    breakDatabase();

    ASSERT_TRUE(tap(equip->BtUpgrade));
    ASSERT_TRUE(tap(equip->BtHonor));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1000);
    EXPECT_EQ(equip->Honors, 1000);
    // The copy in memory may rise only together with the stored row. If it ran ahead, the screen
    // would show a level that is gone at the next start.
    EXPECT_EQ(equip->Item.UpLv, 1);
    EXPECT_EQ(equip->LbItemLevel->getString(), "Lv.1/10");

    // Equipping on the broken database changes nothing in memory either.
    ASSERT_TRUE(tap(equip->BtEquip));
    EXPECT_EQ(equip->Hero.GloveID, 0);
    EXPECT_THAT(gridIds(equip), ::testing::Contains(1));
}

// Every write of the screen under a store that refuses it: no item goes on
// or off, no level is bought and no door is taken that was not stored; the
// box says so, an error names what was lost, and a later start with space
// again finds the rows and the currency as they were.
struct EquipRefusal;
// The cases below are plain lambdas and not members of the fixture, so they cannot reach its
// protected helpers; these public wrappers pass them on. The case type is only declared before
// this class because each needs the other: its functions take this class as a parameter, while the
// parameter interface gets by with the name.
class EquipRefusedWrite : public EquipScene, public ::testing::WithParamInterface<EquipRefusal> {
  public:
    bool Tap(engine::Node* node) { return tap(node); }
    bool TapItem(CharacterScene& e, int id) { return tapItem(&e, id); }
    DataHero Hero() { return heroRow(); }
    DataItem Item(int id) { return itemRow(id); }
    static std::vector<int> Grid(const CharacterScene& e) { return gridIds(&e); }
    static std::string ButtonPicture(const engine::MenuItemImage* b) { return buttonPicture(b); }
    static engine::SettingsStore& Settings() { return settings(); }
    // Drasko wears the White Glove (ID 1); the White Armor (ID 2) lies in the grid.
    void ExpectGloveStillWorn(CharacterScene& e) {
        EXPECT_EQ(heroRow().GloveID, 1);
        EXPECT_EQ(itemRow(1).Used, "Yes");
        EXPECT_EQ(e.Hero.GloveID, 1);
        EXPECT_EQ(buttonPicture(e.BtSlots[0]), "WhiteGlove1Sao.png");
    }
};

// One write that is refused: act performs the taps, logged is the text the error has to contain,
// and kept checks rows and screen. Since kept runs twice, on the screen that met the refusal and
// on one opened afresh, it may only check what holds for both.
struct EquipRefusal {
    const char* name;
    RefusedWrite how;
    int tutorial;
    std::function<void(EquipRefusedWrite&, CharacterScene&)> act;
    const char* logged;
    std::function<void(EquipRefusedWrite&, CharacterScene&)> kept;
};

TEST_P(EquipRefusedWrite, ShowsNothingThatWasNotStored) {
    const EquipRefusal& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(execute("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Drasko' WHERE ID = 1"));
    ASSERT_NO_FATAL_FAILURE(execute("UPDATE DataHero SET GloveID = 1 WHERE HeroName = 'Drasko'"));
    settings().setIntegerForKey(kUserModeGame, ModeStory);
    CharacterScene* equip = open(row.tutorial);
    ASSERT_NE(equip, nullptr);
    ASSERT_EQ(equip->Item.ID, 1) << "the worn glove is selected";
    // Started after the screen is open, so that it records the lines of the refused write and not
    // those of the build.
    engine::LogRecorder log;
    EXPECT_GT(UnderRefusingStore(row.how,
                                 [&] {
                                     row.act(*this, *equip);
                                     ASSERT_TRUE(runningIs<CharacterScene>()) << "the screen stays";
                                     // Waits inside the refusal until the box has opened, so the
                                     // rows are also checked while the store still refuses writes.
                                     advance(0.4f);
                                     ExpectNotSavedBox(equip->Message);
                                     row.kept(*this, *equip);
                                 }),
              0);
    EXPECT_TRUE(LoggedErrorNaming(log, "CharacterScene", row.logged)) << "an error names what was not stored";
    EXPECT_TRUE(tap(equip->Message.Ok));
    ASSERT_TRUE(runningIs<CharacterScene>()) << "Ok only closes a could-not-save box";
    advance(0.3f);
    EXPECT_FALSE(equip->Message.Line1->isVisible());

    // Closing the store stands for a later start: the second screen has to be built from what was
    // really stored, and the same checks have to hold for it.
    settings().close();
    CharacterScene* again = open(row.tutorial);
    ASSERT_NE(again, nullptr);
    row.kept(*this, *again);
}

const EquipRefusal kEquipRefusals[] = {
    {"ArmorPutOnWithDbFull",
     {},
     0,
     [](EquipRefusedWrite& t, CharacterScene& e) {
         // Two taps make the write: the first selects the armor in the grid, the second puts it
         // on.
         t.TapItem(e, 2);
         t.Tap(e.BtEquip);
     },
     "putting item 2 on Drasko was not stored",
     [](EquipRefusedWrite& t, CharacterScene& e) {
         t.ExpectGloveStillWorn(e);
         EXPECT_EQ(t.Hero().ArmorID, 0);
         EXPECT_EQ(t.Item(2).Used, "No");
         EXPECT_EQ(e.Hero.ArmorID, 0);
         EXPECT_EQ(EquipRefusedWrite::ButtonPicture(e.BtSlots[1]), "ArmorSlot.png");
         EXPECT_THAT(EquipRefusedWrite::Grid(e), ::testing::Contains(2));
     }},
    {"GloveTakenOffWithDbFull",
     {},
     0,
     [](EquipRefusedWrite& t, CharacterScene& e) { t.Tap(e.BtDrop); },
     "taking off item 1 on Drasko was not stored",
     [](EquipRefusedWrite& t, CharacterScene& e) { t.ExpectGloveStillWorn(e); }},
    {"UpgradeForHonorsWithDbFull",
     {},
     0,
     [](EquipRefusedWrite& t, CharacterScene& e) {
         // The first tap only brings up the two prices; the tap on a price is the payment.
         t.Tap(e.BtUpgrade);
         t.Tap(e.BtHonor);
     },
     "the upgrade of item 1 was not stored",
     [](EquipRefusedWrite& t, CharacterScene& e) {
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserHonors), 1000);
         EXPECT_EQ(e.Money.LbHonors->getString(), "1000");
         EXPECT_EQ(t.Item(1).UpLv, 1);
         EXPECT_EQ(e.LbItemLevel->getString(), "Lv.1/10");
     }},
    {"UpgradeForGemsWithBothFull",
     {engine::test::FailingStore::Files::Both},
     0,
     [](EquipRefusedWrite& t, CharacterScene& e) {
         t.Tap(e.BtUpgrade);
         t.Tap(e.BtGem);
     },
     "the upgrade of item 1 was not stored",
     [](EquipRefusedWrite& t, CharacterScene& e) {
         // An upgrade touches the item, its wearer and the currency. With both files refusing, all
         // three have to be as they were, since a raised item without its payment, or the reverse,
         // would leave them at odds.
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserGems), 100);
         EXPECT_EQ(e.Money.LbGems->getString(), "100");
         EXPECT_EQ(t.Item(1).UpLv, 1) << "the level is taken back";
         EXPECT_FLOAT_EQ(t.Item(1).AtkAdd, 15);
         EXPECT_EQ(t.Hero().Atk, e.Hero.Atk) << "and the wearer keeps his stats";
         EXPECT_EQ(e.LbItemLevel->getString(), "Lv.1/10");
     }},
    // Without its flag the inventory's way back would not lead here.
    {"InventoryDoorWithSettingsFull",
     {engine::test::FailingStore::Files::Settings},
     0,
     [](EquipRefusedWrite& t, CharacterScene& e) { t.Tap(e.BtItem); },
     "the way back from the inventory was not stored",
     [](EquipRefusedWrite& t, CharacterScene&) { EXPECT_FALSE(t.Settings().getBoolForKey(kUserIsCharacter)); }},
    // The lesson's last step: the home menu must not open on the old step.
    {"TutorialEndWithSettingsFull",
     {engine::test::FailingStore::Files::Settings},
     14,
     [](EquipRefusedWrite& t, CharacterScene& e) { t.Tap(e.BtClose); },
     "the end of the tutorial was not stored",
     [](EquipRefusedWrite& t, CharacterScene& e) {
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserTutorial), 14);
         // Ending the lesson sets both the step and the game mode to 0, so a refusal has to leave
         // both at their old values.
         EXPECT_EQ(t.Settings().getIntegerForKey(kUserModeGame), ModeStory);
         EXPECT_EQ(e.TutorialStep, 14);
     }},
};
// The case's name becomes part of the test's name, so it has to be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(EachWrite, EquipRefusedWrite, ::testing::ValuesIn(kEquipRefusals), RowName<EquipRefusal>);

TEST_F(EquipScene, AtItsCapAnItemShowsFullUpgrade) {
    // Stored at level 10, the cap of a White item, so there is no further level to sell.
    const int boot = addItem("Boot", 1, "White", 20, 0, 0, 0, 0, 10);
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    ASSERT_TRUE(tapItem(equip, boot));
    EXPECT_EQ(equip->LbItemLevel->getString(), "Lv.10/10");
    EXPECT_TRUE(equip->LbFullUpgrade->isVisible());
    EXPECT_FALSE(equip->BtUpgrade->isVisible());
}

TEST_F(EquipScene, TheTutorialLeadsFromEquipThroughUpgradeToHome) {
    CharacterScene* equip = open(12);
    ASSERT_NE(equip, nullptr);
    ASSERT_TRUE(equip->Tutorial.IsBuilt());
    EXPECT_FALSE(equip->BtClose->isEnabled());
    EXPECT_FALSE(equip->BtSlots[0]->isEnabled());
    EXPECT_FALSE(equip->BtEquip->isVisible());
    // Box 1 is turned on 2.6 s after the build. At 3.5 s its hint is still being typed, but
    // getString gives the whole text and not just the letters already showing.
    advance(3.5f);
    EXPECT_TRUE(equip->ListItemBt[0]->isEnabled());
    EXPECT_FALSE(equip->ListItemBt[1]->isEnabled());
    EXPECT_EQ(equip->Tutorial.Hint->getString(), "Tap Here To Select Item");

    ASSERT_TRUE(tap(equip->ListItemBt[0]));
    advance(0.3f);
    EXPECT_EQ(equip->Tutorial.Hint->getString(), "Tap Here To Equip Item");
    EXPECT_TRUE(shown(equip->BtEquip));
    EXPECT_FALSE(equip->ListItemBt[1]->isEnabled());
    EXPECT_FALSE(equip->BtClose->isEnabled());

    ASSERT_TRUE(tap(equip->BtEquip));
    EXPECT_EQ(equip->TutorialStep, 13);
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 12) << "step 13 is not stored";
    // A worn item would normally offer Remove. The lesson hides it, or the player could take off
    // the item that the next hint wants upgraded.
    EXPECT_FALSE(equip->BtDrop->isVisible());
    advance(3.5f);
    EXPECT_EQ(equip->Tutorial.Hint->getString(), "Tap Here To Upgrade Item.");
    ASSERT_TRUE(tap(equip->BtUpgrade));
    EXPECT_TRUE(shown(equip->BtHonor));
    // The lesson leads through the honors price alone, so the gem price beside it is held.
    EXPECT_FALSE(equip->BtGem->isEnabled());

    ASSERT_TRUE(tap(equip->BtHonor));
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 14);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1000 - 112);
    advance(0.6f);
    EXPECT_EQ(equip->Tutorial.Hint->getString(), "Now,Back To Menu Home And Play.");
    ASSERT_TRUE(equip->BtClose->isEnabled());
    // Given a value other than 0 so that the reset done by Close can be seen.
    settings().setIntegerForKey(kUserModeGame, ModeStory);
    ASSERT_TRUE(tap(equip->BtClose));
    EXPECT_TRUE(runningIs<Home>());
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 0);
    EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), 0);
}

TEST_F(EquipScene, LeavingMidTutorialKeepsStepTwelveAndNormalCloseGoesToHeroSelection) {
    CharacterScene* equip = open(12);
    ASSERT_NE(equip, nullptr);
    advance(3.5f);
    ASSERT_TRUE(tap(equip->ListItemBt[0]));
    advance(0.3f);
    ASSERT_TRUE(tap(equip->BtEquip));
    // The key press takes effect with the next frame, so step() has to run before the new screen
    // can be checked.
    pressBack();
    step();
    EXPECT_TRUE(runningIs<Home>());
    // Step 13 is never written, so a player who leaves here finds 12 in the store and gets the
    // lesson from its start again.
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 12);

    // Step 14 left without Close: no overlay, and Close still ends the tutorial.
    equip = open(14);
    ASSERT_NE(equip, nullptr);
    EXPECT_FALSE(equip->Tutorial.IsBuilt());
    ASSERT_TRUE(tap(equip->BtClose));
    EXPECT_TRUE(runningIs<Home>());
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 0);

    equip = open(0);
    ASSERT_NE(equip, nullptr);
    ASSERT_TRUE(tap(equip->BtClose));
    EXPECT_TRUE(runningIs<SelectHero>());
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 0);
}

TEST_F(EquipScene, TheTutorialMovesOnWhenTheGridIsEmpty) {
    // Everything worn: the lesson skips to the upgrade of the selected item.
    execute("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Drasko'");
    // The starters are the glove with ID 1 and the armor with ID 2; the hero's columns have to
    // match the item rows marked as worn.
    execute("UPDATE DataHero SET GloveID = 1, ArmorID = 2 WHERE HeroName = 'Drasko'");
    CharacterScene* equip = open(12);
    ASSERT_NE(equip, nullptr);
    // With nothing in the grid there is no item to tap and none to equip, so the lesson goes
    // straight on to the upgrade.
    EXPECT_EQ(equip->TutorialStep, 13);
    advance(3.5f);
    EXPECT_TRUE(equip->BtUpgrade->isEnabled());

    // Nothing at all: straight to the way home.
    execute("DELETE FROM DataItem");
    // The slots are cleared along with the items, or the hero would still name rows that are gone.
    execute("UPDATE DataHero SET GloveID = 0, ArmorID = 0");
    equip = open(12);
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->TutorialStep, 14);
    // Unlike step 13, step 14 is stored as soon as it is reached, so Close still ends the tutorial
    // after a restart.
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 14);
    advance(0.6f);
    ASSERT_TRUE(equip->BtClose->isEnabled());
    ASSERT_TRUE(tap(equip->BtClose));
    EXPECT_TRUE(runningIs<Home>());
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 0);
}

TEST_F(EquipScene, AHeroWithoutARowOrADatabaseGivesAnEmptyScreenThatCanBeLeft) {
    struct Case {
        const char* name;
        bool broken;
    };
    // The order matters: the database stays broken once it is, so the hero without a row has to
    // come first while it still works.
    for (const Case c : {Case{"Nobody", false}, Case{"Drasko", true}}) {
        SCOPED_TRACE(c.name);
        if (c.broken) breakDatabase();
        settings().setStringForKey(kUserLastHero, c.name);
        CharacterScene* equip = open();
        ASSERT_NE(equip, nullptr);
        EXPECT_TRUE(equip->ListItemSort.empty());
        EXPECT_EQ(equip->ItemsOnPage, 0);
        EXPECT_EQ(equip->Item.ID, 0);
        EXPECT_FALSE(equip->BtEquip->isVisible());
        EXPECT_FALSE(equip->BtUpgrade->isVisible());
        EXPECT_EQ(equip->Panel.LbExpPercent->getString(), "0%") << "a level of size 0";
        EXPECT_FALSE(tap(equip->ListItemBt[0])) << "empty boxes are disabled";
        ASSERT_TRUE(tap(equip->BtClose));
        EXPECT_TRUE(runningIs<SelectHero>());
        // Close has already left the screen, so it is opened once more to try the back key as the
        // second way out.
        open();
        pressBack();
        step();
        EXPECT_TRUE(runningIs<Home>());
    }
    EXPECT_EQ(heroRow("Hero").GloveID, 0);
}

// Where each door leads and what it writes: Close goes to hero selection at
// every step but 14, where it ends the tutorial for the main menu; the back
// key always opens the main menu; the plates and Ok open the shop on the
// tab of their currency.
TEST_F(EquipScene, EachDoorLeadsWhereItsTableSays) {
    struct Case {
        const char* door;
        int step;
        std::function<void(CharacterScene&)> act;
        const char* screen;
        int tutorialAfter, modeAfter;
        int shopTab;  // 0: not the shop
    };
    const Case cases[] = {
        {"close", 0, [this](CharacterScene& e) { tap(e.BtClose); }, "SelectHero", 0, 3, 0},
        {"close at step 13", 13, [this](CharacterScene& e) { tap(e.BtClose); }, "SelectHero", 13, 3, 0},
        {"close at step 14", 14, [this](CharacterScene& e) { tap(e.BtClose); }, "Home", 0, 0, 0},
        {"back key at step 14", 14,
         [this](CharacterScene&) {
             pressBack();
             step();
         },
         "Home", 14, 3, 0},
        {"skills", 0, [this](CharacterScene& e) { tap(e.BtSkill); }, "SkillScene", 0, 3, 0},
        {"training", 0, [this](CharacterScene& e) { tap(e.BtExp); }, "ExpScene", 0, 3, 0},
        {"gem plate", 0, [this](CharacterScene& e) { tap(static_cast<engine::Node*>(e.Money.GemBar)); }, "ShopScene", 0,
         3, 1},
        {"honors plate", 0, [this](CharacterScene& e) { tap(static_cast<engine::Node*>(e.Money.HonorBar)); },
         "ShopScene", 0, 3, 2},
        {"Ok after too few gems", 0,
         [this](CharacterScene& e) {
             // The screen holds its own copy of the balance from when it was opened, so the stored
             // amount and the member are emptied together.
             settings().setIntegerForKey(kUserGems, 0);
             e.Gems = 0;
             tap(e.BtUpgrade);
             tap(e.BtGem);
             advance(0.4f);
             tap(e.Message.Ok);
         },
         "ShopScene", 0, 3, 1},
        {"Ok after too few honors", 0,
         [this](CharacterScene& e) {
             settings().setIntegerForKey(kUserHonors, 0);
             e.Honors = 0;
             tap(e.BtUpgrade);
             tap(e.BtHonor);
             advance(0.4f);
             tap(e.Message.Ok);
         },
         "ShopScene", 0, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        // Set anew for each case, so a mode left alone (3) can be told from one that was reset
        // (0). Among these doors only Close at step 14 resets it.
        settings().setIntegerForKey(kUserModeGame, 3);
        CharacterScene* equip = open(c.step);
        ASSERT_NE(equip, nullptr);
        if (c.step != 0) advance(1.0f);
        equip->BtClose->setEnabled(true);  // the lesson's own timing is another test's
        c.act(*equip);
        EXPECT_EQ(screenOf(runningScene()), c.screen);
        EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), c.tutorialAfter);
        EXPECT_EQ(settings().getIntegerForKey(kUserModeGame), c.modeAfter);
        if (c.shopTab != 0) {
            ASSERT_NO_FATAL_FAILURE(expectShopOn(c.shopTab));
        }
    }
}

// The screen's buttons, price line and message box as its layout tables
// place them (on the 1334 x 768 frame a design point is a screen point).
TEST_F(EquipScene, TheLayoutTablesPlaceEveryButtonAndTheBox) {
    CharacterScene* e = open();
    ASSERT_NE(e, nullptr);
    struct Row {
        const char* name;
        engine::Node* node;
        const char* look;
        float x, y, sx, sy;
    };
    // The expected look is a picture name for sprites and buttons and the text for labels. The
    // prices 112 and 11 belong to the starter glove, which is selected on opening. The message box
    // is built along with the screen and waits hidden, its panel at scale 0.
    const Row rows[] = {
        {"BtClose", e->BtClose, "CloseBt.png", 1292, 729, 0.75f, 0.75f},
        {"BtItem", e->BtItem, "ItemBt.png", 412, 736, 0.91f, 1},
        {"BtSkill", e->BtSkill, "SkillBt.png", 598, 736, 0.91f, 1},
        {"BtExp", e->BtExp, "ExpBt.png", 784, 736, 0.91f, 1},
        {"BtGem", e->BtGem, "BlankBt.png", 657, 434, 1, 1},
        {"BtHonor", e->BtHonor, "BlankBt.png", 457, 434, 1, 1},
        {"BtUpgrade", e->BtUpgrade, "UpgradeBt.png", 557, 434, 1, 1},
        {"BtGlove", e->BtSlots[0], "GloveSlot.png", 887, 614, 0.6f, 0.6f},
        {"BtArmor", e->BtSlots[1], "ArmorSlot.png", 1037, 614, 0.6f, 0.6f},
        {"BtBoot", e->BtSlots[2], "BootSlot.png", 1187, 614, 0.6f, 0.6f},
        {"BtGlimsor", e->BtSlots[3], "GlimsorSlot.png", 887, 484, 0.6f, 0.6f},
        {"BtEarring", e->BtSlots[4], "EarringSlot.png", 1037, 484, 0.6f, 0.6f},
        {"BtKiMeter", e->BtSlots[5], "KiMeterSlot.png", 1187, 484, 0.6f, 0.6f},
        {"BtTapLeft", e->BtTapLeft, "TapLeft.png", 380, 249, 0.9f, 1},
        {"BtTapRight", e->BtTapRight, "TapRight.png", 1249, 249, 0.9f, 1},
        {"LbPriceGem", e->LbPriceGem, "11", 692, 430, 0.7f, 0.6f},
        {"SpPriceGem", e->SpPriceGem, "GemBar.png", 712, 432, 0.7f, 0.7f},
        {"LbPriceHonor", e->LbPriceHonor, "112", 497, 430, 0.7f, 0.6f},
        {"SpPriceHonor", e->SpPriceHonor, "StarBar.png", 517, 432, 0.7f, 0.7f},
        {"BgBlackMessage", e->Message.Dim, "BgBlack.png", 667, 384, 1, 20},
        {"BgMessage", e->Message.Panel, "BgMessage.png", 797, 404, 0, 0},
        {"SpWarning", e->Message.Sign, "Warning.png", 797, 539, 0.65f, 0.65f},
        {"LbMessage1", e->Message.Line1, "Not Enough Honors !!!", 807, 444, 0.8f, 0.7f},
        {"LbMessage2", e->Message.Line2, "Do You Want Buy More Honors!", 807, 384, 0.8f, 0.7f},
        {"BtOk", e->Message.Ok, "OkBt.png", 707, 294, 1, 1},
        {"BtCancel", e->Message.Cancel, "CancelBt.png", 912, 294, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.node, nullptr);
        // picture() gives an empty text for anything but a sprite; the two casts below then put in
        // a label's text or a button's normal picture.
        std::string look = picture(r.node);
        if (auto* l = dynamic_cast<engine::Label*>(r.node)) look = l->getString();
        if (auto* b = dynamic_cast<engine::MenuItemImage*>(r.node)) look = buttonPicture(b);
        EXPECT_EQ(look, r.look);
        EXPECT_FLOAT_EQ(r.node->getPositionX(), r.x);
        EXPECT_FLOAT_EQ(r.node->getPositionY(), r.y);
        EXPECT_FLOAT_EQ(r.node->getScaleX(), r.sx);
        EXPECT_FLOAT_EQ(r.node->getScaleY(), r.sy);
    }
    // Grid box n stands at x 477 + 135 ((n - 1) mod 6), y 309 or 174.
    ASSERT_EQ(e->ListItemBt.size(), 12u);
    // Worked for box 8: (8 - 1) mod 6 = 1, so x is 477 + 135 = 612, and as the second row starts
    // after box 6, y is 174.
    for (size_t n = 1; n <= 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FLOAT_EQ(e->ListItemBt[n - 1]->getPositionX(), 477.0f + 135.0f * static_cast<float>((n - 1) % 6));
        EXPECT_FLOAT_EQ(e->ListItemBt[n - 1]->getPositionY(), n <= 6 ? 309.0f : 174.0f);
        EXPECT_FLOAT_EQ(e->ListItemBt[n - 1]->getScaleX(), 0.6f);
    }
    // The currency header: icons and counters at z 10.
    const struct {
        engine::Node* node;
        float x, y;
    } header[] = {{e->Money.IconHonor, 1047, 736}, {e->Money.IconGem, 1232, 736}, {e->Money.LbHonors, 1027, 734},
                  {e->Money.LbGems, 1212, 734},    {e->Money.HonorBar, 977, 736}, {e->Money.GemBar, 1162, 736}};
    for (const auto& h : header) {
        EXPECT_EQ(h.node->getPosition(), engine::Vec2(h.x, h.y));
        // The two plates are menu items and are left out: a local z order ranks a node among its
        // siblings, and these belong to a menu.
        if (dynamic_cast<engine::MenuItem*>(h.node) == nullptr) {
            EXPECT_EQ(h.node->getLocalZOrder(), 10);
        }
    }
    EXPECT_EQ(e->Message.Menu->getLocalZOrder(), 110);
    EXPECT_EQ(e->Message.Dim->getOpacity(), 60);
    for (engine::Node* n : {static_cast<engine::Node*>(e->Message.Panel), static_cast<engine::Node*>(e->Message.Line1),
                            static_cast<engine::Node*>(e->Message.Ok)})
        EXPECT_FALSE(n->isVisible());
}

// Only step 12 builds the lesson and takes the screen's buttons.
TEST_F(EquipScene, OnlyStepTwelveBuildsTheLesson) {
    // The neighbors 11 and 13 are tried as well as 0 and 14, so a comparison such as "12 or later"
    // would not pass.
    for (const int step : {0, 11, 12, 13, 14}) {
        SCOPED_TRACE(step);
        CharacterScene* e = open(step);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Tutorial.IsBuilt(), step == 12);
        EXPECT_EQ(e->BtClose->isEnabled(), step != 12);
        EXPECT_EQ(e->BtSkill->isEnabled(), step != 12);
    }
}

// The lesson's overlay at step 12, as built (before its script runs).
TEST_F(EquipScene, TheTutorialOverlayStandsWhereItsTableSays) {
    CharacterScene* e = open(12);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->Tutorial.IsBuilt());
    const TutorialHand& t = e->Tutorial;
    struct Row {
        const char* name;
        engine::Node* node;
        const char* picture;
        float x, y, sx, sy;
        int z;
    };
    // The copy of the target carries the picture, place and scale of grid box 1, where the first
    // white glove lies. The hand stands 30 right of it and 40 below, at z 101 and so above the
    // dimmed layer.
    const Row rows[] = {
        {"BgBlackTut1", t.Dim, "BgBlack.png", 667, 384, 1, 20, 1},
        {"BgBlackTut2", t.Bar, "BgBlack.png", 667, 124, 1, -1, 1},  // flat when built, opening by now
        {"SpItemTut", t.Target, "WhiteGlove1Sao.png", 477, 309, 0.6f, 0.6f, 1},
        {"SpHandTut", t.Hand, "HandTut.png", 507, 269, 1, 1, 101},
        {"LbTut", t.Hint, "", 667, 124, 0.85f, 0.75f, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NE(r.node, nullptr);
        // An empty picture marks the label, which is checked by its font after the loop.
        if (*r.picture != 0) {
            EXPECT_EQ(picture(r.node), r.picture);
        }
        EXPECT_FLOAT_EQ(r.node->getPositionX(), r.x);
        EXPECT_FLOAT_EQ(r.node->getPositionY(), r.y);
        EXPECT_FLOAT_EQ(r.node->getScaleX(), r.sx);
        // A negative value stands for a scale that is still changing: open() has already run a
        // frame, in which the bar began to unfold, so there is no fixed height to compare.
        if (r.sy >= 0) {
            EXPECT_FLOAT_EQ(r.node->getScaleY(), r.sy);
        }
        EXPECT_EQ(r.node->getLocalZOrder(), r.z);
    }
    EXPECT_EQ(t.Hint->getBMFontFilePath(), "fonts/GoldFont.fnt");
}

// Where the lesson's lit copy and hand stand after each step, and which of
// the buttons it steers are live: the copy lies over the button the hint
// names, drawn as that button, and the hand beside it; the lesson holds
// every other one, so at step 14 Close alone is live.
TEST_F(EquipScene, AfterEachStepTheLitCopyAndTheHandStandOverTheLiveButton) {
    CharacterScene* e = open(12);
    ASSERT_NE(e, nullptr);
    const TutorialHand& t = e->Tutorial;
    struct Step {
        const char* after;
        std::function<void()> act;
        const char* picture;
        float x, y, sx, sy;
        float handX, handY;
        std::vector<engine::MenuItemImage*> live;  // the first is the one pointed at
    };
    // Each case goes on from where the one before it left the screen, so they cannot be reordered
    // or run alone. The waits are chosen from the lesson's timing: for instance, the hint after
    // Equip comes 2.9 s after the tap, and 3.2 s is just past it.
    const Step steps[] = {
        {"the first hints",
         [this] { advance(3.5f); },
         "WhiteGlove1Sao.png",
         477,
         309,
         0.6f,
         0.6f,
         507,
         269,
         {e->ListItemBt[0]}},
        {"box 1",
         [&] {
             ASSERT_TRUE(tap(e->ListItemBt[0]));
             // Short, because the lesson moves on to Equip without folding its bar first; the
             // button now lies over box 1, which is why the place stays at 477, 309 while picture
             // and scale change.
             advance(0.3f);
         },
         "EquipItem.png",
         477,
         309,
         0.72f,
         0.75f,
         507,
         269,
         {e->BtEquip}},
        {"Equip",
         [&] {
             ASSERT_TRUE(tap(e->BtEquip));
             advance(3.2f);
         },
         "UpgradeBt.png",
         557,
         434,
         1,
         1,
         577,
         404,
         {e->BtUpgrade}},
        {"Upgrade", [&] { ASSERT_TRUE(tap(e->BtUpgrade)); }, "BlankBt.png", 457, 434, 1, 1, 477, 396, {e->BtHonor}},
        {"the honors price",
         [&] {
             ASSERT_TRUE(tap(e->BtHonor));
             advance(0.6f);
         },
         "CloseBt.png",
         1292,
         729,
         0.75f,
         0.75f,
         1307,
         684,
         {e->BtClose}},
    };
    // Includes buttons that no step ever turns on, such as the second box, the gem price and the
    // inventory door, so the check also shows what stays held from start to end.
    const std::vector<engine::MenuItemImage*> steered = {e->ListItemBt[0], e->ListItemBt[1], e->BtEquip, e->BtUpgrade,
                                                         e->BtHonor,       e->BtGem,         e->BtClose, e->BtItem};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.after);
        s.act();
        EXPECT_EQ(picture(t.Target), s.picture);
        EXPECT_FLOAT_EQ(t.Target->getPositionX(), s.x);
        EXPECT_FLOAT_EQ(t.Target->getPositionY(), s.y);
        EXPECT_FLOAT_EQ(t.Target->getScaleX(), s.sx);
        EXPECT_FLOAT_EQ(t.Target->getScaleY(), s.sy);
        EXPECT_EQ(t.Target->getOpacity(), 255) << "lit";
        EXPECT_FLOAT_EQ(t.Hand->getPositionX(), s.handX);
        EXPECT_FLOAT_EQ(t.Hand->getPositionY(), s.handY);
        EXPECT_GT(t.Hand->getOpacity(), 0);
        for (engine::MenuItemImage* button : steered) {
            // A button passes only if its state matches the list of live ones, so one left on by
            // mistake fails just like one left off.
            const bool live = std::find(s.live.begin(), s.live.end(), button) != s.live.end();
            EXPECT_EQ(shown(button), live) << button->getNormalImageName();
        }
        EXPECT_FLOAT_EQ(s.live[0]->getPositionX(), s.x) << "the copy lies over the button pointed at";
        EXPECT_FLOAT_EQ(s.live[0]->getPositionY(), s.y);
    }
}

// The banner: only with ads on, no banner showing, the stored tutorial step 0
// and at most 40 ad clicks; the gift label with ads on, a banner loaded and
// at most 40 clicks, whatever the step.
TEST_F(EquipScene, TheBannerAndTheGiftLabelFollowTheirThresholds) {
    struct Case {
        int step, clickAdv;
        bool showing, banner, giftLabel;
    };
    // 40 is the last count of clicks that still allows both and 41 ends both. The steps 12 and 14
    // stop the banner but not the label, and so does a banner that is already showing.
    const Case cases[] = {
        {0, 0, false, true, true},   {0, 40, false, true, true},  {0, 41, false, false, false},
        {12, 0, false, false, true}, {14, 0, false, false, true}, {0, 0, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " clicks " << c.clickAdv << " showing " << c.showing);
        // Made new for every case, so a call recorded in one cannot satisfy the check of the next.
        RecordingAdHost host;
        host.trueQueries.insert("IsLoadedBanner");
        if (c.showing) host.trueQueries.insert("IsShowBanner");
        // Stored before open(), as the screen settles banner and label while it is being built.
        settings().setBoolForKey(kUserShowAd, true);
        settings().setIntegerForKey(kUserClickAdv, c.clickAdv);
        CharacterScene* e = open(c.step);
        ASSERT_NE(e, nullptr);
        const bool loaded =
            std::find(host.calls.begin(), host.calls.end(), std::string("loadBannerBot")) != host.calls.end();
        EXPECT_EQ(loaded, c.banner);
        EXPECT_EQ(e->LbClickAd != nullptr, c.giftLabel);
    }
}

// The item panel shows the rows its grade carries, from the top at design
// heights 248, 221, 194, 167 and 140 above the middle (y 632 .. 524); the
// other rows are hidden.
TEST_F(EquipScene, TheItemPanelStacksTheRowsOfTheGradeFromTheTop) {
    struct Case {
        const char* type;
        const char* grade;
        std::array<bool, 5> shown;  // ATK, DEF, HP, KI, CRIT
    };
    const Case cases[] = {
        {"Armor", "Green", {false, true, true, false, false}},
        {"Glove", "Gold", {true, true, false, true, false}},
        {"Boot", "Unique", {true, true, true, true, true}},
        {"KiMeter", "White", {false, false, false, true, false}},
    };
    // The middle of the 768 high frame is 384, so the top row stands at 384 + 248 = 632 and each
    // further one 27 lower.
    const float heights[] = {632, 605, 578, 551, 524};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.type);
        // All five bonuses are above zero, so a hidden row can only come from the grade and not
        // from an empty value.
        const int id = addItem(c.type, 1, c.grade, 10, 10, 10, 10, 0.1f);
        CharacterScene* e = open();
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(tapItem(e, id));
        // Counts the rows shown so far. The Green armor hides ATK, so DEF is the first to be shown
        // and takes 632, and HP follows at 605; a gap left for ATK would fail here.
        size_t next = 0;
        for (size_t row = 0; row < 5; ++row) {
            EXPECT_EQ(e->LbItemCaption[row]->isVisible(), c.shown[row]) << row;
            EXPECT_EQ(e->LbItemValue[row]->isVisible(), c.shown[row]) << row;
            if (!c.shown[row]) continue;
            EXPECT_FLOAT_EQ(e->LbItemCaption[row]->getPositionY(), heights[next]) << row;
            EXPECT_FLOAT_EQ(e->LbItemValue[row]->getPositionY(), heights[next]) << row;
            ++next;
        }
    }
}

// The honors sign of the upgrade price stands 25 design units right of the
// price's right end, at y 490, for a short and a long price alike.
TEST_F(EquipScene, TheUpgradePriceSignFollowsThePrice) {
    // Stored below the cap of its grade, so the price and its sign are shown instead of the full
    // upgrade label, and its price is much longer than the glove's 112.
    const int dear = addItem("Boot", 5, "Unique", 20, 0, 0, 0, 0, 25);
    CharacterScene* e = open();
    ASSERT_NE(e, nullptr);
    for (const int id : {1, dear}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(tapItem(e, id));
        ASSERT_TRUE(e->StarBarPrice->isVisible());
        const float width = e->LbUpgradePrice->getContentSize().width;
        // The label is placed by its middle, so its right end lies half its width further on; a
        // sign at a fixed place would fit only one of the two prices.
        EXPECT_NEAR(e->StarBarPrice->getPositionX(), e->LbUpgradePrice->getPositionX() + width / 2 + 25, 0.01f)
            << e->LbUpgradePrice->getString();
        EXPECT_FLOAT_EQ(e->StarBarPrice->getPositionY(), 490);
    }
}

TEST_F(EquipScene, DoorsOpenTheirScreens) {
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    // Cleared first, so that the true found after the tap must have been written by the door.
    settings().setBoolForKey(kUserIsCharacter, false);
    ASSERT_TRUE(tap(equip->BtItem));
    EXPECT_TRUE(runningIs<AllItemScene>());
    EXPECT_TRUE(settings().getBoolForKey(kUserIsCharacter));
    equip = open();
    ASSERT_TRUE(tap(equip->BtExp));
    EXPECT_TRUE(runningIs<ExpScene>());
    equip = open();
    ASSERT_TRUE(tap(static_cast<engine::Node*>(equip->Money.HonorBar)));
    EXPECT_TRUE(runningIs<ShopScene>());
}

// A hurried player: a door (or the back key) and a write tapped in one
// frame. The door wins and the write is not heard, so the next screen,
// built from the stored rows, never sees them change under it.
TEST_F(EquipScene, ADoorAndAWriteInOneFrameLeaveTheRowsAsTheDoorFoundThem) {
    struct Case {
        const char* what;
        std::function<void(CharacterScene&)> before;
        std::function<void(CharacterScene&)> door;
        std::function<engine::Node*(CharacterScene&)> write;
        std::function<bool()> leftFor;
    };
    const Case cases[] = {
        {"training door, then the honors price", [this](CharacterScene& e) { ASSERT_TRUE(tap(e.BtUpgrade)); },
         [this](CharacterScene& e) { touchNode(e.BtExp); }, [](CharacterScene& e) { return e.BtHonor; },
         [this] { return runningIs<ExpScene>(); }},
        {"skills door, then the gems price", [this](CharacterScene& e) { ASSERT_TRUE(tap(e.BtUpgrade)); },
         [this](CharacterScene& e) { touchNode(e.BtSkill); }, [](CharacterScene& e) { return e.BtGem; },
         [this] { return runningIs<SkillScene>(); }},
        {"honors plate, then the honors price", [this](CharacterScene& e) { ASSERT_TRUE(tap(e.BtUpgrade)); },
         [this](CharacterScene& e) { touchNode(e.Money.HonorBar); }, [](CharacterScene& e) { return e.BtHonor; },
         [this] { return runningIs<ShopScene>(); }},
        {"inventory door, then Equip", [this](CharacterScene& e) { ASSERT_TRUE(tapItem(&e, 2)); },
         [this](CharacterScene& e) { touchNode(e.BtItem); }, [](CharacterScene& e) { return e.BtEquip; },
         [this] { return runningIs<AllItemScene>(); }},
        {"Close, then Drop", [](CharacterScene&) {}, [this](CharacterScene& e) { touchNode(e.BtClose); },
         [](CharacterScene& e) { return e.BtDrop; }, [this] { return runningIs<SelectHero>(); }},
        {"the back key, then Drop", [](CharacterScene&) {}, [this](CharacterScene&) { pressBack(); },
         [](CharacterScene& e) { return e.BtDrop; }, [this] { return runningIs<Home>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same rows, whatever the one before did: the glove is worn, so
        // Drop has something to take off, and the armor lies in the grid, so Equip has something
        // to put on.
        execute("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Drasko' WHERE ID = 1");
        execute("UPDATE DataItem SET Used = 'No', HeroUsed = 'Unknow' WHERE ID = 2");
        execute("UPDATE DataHero SET GloveID = 1, ArmorID = 0 WHERE HeroName = 'Drasko'");
        const DataHero before = heroRow();
        CharacterScene* equip = open();
        ASSERT_NE(equip, nullptr);
        c.before(*equip);
        // Looked up before the door is touched, while the screen it belongs to is surely still
        // there.
        engine::Node* write = c.write(*equip);
        ASSERT_TRUE(write->isVisible()) << "the write is offered";
        // Touches and the back key only wait for the next frame, so the single step() below
        // delivers the door and the write together, the door first. Running a frame between the
        // two would test an ordinary change of screen instead.
        c.door(*equip);
        touchNode(write);
        step();
        EXPECT_TRUE(c.leftFor());
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1000);
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 100);
        EXPECT_EQ(itemRow(1).UpLv, 1);
        EXPECT_EQ(itemRow(1).Used, "Yes");
        EXPECT_EQ(itemRow(2).Used, "No");
        EXPECT_EQ(heroRow(), before);
    }
}

// Step 13 of the lesson: the refresh after Equip offers Upgrade at once, but
// the lesson holds it until its hint points at it (2.9 s after Equip: the
// bar folds and opens in 0.2 s each, the first hint stays 2.3 s, 0.2 s of
// pause), so no tap can open the payment pair before the overlay is there.
// With a second page of items the page arrow shows, and the lesson holds it
// at every step: no tap turns the page the hint is about, and the first page
// stays shown to the lesson's end.
TEST_F(EquipScene, TheLessonHoldsThePageArrowsAtEveryStep) {
    // 12 gloves and the two starters make 14 items, so there is a second page and the right arrow
    // has a reason to show.
    for (int k = 0; k < 12; ++k) addItem("Glove", 1, "White", 10);
    CharacterScene* equip = open(12);
    ASSERT_NE(equip, nullptr);
    // Checks visible and enabled apart, because the arrow has to be seen and still not react; the
    // attempted tap then proves that the page really stays at 0.
    auto expectArrowsHeld = [&](const char* step) {
        EXPECT_TRUE(equip->BtTapRight->isVisible()) << step << ": a second page to go to";
        EXPECT_FALSE(equip->BtTapRight->isEnabled()) << step;
        EXPECT_FALSE(Live(equip->BtTapLeft)) << step;
        EXPECT_FALSE(tap(equip->BtTapRight)) << step;
        EXPECT_EQ(equip->PageIndex, 0) << step;
    };
    expectArrowsHeld("at the build");
    advance(3.5f);
    ASSERT_EQ(equip->Tutorial.Hint->getString(), "Tap Here To Select Item");
    expectArrowsHeld("pointing at the first item");
    ASSERT_TRUE(tap(equip->ListItemBt[0]));
    advance(0.3f);
    expectArrowsHeld("pointing at Equip");
    ASSERT_TRUE(tap(equip->BtEquip));
    // Waits past the 2.9 s that the hint for Upgrade takes to come up after Equip.
    advance(3.5f);
    ASSERT_EQ(equip->Tutorial.Hint->getString(), "Tap Here To Upgrade Item.");
    expectArrowsHeld("pointing at Upgrade");
    ASSERT_TRUE(tap(equip->BtUpgrade));
    expectArrowsHeld("pointing at the price");
    ASSERT_TRUE(tap(equip->BtHonor));
    advance(0.6f);
    ASSERT_EQ(equip->Tutorial.Hint->getString(), "Now,Back To Menu Home And Play.");
    expectArrowsHeld("pointing at Close");
}

TEST_F(EquipScene, TheLessonHoldsUpgradeUntilItsHintPointsAtIt) {
    CharacterScene* equip = open(12);
    ASSERT_NE(equip, nullptr);
    advance(3.5f);
    ASSERT_TRUE(tap(equip->ListItemBt[0]));
    advance(0.3f);
    ASSERT_TRUE(tap(equip->BtEquip));
    ASSERT_EQ(equip->TutorialStep, 13);
    EXPECT_TRUE(equip->BtUpgrade->isVisible());
    EXPECT_FALSE(equip->BtUpgrade->isEnabled()) << "held in Equip's own frame";
    // Starts counting at the tap on Equip, so the times given to Until() below are seconds since
    // that tap.
    FrameClock clock([this] { step(); }, kFrameTime, kFrameTime);
    clock.Until(0.1f);
    touchNode(equip->BtUpgrade);
    step();
    EXPECT_FALSE(equip->BtHonor->isVisible()) << "a tap 0.1 s after Equip opens no payment";
    // 2.8 s and 3.0 s lie on either side of the moment the hint appears, which is 0.2 + 0.2 + 2.3
    // + 0.2 = 2.9 s after Equip.
    clock.Until(2.8f);
    EXPECT_FALSE(equip->BtUpgrade->isEnabled());
    EXPECT_NE(equip->Tutorial.Hint->getString(), "Tap Here To Upgrade Item.");
    clock.Until(3.0f);
    EXPECT_TRUE(shown(equip->BtUpgrade));
    EXPECT_EQ(equip->Tutorial.Hint->getString(), "Tap Here To Upgrade Item.");
    EXPECT_EQ(equip->Tutorial.Target->getResourceName(), "UpgradeBt.png");
    EXPECT_EQ(equip->Tutorial.Target->getPosition(), engine::Vec2(557, 434));
    EXPECT_EQ(equip->Tutorial.Hand->getPosition(), engine::Vec2(577, 404));
    ASSERT_TRUE(tap(equip->BtUpgrade));
    EXPECT_TRUE(shown(equip->BtHonor));
    EXPECT_EQ(equip->Tutorial.Hand->getPosition(), engine::Vec2(477, 396)) << "the hand follows to the price";
}

// A payment refused at step 13 (a shortage, or a write that does not land)
// closes the payment pair; after the box the lesson points at Upgrade
// again, its lit copy and hand there, and Upgrade is the only live button,
// so the player can try once more.
TEST_F(EquipScene, ARefusedLessonPaymentPointsAtUpgradeAgain) {
    struct Case {
        const char* what;
        int honors;
        bool refuse;
    };
    // 10 honors do not cover the price, while 50000 cover it easily, so in the second case nothing
    // but the refused write can stop the payment.
    const Case cases[] = {{"a shortage", 10, false}, {"a refused write", 50000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().setIntegerForKey(kUserHonors, c.honors);
        CharacterScene* e = open(12);
        ASSERT_NE(e, nullptr);
        advance(3.5f);
        // The first pass leaves the glove worn, as only its payment failed, so in the second pass
        // the armor is the item in box 1. The lesson has to work the same with either.
        ASSERT_TRUE(tap(e->ListItemBt[0]));
        advance(0.3f);
        ASSERT_TRUE(tap(e->BtEquip));
        advance(3.2f);
        ASSERT_TRUE(tap(e->BtUpgrade));
        {
            engine::test::FailingStore full(engine::test::FailingStore::Files::GameDatabase);
            // The same block serves both cases: for the shortage the refusal is ended before the
            // tap. For the other it ends with the scope, so the box is closed with the store
            // working again.
            if (!c.refuse) full.Stop();
            ASSERT_TRUE(tap(e->BtHonor));
        }
        advance(0.4f);
        ASSERT_TRUE(shown(e->Message.Ok));
        EXPECT_EQ(e->TutorialStep, 13);
        // The box for a shortage has a Cancel, and its Ok would leave for the shop. The box for a
        // failed write offers Ok alone, which just closes it.
        ASSERT_TRUE(tap(e->Message.Cancel->isVisible() ? e->Message.Cancel : e->Message.Ok));
        advance(0.3f);
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), c.honors) << "nothing paid";
        EXPECT_FALSE(e->BtHonor->isVisible());
        EXPECT_EQ(picture(e->Tutorial.Target), "UpgradeBt.png");
        EXPECT_EQ(e->Tutorial.Target->getPosition(), engine::Vec2(557, 434));
        EXPECT_EQ(e->Tutorial.Hand->getPosition(), engine::Vec2(577, 404));
        for (engine::MenuItemImage* button :
             {e->BtClose, e->BtItem, e->BtSkill, e->BtExp, e->BtGem, e->ListItemBt[1]}) {
            EXPECT_FALSE(engine::IsReachable(*button)) << button->getNormalImageName();
        }
        EXPECT_TRUE(engine::IsReachable(*e->BtUpgrade));
        EXPECT_EQ(e->BtUpgrade->getPosition(), e->Tutorial.Target->getPosition());
    }
}

// The first hint of the lesson: the strip opens in 0.2 s, then the label is
// shown and types "You Have 6 Slots To Equip Items" (31 letters) over 1.5 s
// while it holds, so it reads whole at 1.7 s; it fades out over 0.4 s, is
// cleared at 2.1 s, fades back in over 0.5 s, and at 2.6 s the second hint
// (23 letters over 1.2 s) starts and box 1 is turned on. Letters shown at
// an instant: the floor of 31 (or 23) times the share of the typing gone.
TEST_F(EquipScene, TheFirstHintTypesOnThroughItsHoldAndTheSecondComesAtTwoPointSix) {
    CharacterScene* equip = open(12);
    ASSERT_NE(equip, nullptr);
    struct Instant {
        float at;
        bool hintShown;
        const char* letters;  // exactly the letters shown
        bool boxOn;
    };
    const Instant instants[] = {
        {0.15f, false, "", false},
        {0.5f, true, "You Ha", false},                            // 0.3 s of 1.5: 6.2 letters
        {0.95f, true, "You Have 6 Slot", false},                  // 0.75 s: 15.5
        {1.1f, true, "You Have 6 Slots T", false},                // 0.9 s: 18.6
        {1.75f, true, "You Have 6 Slots To Equip Items", false},  // typed whole at 1.7 s
        {2.05f, true, "You Have 6 Slots To Equip Items", false},  // fading out
        {2.15f, true, "", false},                                 // cleared at 2.1 s
        {2.55f, true, "", false},                                 // just before the second hint
        {2.78f, true, "Tap", true},                               // 0.18 s of 1.2: 3.45 letters
        {4.0f, true, "Tap Here To Select Item", true},
    };
    // The clock only runs forward, so the instants in the table have to rise.
    FrameClock clock([this] { step(); }, kFrameTime, kFrameTime);
    for (const Instant& i : instants) {
        SCOPED_TRACE(i.at);
        clock.Until(i.at);
        EXPECT_EQ(equip->Tutorial.Hint->isVisible(), i.hintShown);
        if (i.hintShown) {
            // getDisplayedString gives the letters typed so far, spaces counted: 0.3 s of 1.5 s
            // over 31 letters is 6.2, cut to the 6 of "You Ha".
            EXPECT_EQ(equip->Tutorial.Hint->getDisplayedString(), i.letters);
        }
        // The box has to come on together with the second hint and not before it, or the player
        // could select an item while the first text is still on show.
        EXPECT_EQ(equip->ListItemBt[0]->isEnabled(), i.boxOn);
    }
}

// The box of this screen leaves the steps already running on its panel
// alone: a shortage opened again while Cancel's closing still runs lets that
// closing end 0.15 s after Cancel (the contents still hidden, the reopened
// box's panel left shown), and the new opening still shows its contents
// 0.3 s after its tap, over its panel.
TEST_F(EquipScene, TheBoxLeavesTheStepsRunningOnItsPanel) {
    settings().setIntegerForKey(kUserHonors, 0);
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    ASSERT_TRUE(tap(equip->BtUpgrade));
    ASSERT_TRUE(tap(equip->BtHonor));
    // Just past the 0.3 s the opening needs, so Cancel is there to be tapped.
    advance(0.35f);
    ASSERT_TRUE(shown(equip->Message.Cancel));
    ASSERT_TRUE(tap(equip->Message.Cancel));  // the closing starts: 0.15 s
    ASSERT_TRUE(tap(equip->BtUpgrade));
    ASSERT_TRUE(tap(equip->BtHonor));  // a new opening, 2 frames into the closing
    // The closing, 0.15 s long, is over by now, while the second opening, 0.3 s long, is about
    // halfway. The panel must have survived the closing, and the contents are not due yet.
    advance(0.15f);
    EXPECT_TRUE(equip->Message.Panel->isVisible()) << "the closing ran to its end under the reopened box";
    EXPECT_FALSE(equip->Message.Line1->isVisible());
    // Brings the second opening to its full 0.3 s, when the contents are shown.
    advance(0.15f);
    EXPECT_TRUE(equip->Message.Line1->isVisible()) << "the opening ran to its end too";
    EXPECT_TRUE(equip->Message.Panel->isVisible() && equip->Message.Dim->isVisible()) << "over its panel and dim";
    EXPECT_EQ(equip->Message.Line1->getString(), "Not Enough Honors !!!");
    EXPECT_TRUE(shown(equip->Message.Ok));
}

}  // namespace

// On every screen that shows the hero panel, the custom hero is dressed in
// the order that puts each piece over the one below it: trousers over his
// portrait, the shirt over the trousers, the hair over the shirt, and the
// star over them all.
TEST_F(EquipScene, EveryHeroPanelDressesTheCustomHeroTrousersShirtThenHair) {
    execute("UPDATE DataEditHero SET Hair = 'TocVX', Shirt = 'AoVX', Pant = 'QuanVX' WHERE ID = 1");
    settings().setStringForKey(kUserLastHero, "Hero");
    struct Row {
        const char* RowName;
        std::function<engine::Scene*()> create;
        // A function and not a pointer, since the panel exists only once its screen is running; it
        // gives null if another screen came up, which ends the test before the panel is used.
        std::function<const HeroPanel*()> panel;
    };
    const Row rows[] = {
        {"equipment", [] { return CharacterScene::createScene(); },
         [this]() -> const HeroPanel* {
             return screenAs<CharacterScene>() ? &screenAs<CharacterScene>()->Panel : nullptr;
         }},
        {"training", [] { return ExpScene::createScene(); },
         [this]() -> const HeroPanel* { return screenAs<ExpScene>() ? &screenAs<ExpScene>()->Panel : nullptr; }},
        {"skills", [] { return SkillScene::createScene(); },
         [this]() -> const HeroPanel* { return screenAs<SkillScene>() ? &screenAs<SkillScene>()->Panel : nullptr; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        runScene(row.create());
        step();
        const HeroPanel* p = row.panel();
        ASSERT_NE(p, nullptr);
        // The outfit sprites belong to the custom hero, so they have to be there before their
        // drawing order can be compared.
        ASSERT_TRUE(p->SpritePant != nullptr && p->SpriteShirt != nullptr && p->SpriteHair != nullptr);
        ExpectDrawnBackToFront({{"portrait", p->SpriteHero},
                                {"trousers", p->SpritePant},
                                {"shirt", p->SpriteShirt},
                                {"hair", p->SpriteHair},
                                {"star", p->SpriteStar}});
    }
}

// The custom hero's panel draws a stored outfit piece that is no plain name as
// the missing picture, at the piece's place, and never asks for it by name.
TEST_F(EquipScene, AnOutfitNameThatIsNoPlainNameIsDrawnAsTheMissingPicture) {
    execute("UPDATE DataEditHero SET Hair = '../Hair', Shirt = 'AoVX' WHERE ID = 1");
    settings().setStringForKey(kUserLastHero, "Hero");
    // Emptied before the screen is built, so the list read at the end holds only names asked for
    // from here on.
    engine::SpriteFrameCache::getInstance().clearRequestedFrameNames();
    engine::LogRecorder log;
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    ASSERT_NE(equip->Panel.SpriteHair, nullptr);
    ASSERT_NE(equip->Panel.SpriteShirt, nullptr);
    EXPECT_EQ(picture(equip->Panel.SpriteHair), "MissingOutfit.png");
    // The pieces of an outfit share one position, so the shirt, whose name is a plain one, shows
    // where the hair belongs.
    EXPECT_EQ(equip->Panel.SpriteHair->getPosition(), equip->Panel.SpriteShirt->getPosition());
    EXPECT_TRUE(log.contains("outfit name \"../Hair\" is not a plain name: drawn as missing"));
    const std::vector<std::string>& asked = engine::SpriteFrameCache::getInstance().requestedFrameNames();
    // This is the frame name that would result from joining the stored text to the usual ending;
    // it must not even be looked up.
    EXPECT_THAT(asked, ::testing::Not(::testing::Contains("../Hair_luyenluc_00.png")));
}
