#include <gmock/gmock.h>

#include <filesystem>

#include "engine/Label.h"
#include "engine/SpriteFrameCache.h"
#include "heroes/EditHero.h"
#include "home/Home.h"
#include "shop/ShopScene.h"
#include "tests/maps/MapSceneTest.h"
#include "tests/shop/QueryOne.h"

namespace {

// The customisation screen on a new game's "db.db": hair pieces 1 (owned),
// 2..11; the base form wears the trousers "QuanVX" only.
class EditHeroScene : public MapSceneTest {
  protected:
    EditHero* open() { return MapSceneTest::open<EditHero>(); }
    static std::string query(const std::string& sql) { return QueryOne(sql); }
    std::string row(int id) {
        return query("select Hair || '|' || Shirt || '|' || Pant from DataEditHero where ID = " + std::to_string(id));
    }
    // The preview's layers, hair, shirt, trousers: the frame shown or "-".
    static std::string preview(const EditHero* hero) {
        std::string text;
        for (engine::Sprite* layer : {hero->PreviewHair, hero->PreviewShirt, hero->PreviewPant}) {
            if (!text.empty()) text += "|";
            text += layer->isVisible() ? picture(layer) : "-";
        }
        return text;
    }
    static int shownBoxes(const EditHero* hero) {
        int count = 0;
        for (engine::MenuItemImage* box : hero->ListItemBox) count += shown(box);
        return count;
    }
};

TEST_F(EditHeroScene, ANewPlayerSeesTheFirstHairPageAndTheBaseForm) {
    EditHero* hero = open();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsHair);
    EXPECT_TRUE(hero->IsForm);
    EXPECT_EQ(hero->PageCount, 1);
    EXPECT_EQ(shownBoxes(hero), 6);
    EXPECT_TRUE(shown(hero->BtTapRight));
    EXPECT_FALSE(hero->BtTapLeft->isVisible());
    EXPECT_FALSE(hero->BtHair->isVisible());
    EXPECT_FALSE(hero->BtForm->isVisible());
    EXPECT_TRUE(hero->FormClickMark->isVisible());
    EXPECT_EQ(preview(hero), "-|-|QuanVX_luyenluc_00.png");
    EXPECT_EQ(hero->ListNameLabel[0]->getString(), "Red God");
    EXPECT_FALSE(hero->ListLockBox[0]->isVisible()) << "owned";
    EXPECT_EQ(picture(hero->ListItemImage[0]), "TocGodDo_luyenluc_00.png");
    EXPECT_TRUE(hero->ListLockBox[4]->isVisible());
    EXPECT_EQ(hero->ListPriceLabel[4]->getString(), "80");
    EXPECT_EQ(hero->ListPriceLabel[4]->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_EQ(picture(hero->ListCurrencyIcon[4]), "GemBar.png");
    EXPECT_EQ(hero->ListPriceLabel[2]->getString(), "500");
    EXPECT_EQ(picture(hero->ListCurrencyIcon[2]), "StarBar.png");
    for (engine::MenuItemImage* button : {hero->BtUnlock, hero->BtEquip, hero->BtDrop}) {
        EXPECT_FALSE(button->isVisible());
    }
}

TEST_F(EditHeroScene, CataloguePagesPerType) {
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->BtTapRight));
    EXPECT_EQ(hero->PageIndex, 1);
    EXPECT_EQ(shownBoxes(hero), 5);
    EXPECT_TRUE(shown(hero->BtTapLeft));
    EXPECT_FALSE(hero->BtTapRight->isVisible());
    ASSERT_TRUE(tap(hero->BtShirt));
    EXPECT_EQ(hero->PageIndex, 0) << "a tab starts on its first page";
    EXPECT_EQ(shownBoxes(hero), 6);
    EXPECT_EQ(hero->ListNameLabel[0]->getString(), "Kethari Shirt");
    ASSERT_TRUE(tap(hero->BtTapRight));
    EXPECT_EQ(shownBoxes(hero), 4);
    ASSERT_TRUE(tap(hero->BtPant));
    ASSERT_TRUE(tap(hero->BtTapRight));
    EXPECT_EQ(shownBoxes(hero), 2);

    // A type without pieces: an empty page, no arrows, the tabs and close still work.
    execute("DELETE FROM DataEditItem WHERE EditType = 'Pant'");
    EditHero* empty = open();
    ASSERT_TRUE(tap(empty->BtPant));
    EXPECT_EQ(empty->PageCount, -1);
    EXPECT_EQ(shownBoxes(empty), 0);
    EXPECT_FALSE(empty->BtTapLeft->isVisible());
    EXPECT_FALSE(empty->BtTapRight->isVisible());
    EXPECT_TRUE(tap(empty->BtHair));
    EXPECT_EQ(shownBoxes(empty), 6);
}

