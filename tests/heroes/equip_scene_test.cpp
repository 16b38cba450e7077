#include <gmock/gmock.h>
#include <sqlite3.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "data/ItemModel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "heroes/CharacterScene.h"
#include "heroes/ExpScene.h"
#include "heroes/SelectHero.h"
#include "home/Home.h"
#include "items/AllItemScene.h"
#include "shop/ShopScene.h"
#include "tests/heroes/HeroScreenTest.h"

namespace {

// The equipment screen with the two starter items of a new game (White
// Glove ID 1 with Atk 15, White Armor ID 2 with Def 5).
class EquipScene : public HeroScreenTest {
  protected:
    void SetUp() override {
        HeroScreenTest::SetUp();
        if (HasFatalFailure()) return;
        settings().setIntegerForKey(kUserHonors, 1000);
        settings().setIntegerForKey(kUserGems, 100);
        settings().setIntegerForKey(kUserTutorial, 0);
    }

    // A new unworn item; returns its ID.
    int addItem(const std::string& type, int star, const std::string& grade, float atk = 0, float def = 0,
                float hp = 0, float ki = 0, float crit = 0, int upLv = 1) {
        EXPECT_TRUE(db()->OpenDBWithFileName(kGameDatabaseFile));
        const std::string image = GetItemPicture(grade, type, star);
        EXPECT_TRUE(db()->InsertDataItem(GetItemImageName(grade, type, star), star, grade, upLv, atk, def, hp, ki,
                                         crit, "No", type, image, "Unknow"));
        const int id = static_cast<int>(sqlite3_last_insert_rowid(db()->Handle()));
        db()->CloseDB();
        return id;
    }
    DataItem itemRow(int id) {
        DataItem found;
        found.ItemName = "(none)";
        if (!db()->OpenDBWithFileName(kGameDatabaseFile)) return found;
        for (const DataItem& item : db()->GetDataItem()) {
            if (item.ID == id) found = item;
        }
        db()->CloseDB();
        return found;
    }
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
    addItem("Glove", 6, "Gold");       // a star outside 1..5: never listed
    addItem("Glove", 2, "Purple");     // a grade outside the list
    for (int i = 0; i < 21; ++i) addItem("Earring", 2, "Green");
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);

    const std::vector<int> ids = gridIds(equip);
    ASSERT_EQ(ids.size(), 27u) << "21 Green, 4 others and the two starters";
    EXPECT_THAT(std::vector<int>(ids.begin(), ids.begin() + 4), ::testing::ElementsAre(unique, pink5, gold3a, gold3b));
    EXPECT_THAT(std::vector<int>(ids.end() - 2, ids.end()), ::testing::ElementsAre(1, 2)) << "White 1-star last";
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
    EXPECT_EQ(equip->ListItemSort.size(), 26u);
}

TEST_F(EquipScene, EverySlotPutsOnAndTakesOffInTheDatabase) {
    struct Case {
        const char* type;
        float atk, def, hp, ki, crit;
    };
    const Case cases[] = {
        {"Glove", 31, 1, 0, 0, 0},   {"Armor", 0, 12, 250, 0, 0}, {"Boot", 40, 2, 0, 0, 0},
        {"Glimsor", 0, 0, 90, 0, 0}, {"Earring", 0, 0, 120, 30, 0}, {"KiMeter", 0, 0, 0, 100, 0.5f},
    };
    std::vector<int> ids;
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
        const int columns[] = {worn.GloveID, worn.ArmorID, worn.BootID, worn.GlimsorID, worn.EarringID, worn.KiMeterID};
        EXPECT_EQ(columns[slot], id);
        EXPECT_EQ(itemRow(id).Used, "Yes");
        EXPECT_EQ(itemRow(id).HeroUsed, "Drasko");
        EXPECT_EQ(equip->Panel.LbValue[0]->getString(), std::to_string(static_cast<int>(worn.Atk)));
        EXPECT_EQ(buttonPicture(equip->BtSlots[slot]), std::string("Unique") + c.type + ".png");
        EXPECT_TRUE(shown(equip->BtDrop));
        EXPECT_EQ(equip->BtDrop->getPosition(), equip->BtSlots[slot]->getPosition()) << "Remove covers the worn slot";

        ASSERT_TRUE(tap(equip->BtDrop));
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
    EXPECT_TRUE(tap(equip->BtEquip));
    EXPECT_EQ(heroRow(), after) << "a type that matches no slot changes nothing";
    EXPECT_EQ(itemRow(hat).Used, "No");
    EXPECT_THAT(gridIds(equip), ::testing::Contains(hat));
}

