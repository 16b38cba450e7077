/*
 * Plays the shop screen headlessly against a real settings store and game database, and compares
 * what the player sees with what is stored. A test prepares rows and balances, opens a tab through
 * the fixture, taps a card, buys, and then reads labels, buttons, settings and SQL results. Order
 * matters throughout: a card must be chosen before Buy can be reached, the message box must be
 * closed before the panel, and time must be advanced past an animation before its buttons answer.
 * Table-driven cases cover layout, prices and refused writes, while the later tests put two
 * touches into one frame.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "common/NotSaved.h"
#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Audio.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "home/Home.h"
#include "shop/ShopScene.h"
#include "support/FailingStore.h"
#include "support/HeadlessDirector.h"
#include "support/PaymentKept.h"
#include "support/RefusedWrites.h"
#include "support/ScreenTestSupport.h"
#include "tests/items/BannerCases.h"
#include "tests/items/NodeRows.h"
#include "tests/items/SoundSteps.h"
#include "tests/maps/MapSceneTest.h"
#include "tests/shop/QueryOne.h"

namespace {

// The shop on a new game's "db.db", through the real dispatcher.
class ShopSceneTest : public MapSceneTest {
  protected:
    // A fatal assertion in the base SetUp() only returns from that function, so without the check
    // the settings would be touched on a fixture that was never finished. The two balances are the
    // starting point of many later literals: 960 gems is 1000 less an item at 40, and 1800 honors
    // is 1200 plus the 600 of honor card 1.
    void SetUp() override {
        MapSceneTest::SetUp();
        if (HasFatalFailure()) return;
        settings().setIntegerForKey(kUserGems, 1000);
        settings().setIntegerForKey(kUserHonors, 1200);
    }
    static std::string query(const std::string& sql) { return QueryOne(sql); }
    // Puts a directory where the database file was, so that SQLite can no longer open it and the
    // next purchase fails at the store. The file has to be removed first, because
    // create_directory() does not replace an existing file. Call it only while the database is
    // closed; the one test that uses it checks IsOpen() beforehand.
    void breakDatabase() {
        const auto file = std::filesystem::path(writableDir()) / kGameDatabaseFile;
        std::filesystem::remove(file);
        std::filesystem::create_directory(file);
    }
    // The frame stepped here lets the new scene take over before it is looked up. A pointer from
    // an earlier open() belongs to a scene that has been replaced, so tests that open the shop
    // again go on with the newly returned pointer.
    ShopScene* open(int tab) {
        runScene(ShopScene::createScene(tab));
        step();
        return screen<ShopScene>();
    }
    // Taps a card and waits for its panel to open.
    void choose(ShopScene* shop, int card) {
        // The card is a zero-based index, while the failure message counts from one. An ASSERT in
        // a helper returns from the helper alone, so the test carries on after a failed tap and
        // its later expectations may fail too. The 0.2 s wait is longer than the 0.15 s the panel
        // takes to widen.
        ASSERT_TRUE(tap(shop->BtItems[static_cast<size_t>(card)])) << "card " << card + 1;
        advance(0.2f);
    }
    // Buys the chosen card and waits for the message.
    void buy(ShopScene* shop) {
        ASSERT_TRUE(tap(shop->BtBuy));
        advance(0.4f);
    }
    // Returns card numbers counted from one, unlike choose(), which takes an index from zero: the
    // card chosen with 4 is listed here as 5. All eight slots are looked at, so a stray seventh or
    // eighth card would show up in the comparison.
    static std::vector<int> shownCards(const ShopScene* shop) {
        std::vector<int> cards;
        for (size_t k = 0; k < 8; ++k) {
            if (shown(shop->BtItems[k])) cards.push_back(static_cast<int>(k) + 1);
        }
        return cards;
    }
    // The order matches the flags array of the start mode test, not the start modes themselves.
    // Mode 2 opens honors at index 2, but mode 5 opens packs at index 1. Changing the order here
    // means changing the flags and the tab column of that test as well.
    static std::vector<engine::MenuItemImage*> tabs(const ShopScene* shop) {
        return {shop->BtGemShop, shop->BtPackShop, shop->BtHonorShop, shop->BtExpShop, shop->BtItemShop};
    }
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(ShopSceneTest, StartModesOpenTheirTabWithTheOtherFourToChooseFrom) {
    struct Case {
        int mode;
        int tab;  // index in tabs()
        std::vector<int> cards;
    };
    // The modes 0 and 6 name no tab and must fall back to the gem tab, which has no cards in these
    // slots. Mode 5 lists a single card because the other three packs appear only once map 7 has
    // been opened, which the pack tests do with an UPDATE before they open the shop.
    const Case cases[] = {
        {1, 0, {}},
        {2, 2, {1, 2, 3, 4, 5, 6}},
        {3, 3, {1, 2, 3, 4, 5, 6}},
        {4, 4, {1, 2, 3, 4, 5, 6}},
        {5, 1, {1}},
        {0, 0, {}},
        {6, 0, {}},
    };
    for (const Case& c : cases) {
        ShopScene* shop = open(c.mode);
        ASSERT_NE(shop, nullptr) << c.mode;
        const bool flags[] = {shop->IsGemShop(), shop->IsPackShop(), shop->IsHonorShop(), shop->IsExpShop(),
                              shop->IsItemShop()};
        for (int t = 0; t < 5; ++t) {
            // Comparing with (t == c.tab) for all five tabs proves that exactly one is open, not
            // merely that the expected one is. The button check is the reverse: the open tab's own
            // button is hidden and the other four are there to tap.
            EXPECT_EQ(flags[t], t == c.tab) << "mode " << c.mode << " tab " << t;
            EXPECT_EQ(shown(tabs(shop)[static_cast<size_t>(t)]), t != c.tab) << "mode " << c.mode << " tab " << t;
        }
        EXPECT_EQ(shownCards(shop), c.cards) << c.mode;
        EXPECT_EQ(shop->LbGems->getString(), "1000");
        EXPECT_EQ(shop->LbHonors->getString(), "1200");
    }
    // The open tab's place does nothing; another tab opens.
    ShopScene* shop = open(1);
    EXPECT_FALSE(tap(shop->BtGemShop));
    EXPECT_TRUE(tap(shop->BtItemShop));
    EXPECT_TRUE(shop->IsItemShop());
    EXPECT_FALSE(shop->IsGemShop());
    EXPECT_TRUE(shown(shop->BtGemShop));
    EXPECT_FALSE(shop->BtItemShop->isVisible());
}

TEST_F(ShopSceneTest, EachTabFillsItsCards) {
    ShopScene* shop = open(1);
    ASSERT_TRUE(tap(shop->BtHonorShop));
    // The bonus comes on top of the amount, so a purchase delivers the sum: card 1 gives 500 + 100
    // = 600 honors, and card 5 gives 10000 + 7500 = 17500. The panel and purchase tests rely on
    // these sums.
    const char* amounts[] = {"500", "1000", "2500", "5000", "10000", "20000"};
    const char* bonuses[] = {"+100", "+300", "+1000", "+2500", "+7500", "+20000"};
    const char* honorPrices[] = {"50", "100", "250", "500", "1000", "2000"};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(picture(shop->CardImages[k]), "HonorShop" + std::to_string(k + 1) + ".png");
        EXPECT_EQ(shop->LbCardNumbers[k]->getString(), amounts[k]);
        EXPECT_EQ(shop->LbCardNumbers[k]->getBMFontFilePath(), "fonts/GoldFont.fnt");
        EXPECT_EQ(shop->LbCardHits[k]->getString(), bonuses[k]);
        EXPECT_TRUE(shop->LbCardHits[k]->isVisible());
        EXPECT_EQ(shop->LbCardPrices[k]->getString(), honorPrices[k]);
        EXPECT_EQ(shop->LbCardPrices[k]->getBMFontFilePath(), "fonts/GreenFont.fnt") << "a price in gems";
        EXPECT_EQ(picture(shop->CardCurrency[k]), "GemBar.png");
    }
    // This tab fills six of the eight card slots. The last two must be hidden together with their
    // buttons, or an empty card could be tapped.
    for (size_t k = 6; k < 8; ++k) {
        EXPECT_FALSE(shop->CardImages[k]->isVisible());
        EXPECT_FALSE(shop->BtItems[k]->isVisible());
    }

    // The tabs share one set of card nodes, so the tabs are walked through in one scene here.
    // Whatever the honor tab set and the next tab does not use, such as the bonus labels, has to
    // be hidden again by the switch.
    ASSERT_TRUE(tap(shop->BtExpShop));
    const char* experience[] = {"+220", "+900", "+4K", "+15K", "+50K", "+150K"};
    const char* expPrices[] = {"3", "10", "40", "120", "450", "1350"};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(shop->LbCardNumbers[k]->getString(), experience[k]);
        EXPECT_EQ(shop->LbCardNumbers[k]->getBMFontFilePath(), "fonts/PinkFont.fnt");
        EXPECT_EQ(shop->LbCardPrices[k]->getString(), expPrices[k]);
        EXPECT_EQ(shop->LbCardPrices[k]->getBMFontFilePath(), "fonts/GreenFont.fnt") << "a price in gems";
        EXPECT_FALSE(shop->LbCardHits[k]->isVisible()) << "bonuses belong to the honor tab";
    }

    ASSERT_TRUE(tap(shop->BtItemShop));
    // Two of the six boxes cost gems, the fourth at 300 and the fifth at 500; the others are paid
    // in honors. The price font has to agree with the icon, green for gems and gold for honors,
    // hence the test on k == 3 and k == 4 below.
    const char* boxPrices[] = {"500", "1000", "2000", "300", "500", "2500"};
    const char* boxIcons[] = {"StarBar.png", "StarBar.png", "StarBar.png", "GemBar.png", "GemBar.png", "StarBar.png"};
    for (size_t k = 0; k < 6; ++k) {
        EXPECT_EQ(shop->LbCardPrices[k]->getString(), boxPrices[k]);
        EXPECT_EQ(picture(shop->CardCurrency[k]), boxIcons[k]);
        EXPECT_EQ(shop->LbCardPrices[k]->getBMFontFilePath(),
                  k == 3 || k == 4 ? "fonts/GreenFont.fnt" : "fonts/GoldFont.fnt");
        EXPECT_FALSE(shop->LbCardNumbers[k]->isVisible());
    }

    ASSERT_TRUE(tap(shop->BtGemShop));
    EXPECT_THAT(shownCards(shop), IsEmpty());
    for (size_t k = 0; k < 8; ++k) EXPECT_FALSE(shop->CardImages[k]->isVisible());
}

TEST_F(ShopSceneTest, EachTabPlacesItsLabelsAndIconsWhereItsTableSays) {
    enum class Part { Amount, Bonus, Price, Icon };
    struct Case {
        int mode;  // the start tab: 2 honors, 3 experience, 4 item boxes, 5 packs
        size_t card;
        Part part;
        float dx, dy;  // from the centre of the frame
    };
    // Four cards stand in the upper row and two in the lower one, under the first two columns.
    // Card 5 therefore shares x = 667 - 420 = 247 with card 1, while its amount sits at y = 384 -
    // 66 = 318 instead of 384 + 194 = 578.
    const float column[] = {-420, -140, 140, 420, -420, -140};
    std::vector<Case> cases;
    for (size_t k = 0; k < 6; ++k) {
        const bool top = k < 4;
        // The currency icon moves right as the price gets longer. Card 1 costs 50, two digits, and
        // takes 40; cards 2 to 4 have three digits and take 55; cards 5 and 6 cost 1000 and 2000
        // and take 75.
        const float iconShift = k == 0 ? 40.0f : k < 4 ? 55.0f : 75.0f;
        cases.push_back({2, k, Part::Amount, column[k], top ? 194.0f : -66.0f});
        cases.push_back({2, k, Part::Bonus, column[k], top ? 88.0f : -173.0f});
        cases.push_back({2, k, Part::Price, column[k] - 20, top ? 26.0f : -233.0f});
        cases.push_back({2, k, Part::Icon, column[k] + iconShift, top ? 32.0f : -227.0f});
        cases.push_back({3, k, Part::Amount, column[k], top ? 194.0f : -66.0f});
    }
    // These two tabs have their own position for every price and icon, which no column and shift
    // would reproduce, so the offsets are written out card by card.
    const float expPrices[6][2] = {{-430, 26}, {-160, 26}, {120, 26}, {400, 26}, {-440, -233}, {-170, -233}};
    const float expIcons[6][2] = {{-380, 30}, {-95, 30}, {185, 30}, {480, 32}, {-360, -227}, {-70, -227}};
    const float boxPrices[6][2] = {{-440, 26}, {-160, 26}, {120, 26}, {400, 26}, {-430, -233}, {-165, -233}};
    const float boxIcons[6][2] = {{-360, 32}, {-65, 32}, {215, 32}, {480, 32}, {-355, -227}, {-65, -227}};
    for (size_t k = 0; k < 6; ++k) {
        cases.push_back({3, k, Part::Price, expPrices[k][0], expPrices[k][1]});
        cases.push_back({3, k, Part::Icon, expIcons[k][0], expIcons[k][1]});
        cases.push_back({4, k, Part::Price, boxPrices[k][0], boxPrices[k][1]});
        cases.push_back({4, k, Part::Icon, boxIcons[k][0], boxIcons[k][1]});
    }
    // Packs with "Rellan" and "Tavik" owned, "Brukko" open and Drasko's skills sold.
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 7");
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Rellan', 'Tavik')");
    // The icon of the fourth pack stands at 460, only 50 right of its price, because its price is
    // 0 once the skills are sold. The third pack still costs something here, so its icon keeps the
    // wider distance of 80.
    const std::vector<Case> packs = {
        {5, 0, Part::Price, -440, 26}, {5, 0, Part::Icon, -350, 32}, {5, 1, Part::Price, -160, 26},
        {5, 1, Part::Icon, -70, 32},   {5, 2, Part::Price, 130, 26}, {5, 2, Part::Icon, 210, 32},
        {5, 3, Part::Price, 410, 26},  {5, 3, Part::Icon, 460, 32},
    };
    cases.insert(cases.end(), packs.begin(), packs.end());
    ShopScene* shop = nullptr;
    int openMode = 0;
    // The shop is opened again whenever the mode differs from the previous case. The pack cases
    // come last and in one block, so the skill row is changed just before their single opening,
    // and the shop sees it when it fills the cards.
    for (const Case& c : cases) {
        if (c.mode != openMode) {
            if (c.mode == 5) {
                const std::string drasko = "SELECT ID FROM DataSkill LIMIT 1 OFFSET 21";
                execute("UPDATE DataSkill SET Unlock = 'No' WHERE ID = (" + drasko + ")");
            }
            shop = open(c.mode);
            openMode = c.mode;
        }
        SCOPED_TRACE(testing::Message() << "tab " << c.mode << ", card " << c.card + 1 << ", part "
                                        << static_cast<int>(c.part));
        // The order must follow the Part enum, since the enum value is used as the index: Amount
        // is 0, Bonus 1, Price 2 and Icon 3.
        engine::Node* const nodes[] = {shop->LbCardNumbers[c.card], shop->LbCardHits[c.card],
                                       shop->LbCardPrices[c.card], shop->CardCurrency[c.card]};
        const engine::Node* node = nodes[static_cast<int>(c.part)];
        EXPECT_TRUE(node->isVisible());
        EXPECT_FLOAT_EQ(node->getPositionX(), 667 + c.dx);
        EXPECT_FLOAT_EQ(node->getPositionY(), 384 + c.dy);
    }
    EXPECT_EQ(shop->LbCardPrices[2]->getString(), "690");
    EXPECT_EQ(shop->LbCardPrices[3]->getString(), "0");

    // Tavik's skills sold too: his card at 0 moves its icon in as well.
    execute("UPDATE DataSkill SET Unlock = 'No' WHERE ID = (SELECT ID FROM DataSkill LIMIT 1 OFFSET 30)");
    engine::test::ResetHeadlessDirector();
    shop = open(5);
    EXPECT_EQ(shop->LbCardPrices[2]->getString(), "0");
    EXPECT_FLOAT_EQ(shop->LbCardPrices[2]->getPositionX(), 667 + 130);
    // With the price at 0 the icon moves from 210 to 180 right of the centre, while the price
    // label itself stays at 130. This is the same 50 between price and icon that the fourth pack
    // has.
    EXPECT_FLOAT_EQ(shop->CardCurrency[2]->getPositionX(), 667 + 180);
    EXPECT_FLOAT_EQ(shop->CardCurrency[2]->getPositionY(), 384 + 32);
}

TEST_F(ShopSceneTest, ACardTapHighlightsItAndFillsThePanel) {
    ShopScene* shop = open(2);
    choose(shop, 1);
    EXPECT_TRUE(shop->IsItem(1));
    EXPECT_EQ(shop->BtItems[1]->getNormalImageName(), "BgItemShopSelect.png");
    EXPECT_FALSE(shop->BtItems[0]->isEnabled()) << "cards wait while the panel is open";
    // The panel holds the other cards while it is open, so it has to be closed, and its closing
    // waited for, before a second card can be chosen.
    ASSERT_TRUE(tap(shop->BtCloseDetail));
    advance(0.2f);
    choose(shop, 4);
    EXPECT_EQ(shop->BtItems[1]->getNormalImageName(), "BgItemShop.png");
    EXPECT_EQ(shop->BtItems[4]->getNormalImageName(), "BgItemShopSelect.png");
    EXPECT_EQ(shop->Card, 4) << "only the card tapped last";
    EXPECT_EQ(shop->ItemImage, "HonorShop5.png");
    // ItemNumber is the bonus alone and ItemTotal is amount plus bonus, 10000 + 7500. The first
    // row of the panel shows the bonus and the second the total.
    EXPECT_EQ(shop->ItemNumber, 7500);
    EXPECT_EQ(shop->ItemTotal, 17500);
    EXPECT_EQ(shop->ItemPrice, 1000);
    EXPECT_EQ(shop->LbDetailValues[2]->getString(), "7500");
    EXPECT_EQ(shop->LbDetailValues[0]->getString(), "17500");
    EXPECT_EQ(shop->LbDetailValues[1]->getString(), "1000");
    EXPECT_EQ(picture(shop->DetailCurrency[0]), "StarBar.png");
    EXPECT_EQ(picture(shop->DetailCurrency[2]), "GemBar.png");
    EXPECT_TRUE(shown(shop->BtBuy));

    // Another tab clears the selection.
    ASSERT_TRUE(tap(shop->BtCloseDetail));
    advance(0.2f);
    ASSERT_TRUE(tap(shop->BtItemShop));
    // The chosen card is an optional that a change of tab must empty. A card index kept across
    // tabs would point at a different article in the newly opened one.
    EXPECT_FALSE(shop->Card.has_value());
    choose(shop, 5);
    EXPECT_EQ(shop->LbSale->getString(), "Rare Items");
    EXPECT_EQ(shop->LbDetailValues[0]->getString(), "Lv1-Lv5");
    EXPECT_EQ(picture(shop->DetailCurrency[2]), "StarBar.png");
    EXPECT_FALSE(shop->DetailCurrency[0]->isVisible());
}

TEST_F(ShopSceneTest, TheDetailPanelPlacesItsRowsPerTab) {
    struct Case {
        int mode;
        int card;
        float titleX[3];  // first, second, third row; from the centre
        float valueX[3];
        bool icon[3];
    };
    const Case cases[] = {
        {2, 0, {-150, -150, -150}, {-15, -15, -15}, {true, true, true}},
        {3, 2, {-150, -150, -150}, {10, 10, 10}, {false, false, true}},
        {4, 5, {-120, -150, -150}, {-25, -25, -25}, {false, false, true}},
        {4, 0, {-150, -150, -150}, {-25, -25, -25}, {false, false, true}},
        {5, 0, {-60, -120, -120}, {-20, -40, -20}, {false, false, true}},
    };
    const float rowY[] = {-20, -70, -120};
    const float iconY[] = {-16, -66, -116};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tab " << c.mode << ", card " << c.card + 1);
        ShopScene* shop = open(c.mode);
        choose(shop, c.card);
        const engine::Label* titles[] = {shop->LbSale, shop->LbTotal, shop->LbPrice};
        // The value labels are not stored in row order: index 2 is the first row, 0 the second and
        // 1 the third. The titles and the currency marks do go from the top, so only the values
        // need this mapping.
        const engine::Label* values[] = {shop->LbDetailValues[2], shop->LbDetailValues[0], shop->LbDetailValues[1]};
        for (size_t row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            EXPECT_FLOAT_EQ(titles[row]->getPositionX(), 667 + c.titleX[row]);
            EXPECT_FLOAT_EQ(titles[row]->getPositionY(), 384 + rowY[row]);
            // With the anchor at 0 the title's x is its left edge. Titles of different length
            // therefore start at the same place, and the x values in the table can be compared
            // directly.
            EXPECT_FLOAT_EQ(titles[row]->getAnchorPoint().x, 0);
            EXPECT_FLOAT_EQ(values[row]->getPositionX(), 667 + c.valueX[row]);
            EXPECT_FLOAT_EQ(values[row]->getPositionY(), 384 + rowY[row]);
            const engine::Sprite* icon = shop->DetailCurrency[row];
            EXPECT_EQ(icon->isVisible(), c.icon[row]);
            // Beside its value: half the value's width and 60 to the right of its left edge.
            EXPECT_FLOAT_EQ(icon->getPositionX(),
                            values[row]->getPositionX() + values[row]->getContentSize().width / 2 + 60);
            EXPECT_FLOAT_EQ(icon->getPositionY(), 384 + iconY[row]);
        }
        engine::test::ResetHeadlessDirector();
    }
}

TEST_F(ShopSceneTest, TheMessageBoxIsLaidOutAndHoldsTheTabsAndCardsWhileOpen) {
    ShopScene* shop = open(2);
    const std::vector<NodeRow> rows = {
        {"dim", shop->BgBlackMessage, "BgBlack.png", "", 667, 384, 1, 20, 490, 0.5f, false, 60},
        {"panel", shop->BgMessage, "BgMessage.png", "", 667, 404, 0, 0, 490, 0.5f, false, 255},
        {"sign", shop->WarningIcon, "Warning.png", "", 667, 539, 0.65f, 0.65f, 490, 0.5f, false, 255},
        {"line 1", shop->LbMessage1, nullptr, "fonts/GoldFont.fnt", 667, 444, 0.8f, 0.7f, 490, 0.5f, false, 255},
        {"line 2", shop->LbMessage2, nullptr, "fonts/GoldFont.fnt", 667, 374, 0.8f, 0.7f, 490, 0.5f, false, 255},
    };
    // The shop itself is passed as the expected parent of these nodes, and the Ok button is
    // compared separately against its own menu. Both lists describe the box before it has ever
    // been opened.
    ExpectNodeRows(rows, shop);
    // Ok stands in a pop-up menu at z 500, over the cards' menu.
    ExpectNodeRows({{"ok", shop->BtOkMessage, "OkBt.png", "", 667, 294, 1, 1, 0, 0.5f, false, 255}},
                   shop->BtOkMessage->getParent());
    EXPECT_EQ(shop->BtOkMessage->getParent()->getLocalZOrder(), 500);
    EXPECT_FALSE(shop->BtOkMessage->isEnabled());

    // The card's panel widens for 0.15 s before its buy button can be tapped.
    ASSERT_TRUE(tap(shop->BtItems[0]));
    advance(0.1f);
    // At 0.1 s the panel is still within its 0.15 s of widening, so neither its Buy button nor
    // another card may answer. The next 0.1 s brings the total to 0.2 s, after which Buy must
    // work.
    EXPECT_FALSE(tap(shop->BtBuy));
    EXPECT_FALSE(tap(shop->BtItems[1])) << "cards wait while the panel opens";
    advance(0.1f);
    // While the message is open (the box's own timeline is the shared box's)
    // the tabs and cards wait and the close button still leaves.
    ASSERT_TRUE(tap(shop->BtBuy));
    // The dimming layer and the holds are checked straight after the tap, before the box has had
    // time to grow. Waiting for the end of the animation would leave a gap in which a second card
    // could be chosen.
    EXPECT_TRUE(shop->BgBlackMessage->isVisible());
    EXPECT_FALSE(tap(shop->BtItems[2])) << "cards wait";
    EXPECT_FALSE(tap(shop->BtGemShop)) << "tabs wait";
    advance(0.4f);
    EXPECT_NEAR(shop->BgMessage->getScaleX(), 1.1f, 1e-4f);
    EXPECT_NEAR(shop->BgMessage->getScaleY(), 1.0f, 1e-4f);
    EXPECT_TRUE(shown(shop->BtOkMessage));
    EXPECT_FALSE(tap(shop->BtItems[2])) << "cards wait";
    EXPECT_TRUE(shop->BtClose->isEnabled()) << "the close button still leaves";

    // Ok gives the cards and tabs back at once, while the box shrinks.
    ASSERT_TRUE(tap(shop->BtOkMessage));
    // No time is advanced between the tap on Ok and these checks, so the cards and tabs must be
    // given back in the handler's own call. Giving them back at the end of the shrinking would
    // pass the later checks but fail here.
    EXPECT_TRUE(Live(shop->BtItems[2])) << "the cards answer as the box starts to shrink";
    EXPECT_TRUE(Live(shop->BtGemShop)) << "and the tabs";
    EXPECT_FALSE(Live(shop->BtOkMessage)) << "its Ok does not";
    advance(0.2f);
    EXPECT_TRUE(shown(shop->BtItems[2])) << "the cards come back with Ok";
    EXPECT_TRUE(shown(shop->BtGemShop));
}

TEST_F(ShopSceneTest, HonorsAreBoughtWithExactlyEnoughGemsAndRefusedWithOneLess) {
    // One gem below the price of 50 is the tightest refusal, and the second half pays with exactly
    // 50. Together they pin the comparison: a strict one would refuse 50, and one that is off by
    // one would accept 49.
    settings().setIntegerForKey(kUserGems, 49);
    ShopScene* shop = open(2);
    choose(shop, 0);
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), "Not Enough Gems !!!");
    EXPECT_EQ(shop->LbMessage2->getString(), "Buy More Gems?");
    EXPECT_TRUE(shop->LbMessage2->isVisible());
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 49);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    // A shortage leaves the card's panel open behind the box, with Buy visible but held. After a
    // successful purchase the same button is gone, which is how the two outcomes are told apart
    // further down.
    EXPECT_TRUE(shop->BtBuy->isVisible()) << "the panel stays open";
    EXPECT_FALSE(shop->BtBuy->isEnabled());
    EXPECT_FALSE(tap(shop->BtItems[2])) << "cards wait for Ok";
    EXPECT_TRUE(tap(shop->BtOkMessage));
    advance(0.2f);
    ASSERT_TRUE(tap(shop->BtCloseDetail));
    advance(0.2f);

    settings().setIntegerForKey(kUserGems, 50);
    ShopScene* again = open(2);
    choose(again, 0);
    buy(again);
    EXPECT_EQ(again->LbMessage1->getString(), "Buy Item Success !");
    EXPECT_FALSE(again->LbMessage2->isVisible());
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 0);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1800);
    EXPECT_EQ(again->LbGems->getString(), "0");
    EXPECT_EQ(again->LbHonors->getString(), "1800");
    EXPECT_FALSE(again->BtBuy->isVisible());
    EXPECT_TRUE(tap(again->BtOkMessage));
    advance(0.2f);
    EXPECT_THAT(shownCards(again), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_TRUE(shown(again->BtClose));
}

TEST_F(ShopSceneTest, AnExperienceItemIsCountedInTheListAndTheDatabaseOrNotAtAll) {
    ShopScene* shop = open(3);
    // The row's ID and count are remembered before the purchase, so the check does not depend on
    // what a new game holds. The count is then compared in both places, the shop's list and the
    // database row.
    const int id = shop->ListDataExp[2].ID;
    const int count = shop->ListDataExp[2].Number;
    choose(shop, 2);
    EXPECT_EQ(shop->LbDetailValues[0]->getString(), "01");
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), "Buy Item Success !");
    EXPECT_EQ(shop->ListDataExp[2].Number, count + 1);
    EXPECT_EQ(query("select Number from DataExp where ID = " + std::to_string(id)), std::to_string(count + 1));
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 960);
    // The shop must not keep the database open between its operations. That is also what allows
    // breakDatabase() to replace the file while the scene is still running.
    EXPECT_FALSE(Database::sharedDB()->IsOpen());
    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.2f);

    breakDatabase();
    choose(shop, 2);
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_TRUE(shop->LbMessage2->isVisible());
    // The failed purchase follows a successful one in the same scene, so the expected values are
    // those after the first: 960 gems and count + 1. A list entry raised before the write had
    // succeeded would show up as count + 2.
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 960);
    EXPECT_EQ(shop->ListDataExp[2].Number, count + 1);
}

// The detail panel read row by row, as each tab fills it: every value in the
// font of what it counts (gold for honors and names, green for gems and
// counts, pink for experience) and each row's currency mark, or none. The
// panels are opened one after another, across the tabs, so a font or a mark
// an earlier panel left would show.
TEST_F(ShopSceneTest, TheDetailPanelWritesEachValueInTheFontOfWhatItCounts) {
    struct Line {
        const char* title;
        const char* value;
        const char* font;
        const char* mark;  // null: no mark beside the value
    };
    // The tab is a pointer to a member of ShopScene, so the tables can be built before a shop
    // exists. It is applied to the opened scene with shop->*row.panel.tab.
    struct Panel {
        engine::MenuItemImage* ShopScene::*tab;
        int card;
        Line lines[3];  // from the top
    };
    constexpr const char* kGold = "fonts/GoldFont.fnt";
    constexpr const char* kGreen = "fonts/GreenFont.fnt";
    constexpr const char* kPink = "fonts/PinkFont.fnt";
    const Panel honorCard1 = {&ShopScene::BtHonorShop,
                              0,
                              {{"Sale  ", "100", kGold, "StarBar.png"},
                               {"Total ", "600", kGold, "StarBar.png"},
                               {"Price ", "50", kGreen, "GemBar.png"}}};
    const Panel expCard1 = {
        &ShopScene::BtExpShop,
        0,
        {{"Exp ", "220", kPink, nullptr}, {"Number", "01", kGreen, nullptr}, {"Price ", "3", kGreen, "GemBar.png"}}};
    const Panel box1 = {&ShopScene::BtItemShop,
                        0,
                        {{"Random Items", "", kGold, nullptr},
                         {"Level", "Lv1-Lv2", kGold, nullptr},
                         {"Price ", "500", kGold, "StarBar.png"}}};
    const Panel box4 = {&ShopScene::BtItemShop,
                        3,
                        {{"Random Items", "", kGold, nullptr},
                         {"Level", "Lv4-Lv5", kGold, nullptr},
                         {"Price ", "300", kGreen, "GemBar.png"}}};
    const Panel box6 = {&ShopScene::BtItemShop,
                        5,
                        {{"Rare Items", "", kGold, nullptr},
                         {"Level", "Lv1-Lv5", kGold, nullptr},
                         {"Price ", "2500", kGold, "StarBar.png"}}};
    // The panel is held by reference, so that the honor and experience panels can appear twice
    // without a copy. The panels are locals declared above and outlive the rows.
    struct Row {
        const char* RowName;
        const Panel& panel;
    };
    const Row rows[] = {
        {"honor card 1", honorCard1},
        {"experience card 1", expCard1},
        {"item box 1, in honors", box1},
        {"item box 4, in gems", box4},
        {"item box 6, rare, in honors", box6},
        {"honor card 1 after the boxes", honorCard1},
        {"experience card 1 after the honors", expCard1},
    };
    ShopScene* shop = open(1);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.RowName);
        // The button of the open tab is hidden and cannot be tapped. Going from box 1 to box 4
        // stays on the item tab, so the tap is skipped there, while the step from honors to
        // experience needs it.
        if ((shop->*row.panel.tab)->isVisible()) {
            ASSERT_TRUE(tap(shop->*row.panel.tab));
        }
        choose(shop, row.panel.card);
        engine::Label* const titles[3] = {shop->LbSale, shop->LbTotal, shop->LbPrice};
        engine::Label* const values[3] = {shop->LbDetailValues[2], shop->LbDetailValues[0], shop->LbDetailValues[1]};
        for (size_t k = 0; k < 3; ++k) {
            SCOPED_TRACE(testing::Message() << "row " << k + 1);
            const Line& line = row.panel.lines[k];
            EXPECT_EQ(titles[k]->getString(), line.title);
            EXPECT_EQ(values[k]->getString(), line.value);
            EXPECT_EQ(values[k]->getBMFontFilePath(), line.font);
            EXPECT_EQ(shop->DetailCurrency[k]->isVisible(), line.mark != nullptr);
            if (line.mark != nullptr) {
                EXPECT_EQ(picture(shop->DetailCurrency[k]), line.mark);
            }
        }
        ASSERT_TRUE(tap(shop->BtCloseDetail));
        advance(0.2f);
    }
}

// Every pack card's panel: what its two rows name and where their titles stand.
TEST_F(ShopSceneTest, EachPackCardsPanelNamesWhatItUnlocks) {
    // In these tables 'No' in an unlock column means that the thing is no longer locked, and 'Yes'
    // that it still is. Opening map 7 this way is enough to bring up pack cards 2 to 4; no hero is
    // marked as owned here, so the packs show their full prices.
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 7");
    struct Card {
        const char* title1;
        const char* value1;
        const char* title2;
        const char* value2;
        float titleX1, titleX;
        const char* price;
    };
    const Card cards[] = {
        {"Unlock", "", "All Characters", "", -60, -120, "2080"},
        {"Unlock", " TavikGod", "Unlock", " DraskoGod", -160, -160, "1500"},
        {"Unlock", " Tavik", "Skill", "Vyx4,Vyx5", -150, -150, "900"},
        {"Unlock", " Drasko", "Skill", "Vyx4,Vyx5", -150, -150, "800"},
    };
    ShopScene* shop = open(5);
    for (size_t k = 0; k < std::size(cards); ++k) {
        SCOPED_TRACE(testing::Message() << "pack card " << k + 1);
        const Card& c = cards[k];
        choose(shop, static_cast<int>(k));
        EXPECT_EQ(shop->LbSale->getString(), c.title1);
        EXPECT_EQ(shop->LbDetailValues[2]->getString(), c.value1);
        EXPECT_EQ(shop->LbTotal->getString(), c.title2);
        EXPECT_EQ(shop->LbDetailValues[0]->getString(), c.value2);
        EXPECT_EQ(shop->LbPrice->getString(), "Total ");
        EXPECT_EQ(shop->LbDetailValues[1]->getString(), c.price);
        EXPECT_FLOAT_EQ(shop->LbSale->getPositionX(), 667 + c.titleX1);
        EXPECT_FLOAT_EQ(shop->LbTotal->getPositionX(), 667 + c.titleX);
        EXPECT_FLOAT_EQ(shop->LbPrice->getPositionX(), 667 + c.titleX);
        EXPECT_EQ(shop->LbDetailValues[2]->getBMFontFilePath(), "fonts/GoldFont.fnt");
        EXPECT_EQ(shop->LbDetailValues[0]->getBMFontFilePath(), "fonts/GoldFont.fnt");
        EXPECT_EQ(shop->LbDetailValues[1]->getBMFontFilePath(), "fonts/GreenFont.fnt");
        ASSERT_TRUE(tap(shop->BtCloseDetail));
        advance(0.2f);
    }
}

TEST_F(ShopSceneTest, PacksArePricedByOwnershipAndSoldOutOnceBought) {
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 7");
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Rellan', 'Tavik')");
    settings().setIntegerForKey(kUserGems, 2000);
    ShopScene* shop = open(5);
    EXPECT_THAT(shownCards(shop), ElementsAre(1, 2, 3, 4));
    // Owned heroes lower the packs that contain them. With Rellan and Tavik owned the first pack
    // falls from 2080 to 1780 and the Tavik pack from 900 to 690, while the god pack stays at 1500
    // and the Drasko pack at 800.
    const char* prices[] = {"1780", "1500", "690", "800"};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(shop->LbCardPrices[k]->getString(), prices[k]);
        EXPECT_FALSE(shop->ExpiredMarks[k]->isVisible());
    }
    choose(shop, 2);
    EXPECT_EQ(shop->ItemPrice, 690);
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), "Buy Item Success !");
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 1310);
    // Tavik was already owned, so what this pack adds is his two skill rows. Both must be unlocked
    // in the database, and the payment above is the reduced price: 2000 - 690 = 1310.
    EXPECT_EQ(query("select count(*) from DataSkill where HeroUsed = 'Tavik' and Mode in (8, 9) and Unlock = 'No'"),
              "2");
    EXPECT_TRUE(shop->ExpiredMarks[2]->isVisible());
    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.2f);
    EXPECT_THAT(shownCards(shop), ElementsAre(1, 2, 4)) << "a sold-out pack stays disabled";

    // Filled again, the pack stays sold out, at 0.
    ASSERT_TRUE(tap(shop->BtHonorShop));
    ASSERT_TRUE(tap(shop->BtPackShop));
    EXPECT_THAT(shownCards(shop), ElementsAre(1, 2, 4));
    EXPECT_TRUE(shop->ExpiredMarks[2]->isVisible());
    EXPECT_EQ(shop->LbCardPrices[2]->getString(), "0");

    // Too few gems for the god pack, then a refused write for the Drasko pack.
    settings().setIntegerForKey(kUserGems, 1499);
    choose(shop, 1);
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), "Not Enough Gems !!!");
    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.2f);
    ASSERT_TRUE(tap(shop->BtCloseDetail));
    advance(0.2f);
    // The trigger makes every update of the skill table fail. The Drasko pack costs 800, so 1499
    // gems are enough and only the write can stop it. The hero must still read 'Yes' afterwards: a
    // pack whose skills cannot be stored must not leave its hero unlocked.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON DataSkill BEGIN SELECT RAISE(ABORT, 'refused'); END");
    choose(shop, 3);
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 1499);
    EXPECT_EQ(query("select Unlock from DataHero where HeroName = 'Drasko'"), "Yes");
    EXPECT_FALSE(shop->ExpiredMarks[3]->isVisible());
}

TEST_F(ShopSceneTest, AnItemBoxIsStoredAtPurchaseAndItsDrawOnlyShowsIt) {
    // A fixed seed makes the draw the same on each run. The checks still compare the view with the
    // shop's drawn item and the database instead of naming the item, so a changed item list need
    // not break them.
    engine::seedRandom(7);
    ShopScene* shop = open(4);
    const std::string items = "select count(*) from DataItem";
    const std::string before = query(items);
    choose(shop, 4);
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), "Buy Item Success !");
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 500);
    // The item row exists as soon as the purchase is done, before the box has been opened. The
    // later draw only presents it, which is why the count is taken again at the end and must still
    // be one more than before.
    EXPECT_EQ(std::stoi(query(items)), std::stoi(before) + 1);
    EXPECT_EQ(shop->LastDrawnItem.ItemStar, 5) << "card 5 always gives star 5";
    EXPECT_EQ(query("select ItemName from DataItem order by ID desc limit 1"), shop->LastDrawnItem.ItemName);
    EXPECT_EQ(picture(shop->RandomItemImage), "RandomItem5Sao.png");

    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.2f);
    EXPECT_TRUE(shown(shop->BtRandomItem));
    // While the unopened box waits, Close and the cards are held, so the player is led to the box
    // first. They come back when the item view is shown and closed.
    EXPECT_FALSE(shop->BtClose->isEnabled());
    EXPECT_FALSE(tap(shop->BtItems[0]));
    ASSERT_TRUE(tap(shop->BtRandomItem));
    EXPECT_FALSE(shop->BtRandomItem->isEnabled());
    // By 1.85 s the flickering pictures are over and the box shows the drawn item. The next 3.5 s
    // cover the rest of the animation, up to the item view with its type, its close button and the
    // shop's Close enabled again.
    advance(1.85f);
    EXPECT_EQ(picture(shop->RandomItemImage), shop->LastDrawnItem.ItemImage);
    advance(3.5f);
    EXPECT_TRUE(shop->IsShowItem);
    EXPECT_TRUE(shop->BtClose->isEnabled());
    EXPECT_EQ(shop->LbItemType->getString(), shop->LastDrawnItem.ItemType);
    EXPECT_TRUE(shop->LbItemType->isVisible());
    EXPECT_TRUE(shown(shop->BtCloseDetail));
    ASSERT_TRUE(tap(shop->BtCloseDetail));
    EXPECT_FALSE(shop->IsShowItem);
    EXPECT_TRUE(Live(shop->BtItems[0])) << "the cards answer as the view starts to shrink";
    EXPECT_FALSE(Live(shop->BtCloseDetail)) << "its Close does not";
    advance(0.2f);
    EXPECT_THAT(shownCards(shop), ElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(std::stoi(query(items)), std::stoi(before) + 1) << "the draw writes nothing more";
}

TEST_F(ShopSceneTest, AnItemBoxThatCannotBeStoredIsNotPaidForAndOpensNoBox) {
    ShopScene* shop = open(4);
    const std::string before = query("select count(*) from DataItem");
    // The insert is refused inside the database, although the file opens normally and the box at
    // 300 gems is affordable. The purchase must then leave the gems, the item count and the box
    // untouched.
    execute("CREATE TRIGGER refuse BEFORE INSERT ON DataItem BEGIN SELECT RAISE(ABORT, 'full'); END");
    choose(shop, 3);
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_FALSE(shop->IsBuySuccess());
    EXPECT_FALSE(shop->IsBuyRandomItem);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 1000);
    EXPECT_EQ(query("select count(*) from DataItem"), before);
    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.3f);
    EXPECT_FALSE(shop->BtRandomItem->isVisible());
    EXPECT_TRUE(shop->BtClose->isEnabled());

    // Too few honors for the mixed box: the shortage names the honors.
    settings().setIntegerForKey(kUserHonors, 2499);
    ASSERT_TRUE(tap(shop->BtCloseDetail));
    advance(0.2f);
    choose(shop, 5);
    buy(shop);
    EXPECT_EQ(shop->LbMessage1->getString(), "Not Enough Honors !!!");
    EXPECT_EQ(shop->LbMessage2->getString(), "Buy More Honors?");
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 2499);
}

// One purchase of each kind, tried under each refused write that reaches it.
struct RefusedPurchase {
    const char* name;
    int tab;
    int card;
    bool writesDatabase;
    // A query run before the purchase and again after the restart; the two results must be equal.
    // The honor purchase writes no database row, so its query is a constant and the balances alone
    // decide that case.
    const char* delivered;  // what the database holds of it
    // Left empty in the table of purchases and filled in for each combination by
    // RefusedPurchases(). Its name can therefore be null, which PrintTo() has to allow for.
    RefusedWrite refused;
};
void PrintTo(const RefusedPurchase& purchase, std::ostream* out) {
    *out << purchase.name << ", " << (purchase.refused.name != nullptr ? purchase.refused.name : "");
}
// Builds every pairing of a purchase with a refused write that can reach it. It is called when
// GoogleTest sets up the parameters, before any fixture exists, so it must not use the settings,
// the database or a scene.
std::vector<RefusedPurchase> RefusedPurchases() {
    const RefusedPurchase purchases[] = {
        {"HonorsForGems", 2, 0, false, "select 0", {}},
        {"AnExperienceItem", 3, 2, true, "select group_concat(Number) from DataExp", {}},
        {"TheTavikPack", 5, 2, true, "select count(*) from DataSkill where Unlock = 'No'", {}},
        {"AStarFiveBoxForGems", 4, 4, true, "select count(*) from DataItem", {}},
        {"ABoxForHonors", 4, 0, true, "select count(*) from DataItem", {}},
    };
    std::vector<RefusedPurchase> rows;
    for (const RefusedPurchase& purchase : purchases) {
        // Purchases that write to the database run under DeliveryRefusals(). The honor purchase
        // changes settings only, so it takes RefusedWrites() without the entries that fail the
        // game database alone; under those it would simply succeed and the test would fail.
        for (const RefusedWrite& refused : purchase.writesDatabase ? DeliveryRefusals() : RefusedWrites()) {
            // A purchase that writes no row is not refused by "db.db" alone.
            if (!purchase.writesDatabase && refused.files == engine::test::FailingStore::Files::GameDatabase) continue;
            RefusedPurchase row = purchase;
            row.refused = refused;
            rows.push_back(row);
        }
    }
    return rows;
}

class PurchaseNotStored : public ShopSceneTest, public ::testing::WithParamInterface<RefusedPurchase> {};

TEST_P(PurchaseNotStored, ShowsNoGainNoPaymentAndARestartFindsEverything) {
    const RefusedPurchase& purchase = GetParam();
    execute("UPDATE DataMap SET MapUnlock = 'No' WHERE ID = 7");
    execute("UPDATE DataHero SET Unlock = 'No' WHERE HeroName IN ('Rellan', 'Tavik')");
    settings().setIntegerForKey(kUserGems, 2000);
    settings().setIntegerForKey(kUserHonors, 1200);
    const std::string before = query(purchase.delivered);
    ShopScene* shop = open(purchase.tab);
    choose(shop, purchase.card);
    engine::LogRecorder log;
    {
        // The store fails only within this block, so the scene is opened normally and Ok, the
        // closing of the settings and the restart work again. The log recorder is created outside
        // it, to be read after the failure has ended.
        engine::test::FailingStore failing(purchase.refused.files, purchase.refused.kind);
        buy(shop);
    }
    EXPECT_EQ(shop->LbMessage1->getString(), kNotSavedLine1);
    EXPECT_EQ(shop->LbMessage2->getString(), kNotSavedLine2);
    EXPECT_EQ(shop->LbGems->getString(), "2000");
    EXPECT_EQ(shop->LbHonors->getString(), "1200");
    EXPECT_FALSE(shop->IsBuyRandomItem);
    // Index 2 is the Tavik pack. Its sold-out mark would be the visible gain if that purchase were
    // shown as done; in the other rows the check costs nothing.
    EXPECT_FALSE(shop->ExpiredMarks[2]->isVisible());
    EXPECT_TRUE(LoggedError(log, "was not stored: nothing paid"));
    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.3f);
    EXPECT_FALSE(shop->BtRandomItem->isVisible()) << "no box opens";

    // Closing the settings and resetting the director comes as near to a restart as the test can
    // get. The balances and the database are then read again, so a change that had only been
    // undone on the screen would come to light here.
    settings().close();
    engine::test::ResetHeadlessDirector();
    shop = open(purchase.tab);
    EXPECT_EQ(shop->LbGems->getString(), "2000");
    EXPECT_EQ(shop->LbHonors->getString(), "1200");
    EXPECT_EQ(query(purchase.delivered), before);
}
INSTANTIATE_TEST_SUITE_P(EachRefusedWrite, PurchaseNotStored, ::testing::ValuesIn(RefusedPurchases()),
                         [](const ::testing::TestParamInfo<RefusedPurchase>& info) {
                             // GoogleTest needs parameter names that are unique and made of
                             // letters, digits and underscores. The purchase name alone would
                             // repeat once for each refusal, so the name of the refused write is
                             // added.
                             return std::string(info.param.name) + "_" + TestRowName(info.param.refused.name);
                         });

// Only the settings refuse, after "db.db" committed the experience item with
// the record of its payment: the item is stored, and the shop shows the gems
// the record holds, as the next start stores them.
TEST_F(ShopSceneTest, AnExperienceItemWhosePaymentTheSettingsRefuseIsShownAsStoredAndPaidAtTheNextStart) {
    settings().setIntegerForKey(kUserGems, 2000);
    const std::string before = query("select group_concat(Number) from DataExp");
    ShopScene* shop = open(3);
    choose(shop, 2);
    engine::LogRecorder log;
    {
        engine::test::FailingStore failing(engine::test::FailingStore::Files::Settings);
        buy(shop);
        // Makes sure that the settings really were asked to write and refused. Without it the test
        // would also pass if the purchase had never reached them.
        EXPECT_GT(failing.RefusedWrites(), 0);
    }
    EXPECT_NE(query("select group_concat(Number) from DataExp"), before) << "the item is stored";
    const std::string recorded = query("select Value from PendingPayment where Key = 'kUserGems'");
    // std::stoi throws on an empty string, so a missing record has to end the test here. What the
    // record holds is the new balance and not the price: with 2000 gems and an item at 40 it is
    // 1960, the same number the gem label shows.
    ASSERT_FALSE(recorded.empty());
    EXPECT_LT(std::stoi(recorded), 2000);
    EXPECT_EQ(shop->LbGems->getString(), recorded);
    EXPECT_NE(shop->LbMessage1->getString(), kNotSavedLine1);
    engine::test::ExpectPaymentKeptForTheNextStart(log, "ShopScene", kUserGems, std::stoi(recorded),
                                                   [this](const std::string& sql) { return query(sql); });
    engine::test::ResetHeadlessDirector();
    shop = open(3);
    EXPECT_EQ(shop->LbGems->getString(), recorded);
}

TEST_F(ShopSceneTest, TheBannerTheGiftLabelAndTheBackKeyFollowTheShopsRule) {
    for (const BannerCase& c : BannerCases()) {
        SCOPED_TRACE(c.name);
        RecordingAdHost host;
        ArrangeBanner(c, host, kUserTutorial, kUserTutItem);
        ShopScene* shop = open(1);
        EXPECT_EQ(BannerShown(host), c.banner);
        EXPECT_EQ(Called(host, "loadBannerBot"), c.banner);
        // The gift label is created only in some cases, so the pointer itself is compared first
        // and used only when it is not null. Whether an existing label is also visible is a
        // separate column of the table.
        ASSERT_EQ(shop->LbClickAdv != nullptr, c.label);
        if (shop->LbClickAdv != nullptr) {
            EXPECT_EQ(shop->LbClickAdv->getString(), "Click Advertise To Get Free Gift!");
            EXPECT_EQ(shop->LbClickAdv->isVisible(), c.lbClickAd);
            EXPECT_EQ(shop->LbClickAdv->getLocalZOrder(), 1000);
        }
        engine::test::ResetHeadlessDirector();
    }
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "close");
        RecordingAdHost host;
        host.trueQueries = {"IsShowBanner"};
        ShopScene* shop = open(3);
        // Opening the shop makes calls to the host as well. Dropping them leaves only what leaving
        // the shop causes.
        host.calls.clear();
        if (backKey) {
            pressBack();
        } else {
            ASSERT_TRUE(tap(shop->BtClose));
        }
        step();
        EXPECT_NE(screen<Home>(), nullptr);
        // Both ways lead to the home screen, but only the back key is expected to hide the banner;
        // the Close button leaves it alone.
        EXPECT_EQ(Called(host, "hideBotAd"), backKey);
        engine::test::ResetHeadlessDirector();
    }
}

TEST_F(ShopSceneTest, TheDrawnItemViewStacksTheRowsOfItsSlotAndGradeFromTheTop) {
    struct Case {
        const char* type;
        const char* grade;
        std::vector<float> rowY;  // ATK, DEF, HP, KI, CRIT; 0 = hidden
        const char* level;
    };
    // Visible rows close up from the top, 35 apart, and hidden ones leave no gap. A golden glove
    // has no HP, so its KI moves up from the fourth place at 194 to the third at 229. The level
    // limit depends on the grade: 10 for White, 15 for Green, 20 for Gold, 25 for Pink and 30 for
    // Unique.
    const Case cases[] = {
        {"KiMeter", "Unique", {299, 264, 229, 194, 159}, "Lv.3/30"},
        {"Armor", "White", {0, 299, 0, 0, 0}, "Lv.3/10"},
        {"Glove", "Gold", {299, 264, 0, 229, 0}, "Lv.3/20"},
        {"KiMeter", "Green", {0, 0, 299, 264, 0}, "Lv.3/15"},
        {"Earring", "Pink", {299, 264, 229, 194, 0}, "Lv.3/25"},
    };
    ShopScene* shop = open(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.type);
        // The drawn item is written by hand and the view opened directly, so each slot and grade
        // can be shown without buying boxes until it turns up.
        shop->LastDrawnItem.ItemType = c.type;
        shop->LastDrawnItem.ItemLv = c.grade;
        shop->LastDrawnItem.UpLv = 3;
        shop->LastDrawnItem.ItemImage = "Drawn.png";
        shop->LastDrawnItem.AtkAdd = 12.9f;
        shop->LastDrawnItem.CritAdd = 0.25f;
        shop->ShowItem(true);
        shop->IsShowItem = true;
        EXPECT_FALSE(shop->LbItemType->isVisible()) << "the panel widens first";
        EXPECT_FALSE(shop->BtItemShop->isEnabled());
        advance(0.2f);
        EXPECT_EQ(shop->LbItemType->getString(), c.type);
        EXPECT_EQ(shop->LbItemLevel->getString(), c.level);
        EXPECT_EQ(picture(shop->DetailImage), "Drawn.png");
        // ATK loses its fraction, so 12.9 reads 12 and not 13, while CRIT keeps one decimal and
        // 0.25 reads 0.2. Both texts are checked even when their rows are hidden for this item.
        EXPECT_EQ(shop->LbStatValues[0]->getString(), "12");
        EXPECT_EQ(shop->LbStatValues[4]->getString(), "0.2");
        for (size_t row = 0; row < 5; ++row) {
            SCOPED_TRACE(shop->LbStatNames[row]->getString());
            EXPECT_EQ(shop->LbStatNames[row]->isVisible(), c.rowY[row] != 0);
            EXPECT_EQ(shop->LbStatValues[row]->isVisible(), c.rowY[row] != 0);
            if (c.rowY[row] == 0) continue;
            EXPECT_FLOAT_EQ(shop->LbStatNames[row]->getPositionY(), c.rowY[row]);
            EXPECT_FLOAT_EQ(shop->LbStatValues[row]->getPositionY(), c.rowY[row]);
            EXPECT_FLOAT_EQ(shop->LbStatNames[row]->getPositionX(), 547);
            EXPECT_FLOAT_EQ(shop->LbStatValues[row]->getPositionX(), 682);
        }
        ASSERT_TRUE(shown(shop->BtCloseDetail));
        ASSERT_TRUE(tap(shop->BtCloseDetail));
        EXPECT_FALSE(shop->IsShowItem);
        EXPECT_TRUE(shown(shop->BtGemShop)) << "the tabs come back at once";
        advance(0.2f);
        EXPECT_FALSE(shop->BgDetail->isVisible());
        EXPECT_FALSE(shop->LbStatNames[0]->isVisible());
    }
}

TEST_F(ShopSceneTest, LeavingDuringTheDrawLosesNothingBought) {
    ShopScene* shop = open(4);
    choose(shop, 0);
    buy(shop);
    // Copied while the shop still exists, since the scene is replaced on leaving and its pointer
    // must not be used afterwards.
    const std::string drawn = shop->LastDrawnItem.ItemName;
    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.2f);
    ASSERT_TRUE(tap(shop->BtRandomItem));
    // One second into the draw is still within the flickering, before the drawn item is shown.
    // Leaving now must lose nothing, because the row was stored and the 500 honors were paid, 1200
    // - 500 = 700, at the purchase.
    advance(1.0f);
    pressBack();
    step();
    EXPECT_NE(screen<Home>(), nullptr);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 700);
    EXPECT_EQ(query("select ItemName from DataItem order by ID desc limit 1"), drawn);
    // The box of card 1 promises Lv1-Lv2, so the stored star has to be 1 or 2, whichever the
    // random draw gave.
    const int star = std::stoi(query("select ItemStar from DataItem order by ID desc limit 1"));
    EXPECT_TRUE(star == 1 || star == 2) << star;
}

TEST_F(ShopSceneTest, TheCloseButtonLeavesEvenOverAMessage) {
    // With no gems the purchase ends in the shortage message, and the panel is still open beneath
    // it. Close must lead home even with both in front, and the shop must open and close normally
    // afterwards.
    settings().setIntegerForKey(kUserGems, 0);
    ShopScene* shop = open(2);
    choose(shop, 0);
    buy(shop);
    EXPECT_TRUE(tap(shop->BtClose));
    step();
    EXPECT_NE(screen<Home>(), nullptr);
    ShopScene* again = open(1);
    ASSERT_NE(again, nullptr);
    pressBack();
    step();
    EXPECT_NE(screen<Home>(), nullptr);
}

// ------------------------------------------------------------- hurried taps

TEST_F(ShopSceneTest, ThePanelsCloseTakesBuyAwayInItsOwnCallAndBuyTakesTheCloseAway) {
    // The panel's Close, then Buy in the same frame: nothing is bought.
    ShopScene* shop = open(2);
    choose(shop, 0);  // 600 honors for 50 gems
    ASSERT_TRUE(shown(shop->BtBuy));
    // touchNode() is called twice with no step between, which puts both touches into one frame.
    // The first handler has to hide and disable what the second touch would hit; doing so in a
    // later animation step would be too late.
    ASSERT_TRUE(touchNode(shop->BtCloseDetail));
    EXPECT_FALSE(shown(shop->BtBuy));
    EXPECT_FALSE(shown(shop->BtCloseDetail));
    EXPECT_FALSE(shop->DetailImage->isVisible());
    touchNode(shop->BtBuy);
    advance(0.4f);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 1000);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    EXPECT_FALSE(shop->BgMessage->isVisible());

    // Buy, then the panel's Close in the same frame: tabs and cards stay off
    // under the success box, so no second card is bought before Ok.
    choose(shop, 0);
    ASSERT_TRUE(touchNode(shop->BtBuy));
    touchNode(shop->BtCloseDetail);
    advance(0.4f);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 950);
    EXPECT_EQ(shop->LbMessage1->getString(), "Buy Item Success !");
    for (const engine::MenuItemImage* tab : tabs(shop)) EXPECT_FALSE(shown(tab));
    for (size_t k = 0; k < 6; ++k) EXPECT_FALSE(shown(shop->BtItems[k])) << "card " << k + 1;
    EXPECT_FALSE(tap(shop->BtItems[1]));
    EXPECT_FALSE(shop->BgDetail->isVisible());
}

TEST_F(ShopSceneTest, TheDrawnItemViewsCloseHidesItInItsOwnCall) {
    ShopScene* shop = open(4);
    choose(shop, 0);
    buy(shop);
    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.2f);
    ASSERT_TRUE(tap(shop->BtRandomItem));
    // Longer than the whole presentation, which the purchase test follows for 1.85 s + 3.5 s =
    // 5.35 s. The item view is then fully open before it is closed.
    advance(6.0f);
    ASSERT_TRUE(shop->IsShowItem);
    ASSERT_TRUE(shown(shop->BtCloseDetail));
    ASSERT_TRUE(touchNode(shop->BtCloseDetail));
    EXPECT_FALSE(shown(shop->BtCloseDetail));
    EXPECT_FALSE(shop->DetailImage->isVisible());
    EXPECT_FALSE(shop->LbItemType->isVisible());
    EXPECT_FALSE(shop->LbItemLevel->isVisible());
    for (const engine::Label* row : shop->LbStatValues) EXPECT_FALSE(row->isVisible());
    EXPECT_TRUE(shop->BgDetail->isVisible()) << "the background narrows on";
    advance(0.2f);
    EXPECT_FALSE(shop->BgDetail->isVisible());
}

// After a shortage the card's panel is still open under the box: its Ok
// closes the box alone, and the tabs and cards wait for the panel's Close, so
// no other tab is opened under a panel about this one's card. Each close
// gives back what it held in its call, while its panel narrows.
TEST_F(ShopSceneTest, TheTabsAndCardsComeBackOnlyWhenBothThePanelAndTheBoxHaveClosed) {
    struct Case {
        const char* name;
        int gems;        // 50 pays honor card 1 exactly, 10 is short
        bool panelLast;  // a shortage leaves the panel open after the box
    };
    for (const Case& c : {Case{"short: the box ends first", 10, true}, Case{"paid: the panel ends first", 50, false}}) {
        SCOPED_TRACE(c.name);
        settings().setIntegerForKey(kUserGems, c.gems);
        ShopScene* shop = open(2);
        choose(shop, 0);
        buy(shop);
        // After a shortage Buy stays visible in the open panel; after a paid purchase the panel
        // has already gone. This tells which of the two will be the last to close in this case.
        EXPECT_EQ(shop->BtBuy->isVisible(), c.panelLast);
        EXPECT_FALSE(tap(shop->BtCloseDetail)) << "the box is in front of the panel";
        ASSERT_TRUE(tap(shop->BtOkMessage));
        advance(0.3f);
        EXPECT_FALSE(shop->BgMessage->isVisible());
        // With the panel still open, Ok on the box must not give back the tabs and cards, because
        // the panel keeps its own hold on them. They return in the call of the panel's Close, so
        // they are checked after a single frame and not after the narrowing.
        if (c.panelLast) {
            EXPECT_FALSE(tap(shop->BtExpShop)) << "the panel still holds the tabs";
            EXPECT_FALSE(tap(shop->BtItems[1])) << "and the cards";
            EXPECT_TRUE(shop->IsHonorShop());
            EXPECT_TRUE(shop->BgDetail->isVisible());
            ASSERT_TRUE(tap(shop->BtCloseDetail));
            step();
            EXPECT_TRUE(Live(shop->BtExpShop)) << "the panel's Close gives them back as it starts to narrow";
            advance(0.2f);
        }
        EXPECT_FALSE(shop->BgDetail->isVisible());
        EXPECT_THAT(shownCards(shop), ElementsAre(1, 2, 3, 4, 5, 6));
        ASSERT_TRUE(tap(shop->BtExpShop));
        EXPECT_TRUE(shop->IsExpShop());
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), c.gems == 50 ? 0 : 10);
    }
}

TEST_F(ShopSceneTest, TwoBuysInOneFramePayOnce) {
    // With only 50 gems a second purchase would be refused for lack of money, and a double payment
    // would stay hidden. Having 100 means that only the disabled button can stop it. The sounds
    // are cleared after the card tap so that the list holds the purchase alone.
    settings().setIntegerForKey(kUserGems, 100);  // enough for two
    ShopScene* shop = open(2);
    choose(shop, 0);  // 600 honors for 50 gems
    audio().clear();
    ASSERT_TRUE(touchNode(shop->BtBuy));
    EXPECT_FALSE(touchNode(shop->BtBuy));
    advance(0.4f);
    EXPECT_EQ(settings().getIntegerForKey(kUserGems), 50);
    EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1800);
    EXPECT_EQ(audio().effectsPlayed(), std::vector<std::string>{"PaidCoin.mp3"});
}

TEST_F(ShopSceneTest, ABuyTappedInTheFrameOfADoorIsNotHeard) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close");
        settings().setIntegerForKey(kUserGems, 1000);
        ShopScene* shop = open(2);
        choose(shop, 0);
        if (backKey) {
            pressBack();
        } else {
            ASSERT_TRUE(touchNode(shop->BtClose));
        }
        // The result of the touch does not matter, so it is not checked. What counts is that the
        // balances after the scene change are still 1000 and 1200, whichever way the shop was
        // left.
        touchNode(shop->BtBuy);  // the same frame: the shop is leaving
        step();
        EXPECT_NE(screen<Home>(), nullptr);
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 1000);
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 1200);
    }
}

TEST_F(ShopSceneTest, AnExperienceItemAtTheTopOfItsCountIsNotSoldAndNothingIsTaken) {
    struct Case {
        const char* name;
        int held;
        bool sold;
    };
    // 2147483647 is the largest value of a 32-bit int, and adding one to it would overflow. A
    // count one lower can still be raised to the top; a count at the top must be refused before
    // anything is paid.
    const Case cases[] = {{"one below the top", 2147483646, true}, {"at the top", 2147483647, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setIntegerForKey(kUserGems, 1000);
        // Written before the shop is opened, because the list of experience items is loaded then.
        // All rows are set, so the result does not depend on which one stands third.
        execute("UPDATE DataExp SET Number = " + std::to_string(c.held));
        ShopScene* shop = open(3);
        const int id = shop->ListDataExp[2].ID;
        choose(shop, 2);  // 40 gems
        buy(shop);
        // A refusal of the rules is no failed write: no "Could Not Save", no box at all.
        EXPECT_EQ(shop->LastOutcome, c.sold ? ShopScene::Outcome::Bought : ShopScene::Outcome::CountAtTop);
        EXPECT_EQ(shop->Message.IsOpen(), c.sold);
        if (c.sold) {
            EXPECT_EQ(shop->LbMessage1->getString(), "Buy Item Success !");
        } else {
            EXPECT_TRUE(shop->BgDetail->isVisible()) << "the panel stays, to be closed";
            EXPECT_FALSE(shown(shop->BtBuy));
            EXPECT_TRUE(shown(shop->BtCloseDetail));
        }
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), c.sold ? 960 : 1000);
        // Both cases end with the same number, in one because the item was added and in the other
        // because nothing changed. The gem balance, 960 or 1000, tells them apart.
        EXPECT_EQ(query("select Number from DataExp where ID = " + std::to_string(id)), "2147483647");
        EXPECT_EQ(shop->ListDataExp[2].Number, 2147483647);
    }
}

TEST_F(ShopSceneTest, ABuyWithoutACardOfTheOpenTabBuysNothingAndSaysNothing) {
    // The buy button is only reached through a card; a panel left open with no
    // card, or with one the tab does not have, must not buy the first card.
    struct Case {
        const char* name;
        int tab;
        std::optional<int> card;  // what the shop holds as chosen when Buy is tapped
    };
    // The indices 6 and 4 are the first ones past the end: the experience tab has the cards 0 to 5
    // and the pack tab 0 to 3. The missing card is tried on each of the three tabs whose purchase
    // uses a row or a draw.
    const Case cases[] = {
        {"experience items, none chosen", 3, std::nullopt},
        {"experience items, past the last row", 3, 6},
        {"packs, none chosen", 5, std::nullopt},
        {"packs, past the last pack", 5, 4},
        {"item boxes, none chosen", 4, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings().setIntegerForKey(kUserGems, 5000);
        settings().setIntegerForKey(kUserHonors, 5000);
        ShopScene* shop = open(c.tab);
        const std::string counts = query("select group_concat(Number) from DataExp");
        const std::string locks = query("select group_concat(Unlock) from DataHero");
        const std::string items = query("select count(*) from DataItem");
        // A real card is chosen first, since Buy can be tapped only in an open panel. The
        // selection is then overwritten directly, which gives the state under test without needing
        // a way to reach it by taps.
        choose(shop, 0);
        shop->Card = c.card;
        engine::LogRecorder log;
        buy(shop);
        EXPECT_EQ(shop->LastOutcome, ShopScene::Outcome::NoSuchCard);
        EXPECT_FALSE(shop->Message.IsOpen());
        EXPECT_TRUE(log.contains(engine::LogLevel::Error, "nothing bought")) << ::testing::PrintToString(log.texts());
        EXPECT_EQ(settings().getIntegerForKey(kUserGems), 5000);
        EXPECT_EQ(settings().getIntegerForKey(kUserHonors), 5000);
        EXPECT_EQ(query("select group_concat(Number) from DataExp"), counts);
        EXPECT_EQ(query("select group_concat(Unlock) from DataHero"), locks);
        EXPECT_EQ(query("select count(*) from DataItem"), items);
        EXPECT_THAT(audio().effectsPlayed(), ::testing::Not(::testing::Contains("PaidCoin.mp3")));
    }
}

TEST_F(ShopSceneTest, AnExperienceItemStoredWithAPriceBelowZeroIsNotOffered) {
    struct Case {
        int price;
        bool offered;
    };
    // Paying a price below zero would add gems: 1000 - (-1000) makes 2000. Zero is the limit that
    // is still allowed, and that item is sold with the balance unchanged at 1000.
    for (const Case c : {Case{-1, false}, Case{-1000, false}, Case{0, true}}) {
        SCOPED_TRACE(c.price);
        settings().setIntegerForKey(kUserGems, 1000);
        execute("UPDATE DataExp SET ExpPrice = " + std::to_string(c.price) + " WHERE ID = 3");
        engine::LogRecorder log;
        ShopScene* shop = open(3);
        ASSERT_EQ(shop->ListDataExp[2].ID, 3);
        EXPECT_EQ(shown(shop->BtItems[2]), c.offered);
        EXPECT_EQ(shop->CardImages[2]->isVisible(), c.offered);
        EXPECT_TRUE(shown(shop->BtItems[1])) << "the other cards keep their places";
        EXPECT_TRUE(shown(shop->BtItems[3]));
        // The bad price must be logged once for the opened tab, neither silently dropped nor
        // repeated. The text names the item's ID, so other log lines do not count.
        int lines = 0;
        for (const engine::LogEntry& entry : log.entries()) {
            if (entry.text.find("experience item 3 has the price") != std::string::npos) ++lines;
        }
        EXPECT_EQ(lines, c.offered ? 0 : 1);
        if (c.offered) {
            choose(shop, 2);
            buy(shop);
            EXPECT_EQ(shop->LbMessage1->getString(), "Buy Item Success !");
            EXPECT_EQ(settings().getIntegerForKey(kUserGems), 1000);
        }
    }
}

TEST_F(ShopSceneTest, CountsAndExperienceStoredBelowZeroReadAsZero) {
    execute("UPDATE DataExp SET Number = -3, ExpNumber = -100 WHERE ID = 3");
    ShopScene* shop = open(3);
    EXPECT_EQ(shop->ListDataExp[2].Number, 0);
    EXPECT_EQ(shop->ListDataExp[2].ExpNumber, 0);
    choose(shop, 2);
    buy(shop);
    // The purchase adds to the corrected count, 0 + 1, and stores the result. Adding to the raw
    // value would have written -2.
    EXPECT_EQ(query("select Number from DataExp where ID = 3"), "1");
}

// Each handler plays its own sound, and none of them with the sounds off.
class ShopSounds : public ShopSceneTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ShopSounds, EachHandlerPlaysItsOwnSound) {
    using Effects = std::vector<std::string>;
    const Effects click = {"BtClick.mp3"};
    const bool music = GetParam();
    settings().setBoolForKey(kUserMusic, music);
    ShopScene* shop = open(2);
    // The steps run in order in one scene and each starts from the state the previous one left, so
    // they cannot be moved or dropped singly. Where a step needs preparation, it clears the
    // recorded sounds just before its last tap, so that only this tap is judged.
    const std::vector<SoundStep> steps = {
        {"a tab", [&] { tap(shop->BtExpShop); }, click},
        {"a card", [&] { choose(shop, 0); }, click},
        {"Buy, paid", [&] { tap(shop->BtBuy); }, {"PaidCoin.mp3"}},
        {"Ok",
         [&] {
             advance(0.4f);
             audio().clear();
             tap(shop->BtOkMessage);
         },
         click},
        {"the panel's close",
         [&] {
             advance(0.2f);
             choose(shop, 0);
             audio().clear();
             tap(shop->BtCloseDetail);
         },
         {"Back.mp3"}},
        {"Buy, short",
         [&] {
             // The gems stay at 0 for the rest of the steps. The item box bought later can still
             // be paid, because its first card costs 500 of the 1200 honors.
             settings().setIntegerForKey(kUserGems, 0);
             advance(0.2f);
             choose(shop, 5);
             audio().clear();
             tap(shop->BtBuy);
         },
         {"Warning.mp3"}},
        {"the box",
         [&] {
             advance(0.4f);
             tap(shop->BtOkMessage);
             advance(0.2f);
             tap(shop->BtCloseDetail);
             advance(0.2f);
             tap(shop->BtItemShop);
             choose(shop, 0);
             tap(shop->BtBuy);
             advance(0.4f);
             tap(shop->BtOkMessage);
             advance(0.3f);
             audio().clear();
             tap(shop->BtRandomItem);
         },
         {"MixItem.mp3"}},
        {"the drawn item's close",
         [&] {
             advance(6.0f);
             audio().clear();
             tap(shop->BtCloseDetail);
         },
         {"Back.mp3"}},
        {"Close", [&] { tap(shop->BtClose); }, click},
    };
    // The same steps run with the sounds on and off. The flag tells the check whether the listed
    // sounds or silence are expected.
    ExpectSoundSteps(audio(), steps, music);
}

INSTANTIATE_TEST_SUITE_P(SoundsSwitch, ShopSounds, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SoundsOn" : "SoundsOff";
                         });

TEST_F(ShopSceneTest, TheBoxFlickersThroughItsEighteenPicturesTwiceThenShowsTheDrawnItem) {
    const std::vector<std::string> pictures = {"GreenArmor2Sao.png",  "GoldBoot1Sao.png",    "WhiteEarring2Sao.png",
                                               "PinkGlimsor3Sao.png", "GoldKiMeter2Sao.png", "WhiteGlove4Sao.png",
                                               "GreenArmor5Sao.png",  "PinkBoot2Sao.png",    "PinkArmor2Sao.png",
                                               "GoldKiMeter1Sao.png", "GreenGlove3Sao.png",  "PinkBoot5Sao.png",
                                               "GoldEarring5Sao.png", "WhiteArmor1Sao.png",  "WhiteGlimsor1Sao.png",
                                               "GoldKiMeter3Sao.png", "GreenArmor3Sao.png",  "GreenGlove2Sao.png"};
    ShopScene* shop = open(4);
    choose(shop, 0);
    buy(shop);
    const std::string drawn = shop->LastDrawnItem.ItemImage;
    ASSERT_TRUE(tap(shop->BtOkMessage));
    advance(0.3f);
    ASSERT_TRUE(touchNode(shop->BtRandomItem));
    // Every picture the box shows, in order, until it shows the drawn item.
    std::vector<std::string> shown;
    // 150 frames at 60 per second outlast the flicker, so the list ends with the drawn item. A
    // picture is added only when it differs from the last one, and it is read before the frame is
    // stepped, so the closed box comes first.
    for (int frame = 0; frame < 150; ++frame) {  // 2.5 s
        const std::string now = picture(shop->RandomItemImage);
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        step();
    }
    // The list holds 1 + 18 + 18 + 1 = 38 entries. The last picture of the series differs from the
    // first, so the change from the first round to the second stays visible as two separate
    // entries.
    std::vector<std::string> expected = {"RandomItem1Sao.png"};  // the box of card 1, until the first frame
    expected.insert(expected.end(), pictures.begin(), pictures.end());
    expected.insert(expected.end(), pictures.begin(), pictures.end());
    expected.push_back(drawn);
    EXPECT_EQ(shown, expected);
}

TEST_F(ShopSceneTest, TheHeaderIsDrawnFirstAndTheCardNodesOverTheCardButtons) {
    ShopScene* shop = open(2);
    // Gives a node's place among the shop's children, or -1 if it is not one of them. With equal z
    // orders this place decides what is drawn over what, and that is why the z order of the header
    // nodes is checked as well.
    auto drawn = [shop](const engine::Node* node) {
        const auto& children = shop->getChildren();
        for (size_t i = 0; i < children.size(); ++i) {
            if (children.at(i) == node) return static_cast<int>(i);
        }
        return -1;
    };
    const int firstCard = drawn(shop->CardImages[0]);
    ASSERT_GE(firstCard, 0);
    // The casts give the list one element type, as its nodes are of different classes. A header
    // node that was no child of the shop would get -1 and fail the comparison with the menu, since
    // -1 is greater than no index.
    for (const engine::Node* node :
         {static_cast<const engine::Node*>(shop->Money.IconHonor),
          static_cast<const engine::Node*>(shop->Money.IconGem), static_cast<const engine::Node*>(shop->LbHonors),
          static_cast<const engine::Node*>(shop->LbGems)}) {
        EXPECT_EQ(node->getLocalZOrder(), 0);
        EXPECT_LT(drawn(node), firstCard);
        EXPECT_GT(drawn(node), drawn(shop->MenuItems)) << "over the card buttons' menu";
    }
    EXPECT_LT(drawn(shop->LbHonors), drawn(shop->BgDetail)) << "the detail panel covers the header";
}

}  // namespace