TEST_F(EditHeroScene, AnOwnedPieceIsTriedOnAndEachFormShowsItsOwnRow) {
    execute("UPDATE DataEditHero SET Hair = 'TocTvS2', Shirt = 'AoVX' WHERE ID = 2");
    execute("UPDATE DataEditHero SET Shirt = 'AoSuper', Pant = 'No' WHERE ID = 3");
    execute("UPDATE DataEditHero SET Hair = 'No', Shirt = 'No', Pant = 'No' WHERE ID = 4");
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->ListItemBox[0]));
    EXPECT_TRUE(shown(hero->BtEquip));
    EXPECT_EQ(preview(hero), "TocGodDo_luyenluc_00.png|-|QuanVX_luyenluc_00.png");
    EXPECT_TRUE(hero->SelectBox->isVisible());
    // A locked piece is never tried on.
    ASSERT_TRUE(tap(hero->ListItemBox[1]));
    EXPECT_TRUE(shown(hero->BtUnlock));
    EXPECT_EQ(hero->SelectedPrice, 800);
    EXPECT_EQ(preview(hero), "TocGodDo_luyenluc_00.png|-|QuanVX_luyenluc_00.png");

    const std::pair<engine::MenuItemImage * EditHero::*, const char*> forms[] = {
        {&EditHero::BtVyx1, "TocTvS2_luyenluc_00.png|AoVX_luyenluc_00.png|QuanVX_luyenluc_00.png"},
        {&EditHero::BtVyx2, "-|AoSuper_luyenluc_00.png|-"},
        {&EditHero::BtVyx3, "-|-|-"},
        {&EditHero::BtForm, "-|-|QuanVX_luyenluc_00.png"},
    };
    for (const auto& [button, expected] : forms) {
        ASSERT_TRUE(tap(hero->*button));
        EXPECT_EQ(preview(hero), expected);
        EXPECT_FALSE((hero->*button)->isVisible());
        EXPECT_FALSE(hero->BtUnlock->isVisible());
    }
}

TEST_F(EditHeroScene, UnlockingPaysOnlyForAStoredPurchase) {
    settings().setIntegerForKey(kUserGems, 80);
    settings().setIntegerForKey(kUserHonors, 1200);
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->ListItemBox[4]));  // "Vyx4 Hair", 80 gems
    ASSERT_TRUE(tap(hero->BtUnlock));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 0);
    EXPECT_EQ(hero->LbGems->getString(), "0");
    EXPECT_EQ(query("select EditUnlock from DataEditItem where EditName = 'TocTvS4'"), "No");
    EXPECT_FALSE(hero->ListLockBox[4]->isVisible());
    EXPECT_FALSE(hero->BtUnlock->isVisible());
    ASSERT_TRUE(tap(hero->ListItemBox[4]));
    EXPECT_TRUE(shown(hero->BtEquip));

    // A refused write takes nothing.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON DataEditItem BEGIN SELECT RAISE(ABORT, 'no'); END");
    ASSERT_TRUE(tap(hero->ListItemBox[2]));  // "Vyx2 Hair", 500 honors
    ASSERT_TRUE(tap(hero->BtUnlock));
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    EXPECT_EQ(hero->LbHonors->getString(), "1200");
    EXPECT_TRUE(hero->ListLockBox[2]->isVisible());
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
    settings().setIntegerForKey(kUserGems, 10);
    settings().setIntegerForKey(kUserHonors, 1200);
    for (const Case& c : cases) {
        EditHero* hero = open();
        ASSERT_TRUE(tap(hero->ListItemBox[static_cast<size_t>(c.box)]));
        ASSERT_TRUE(tap(hero->BtUnlock));
        advance(0.3f);
        EXPECT_EQ(hero->LbMessage1->getString(), c.line1);
        EXPECT_EQ(hero->LbMessage2->getString(), c.line2);
        EXPECT_TRUE(shown(hero->BtOkMessage));
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 10);
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
        // Only the close button waits for the box; the catalogue behind it
        // keeps working.
        EXPECT_FALSE(tap(hero->BtClose));
        EXPECT_TRUE(tap(hero->BtShirt));
        EXPECT_TRUE(hero->IsShirt);
        ASSERT_TRUE(tap(hero->BtOkMessage));
        step();
        ShopScene* shop = screen<ShopScene>();
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->IsGemShop, c.gemTab);
        EXPECT_EQ(shop->IsHonorShop, !c.gemTab);
    }
    // Cancel gives the screen back.
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->ListItemBox[5]));
    ASSERT_TRUE(tap(hero->BtUnlock));
    advance(0.3f);
    ASSERT_TRUE(tap(hero->BtCancelMessage));
    advance(0.2f);
    EXPECT_FALSE(hero->BgMessage->isVisible());
    EXPECT_TRUE(tap(hero->BtShirt));
    EXPECT_TRUE(hero->IsShirt);
}