TEST_F(EquipScene, GainsShowWhatTheSelectionWouldChange) {
    const int worn = addItem("Boot", 2, "Green", 40, 2, 0, 0, 0);
    const int other = addItem("Boot", 2, "Green", 30, 4, 0, 0, 0);
    execute("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Drasko' WHERE ID = " + std::to_string(worn));
    execute("UPDATE DataHero SET BootID = " + std::to_string(worn) + " WHERE HeroName = 'Drasko'");
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);

    // The worn boot is selected first: its removal would cost its bonuses.
    EXPECT_EQ(equip->Item.ID, worn);
    EXPECT_TRUE(shown(equip->BtDrop));
    EXPECT_FALSE(equip->BtEquip->isVisible());
    EXPECT_EQ(equip->Panel.LbAdd[0]->getString(), "40");
    EXPECT_EQ(equip->Panel.LbAdd[0]->getBMFontFilePath(), "fonts/RedFont.fnt");
    EXPECT_EQ(picture(equip->Panel.SpUp[0]), "Down.png");

    ASSERT_TRUE(tapItem(equip, other));
    EXPECT_TRUE(equip->Panel.LbAdd[0]->isVisible());
    EXPECT_EQ(equip->Panel.LbAdd[0]->getString(), "10");
    EXPECT_EQ(equip->Panel.LbAdd[0]->getBMFontFilePath(), "fonts/RedFont.fnt");
    EXPECT_EQ(equip->Panel.LbAdd[1]->getString(), "2");
    EXPECT_EQ(equip->Panel.LbAdd[1]->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_EQ(picture(equip->Panel.SpUp[1]), "Up.png");
    EXPECT_FALSE(equip->Panel.LbAdd[2]->isVisible()) << "no change, no label";

    // The preview of one level: 20 Atk, 1 Def on top of the difference.
    ASSERT_TRUE(tap(equip->BtUpgrade));
    EXPECT_EQ(equip->Panel.LbAdd[0]->getString(), "10");
    EXPECT_EQ(equip->Panel.LbAdd[0]->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_EQ(equip->LbItemUp[0]->getString(), "+20");
    EXPECT_TRUE(equip->LbItemUp[1]->isVisible());
    EXPECT_FALSE(equip->LbItemUp[2]->isVisible()) << "a Green boot carries no HP";

    // An empty slot: the panel keeps the grid item, Equip hides.
    ASSERT_TRUE(tap(equip->BtSlots[0]));
    EXPECT_EQ(equip->Item.ID, other);
    EXPECT_FALSE(equip->BtEquip->isVisible());
    EXPECT_FALSE(equip->SpSelectItem->isVisible());
}

TEST_F(EquipScene, UpgradesPayHonorsOrATenthInGemsOnlyForAStoredLevel) {
    const int glove = addItem("Glove", 3, "Gold", 45, 3, 0, 10, 0, 10);  // 100*1.25*2*10 + 1000 = 3500
    execute("UPDATE DataItem SET Used = 'Yes', HeroUsed = 'Drasko' WHERE ID = " + std::to_string(glove));
    execute("UPDATE DataHero SET GloveID = " + std::to_string(glove) + " WHERE HeroName = 'Drasko'");
    settings().setIntegerForKey(kUserHonors, 3499);
    settings().setIntegerForKey(kUserGems, 350);
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    ASSERT_EQ(equip->Item.ID, glove);
    EXPECT_EQ(equip->LbUpgradePrice->getString(), "3500");
    EXPECT_EQ(equip->LbItemLevel->getString(), "Lv.10/20");
    const DataHero before = heroRow();

    // One honor short: the message box, nothing paid or raised.
    ASSERT_TRUE(tap(equip->BtUpgrade));
    EXPECT_EQ(equip->LbPriceHonor->getString(), "3500");
    EXPECT_EQ(equip->LbPriceGem->getString(), "350");
    ASSERT_TRUE(tap(equip->BtHonor));
    advance(0.4f);
    EXPECT_TRUE(equip->Message.Line1->isVisible());
    EXPECT_EQ(equip->Message.Line1->getString(), "Not Enough Honors !!!");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 3499);
    EXPECT_EQ(itemRow(glove).UpLv, 10);
    ASSERT_TRUE(tap(equip->Message.Cancel));
    advance(0.2f);

    // Exactly the gem price: paid, the item and its wearer raised by the step.
    ASSERT_TRUE(tap(equip->BtUpgrade));
    ASSERT_TRUE(tap(equip->BtGem));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 0);
    EXPECT_EQ(equip->Money.LbGems->getString(), "0");
    const DataItem raised = itemRow(glove);
    EXPECT_EQ(raised.UpLv, 11);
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
    EXPECT_EQ(equip->LbUpgradePrice->getString(), "3750");

    // Gems short now: the gem message, and Ok opens the shop's gem tab.
    ASSERT_TRUE(tap(equip->BtUpgrade));
    ASSERT_TRUE(tap(equip->BtGem));
    advance(0.4f);
    EXPECT_EQ(equip->Message.Line1->getString(), "Not Enough Gems !!!");
    EXPECT_TRUE(equip->IsGemsMessage);
    ASSERT_TRUE(tap(equip->Message.Ok));
    EXPECT_TRUE(runningIs<ShopScene>());
}