TEST_F(EditHeroScene, WearingAndRemovingWriteTheChosenFormsRowOnly) {
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->BtVyx1));
    ASSERT_TRUE(tap(hero->ListItemBox[0]));
    ASSERT_TRUE(tap(hero->BtEquip));
    EXPECT_EQ(row(2), "TocGodDo|No|QuanVX");
    EXPECT_EQ(row(1), "No|No|QuanVX");
    EXPECT_EQ(hero->ListDataEditHero[1].Hair, "TocGodDo");
    EXPECT_TRUE(shown(hero->BtDrop));
    EXPECT_EQ(preview(hero), "TocGodDo_luyenluc_00.png|-|QuanVX_luyenluc_00.png");

    ASSERT_TRUE(tap(hero->BtPant));
    ASSERT_TRUE(tap(hero->ListItemBox[0]));  // "QuanVX", worn
    ASSERT_TRUE(shown(hero->BtDrop));
    ASSERT_TRUE(tap(hero->BtDrop));
    EXPECT_EQ(row(2), "TocGodDo|No|No");
    EXPECT_EQ(preview(hero), "TocGodDo_luyenluc_00.png|-|-");
    EXPECT_TRUE(shown(hero->BtEquip));

    // A write that fails changes neither the row nor the preview.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON DataEditHero BEGIN SELECT RAISE(ABORT, 'no'); END");
    ASSERT_TRUE(tap(hero->BtEquip));
    EXPECT_EQ(row(2), "TocGodDo|No|No");
    EXPECT_EQ(hero->ListDataEditHero[1].Pant, "No");
    EXPECT_TRUE(shown(hero->BtEquip));
    EXPECT_FALSE(hero->BtDrop->isVisible());
}

TEST_F(EditHeroScene, ShortOrMissingTablesShowWhatExists) {
    execute("DELETE FROM DataEditHero WHERE ID > 1");
    execute("UPDATE DataEditItem SET EditName = '../x' WHERE ID = 1");
    EditHero* hero = open();
    ASSERT_TRUE(tap(hero->BtVyx2));
    EXPECT_EQ(preview(hero), "-|-|-");
    ASSERT_TRUE(tap(hero->ListItemBox[0]));
    EXPECT_EQ(picture(hero->ListItemImage[0]), "MissingOutfit.png");
    EXPECT_THAT(engine::SpriteFrameCache::getInstance().requestedFrameNames(),
                ::testing::Not(::testing::Contains("../x_luyenluc_00.png")));
    ASSERT_TRUE(tap(hero->BtEquip));
    EXPECT_EQ(row(3), "(none)");

    std::filesystem::remove(std::filesystem::path(writableDir()) / kGameDatabaseFile);
    std::filesystem::create_directory(std::filesystem::path(writableDir()) / kGameDatabaseFile);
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
    ASSERT_NE(open(), nullptr);
    pressBack();
    step();
    EXPECT_NE(screen<Home>(), nullptr);
}

}  // namespace