TEST_F(EquipScene, AFailedUpgradeWriteTakesNothing) {
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
    ASSERT_EQ(equip->Item.ID, 1) << "the first grid item is selected";
    EXPECT_EQ(equip->UpgradePrice, 112);
    breakDatabase();

    ASSERT_TRUE(tap(equip->BtUpgrade));
    ASSERT_TRUE(tap(equip->BtHonor));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1000);
    EXPECT_EQ(equip->Honors, 1000);
    EXPECT_EQ(equip->Item.UpLv, 1);
    EXPECT_EQ(equip->LbItemLevel->getString(), "Lv.1/10");

    // Equipping on the broken database changes nothing in memory either.
    ASSERT_TRUE(tap(equip->BtEquip));
    EXPECT_EQ(equip->Hero.GloveID, 0);
    EXPECT_THAT(gridIds(equip), ::testing::Contains(1));
}

TEST_F(EquipScene, AtItsCapAnItemShowsFullUpgrade) {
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
    EXPECT_FALSE(equip->BtDrop->isVisible());
    advance(3.5f);
    EXPECT_EQ(equip->Tutorial.Hint->getString(), "Tap Here To Upgrade Item.");
    ASSERT_TRUE(tap(equip->BtUpgrade));
    EXPECT_TRUE(shown(equip->BtHonor));
    EXPECT_FALSE(equip->BtGem->isEnabled());

    ASSERT_TRUE(tap(equip->BtHonor));
    EXPECT_EQ(settings().getIntegerForKey(kUserTutorial), 14);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1000 - 112);
    advance(0.6f);
    EXPECT_EQ(equip->Tutorial.Hint->getString(), "Now,Back To Menu Home And Play.");
    ASSERT_TRUE(equip->BtClose->isEnabled());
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
    pressBack();
    step();
    EXPECT_TRUE(runningIs<Home>());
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
    execute("UPDATE DataHero SET GloveID = 1, ArmorID = 2 WHERE HeroName = 'Drasko'");
    CharacterScene* equip = open(12);
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->TutorialStep, 13);
    advance(3.5f);
    EXPECT_TRUE(equip->BtUpgrade->isEnabled());

    // Nothing at all: straight to the way home.
    execute("DELETE FROM DataItem");
    execute("UPDATE DataHero SET GloveID = 0, ArmorID = 0");
    equip = open(12);
    ASSERT_NE(equip, nullptr);
    EXPECT_EQ(equip->TutorialStep, 14);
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
        open();
        pressBack();
        step();
        EXPECT_TRUE(runningIs<Home>());
    }
    EXPECT_EQ(heroRow("Hero").GloveID, 0);
}

TEST_F(EquipScene, DoorsOpenTheirScreens) {
    CharacterScene* equip = open();
    ASSERT_NE(equip, nullptr);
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

}  // namespace
