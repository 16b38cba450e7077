/*
 * Checks the honor and gem header in its two forms: plates that can be tapped, built into a menu
 * with handlers, and plain pictures when neither is given. Build creates the header's nodes, so it
 * has to run before a test reads them, sets a counter or asks for Plates.
 */
#include <gtest/gtest.h>

#include "common/MoneyHeader.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

namespace {

constexpr ButtonHolds::Holder kBox{"box"};

class MoneyHeaderTest : public engine::test::EngineTest {
  protected:
    // The menu is put at zero so that plates inside it have the same coordinates as on the screen.
    void SetUp() override {
        EngineTest::SetUp();
        screen = runScene();
        menu = engine::Menu::create();
        menu->setPosition(engine::Vec2::ZERO);
        screen->addChild(menu, 10);
    }
    engine::Scene* screen = nullptr;
    engine::Menu* menu = nullptr;
    MoneyHeader header;
};

TEST_F(MoneyHeaderTest, PlatesOpenTheirShopTabsAndCountersShowEveryDigit) {
    int honorTaps = 0, gemTaps = 0;
    // Seven digits show that the counter isn't shortened, as CoverExp would do by giving "1.23M".
    header.Build(
        screen, menu, 1234567, 10, [&] { ++honorTaps; }, [&] { ++gemTaps; });
    EXPECT_EQ(header.HonorBar->getPosition(), engine::Vec2(977, 736));
    EXPECT_EQ(header.GemBar->getPosition(), engine::Vec2(1162, 736));
    EXPECT_EQ(header.IconHonor->getResourceName(), "StarBar.png");
    EXPECT_EQ(header.IconHonor->getPosition(), engine::Vec2(1047, 736));
    EXPECT_EQ(header.IconGem->getResourceName(), "GemBar.png");
    EXPECT_EQ(header.IconGem->getPosition(), engine::Vec2(1232, 736));
    EXPECT_EQ(header.LbHonors->getPosition(), engine::Vec2(1027, 734));
    EXPECT_EQ(header.LbGems->getPosition(), engine::Vec2(1212, 734));
    // Anchored at its right edge, the number grows to the left as digits are added.
    EXPECT_EQ(header.LbHonors->getAnchorPoint(), engine::Vec2(1.0f, 0.5f));
    EXPECT_EQ(header.LbHonors->getBMFontFilePath(), "fonts/GoldFont.fnt");
    EXPECT_EQ(header.LbGems->getBMFontFilePath(), "fonts/GreenFont.fnt");
    EXPECT_EQ(header.LbHonors->getString(), "1234567");
    EXPECT_EQ(header.IconGem->getLocalZOrder(), 12);

    EXPECT_TRUE(touchNode(header.GemBar));
    EXPECT_EQ(gemTaps, 1);
    EXPECT_EQ(honorTaps, 0);
    ButtonHolds holds;
    // Holding the list from Plates stops the taps, and releasing the same holder brings them back.
    holds.Hold(kBox, header.Plates());
    EXPECT_FALSE(touchNode(header.HonorBar));
    holds.Release(kBox);
    EXPECT_TRUE(touchNode(header.HonorBar));
    EXPECT_EQ(honorTaps, 1);

    header.SetGems(0);
    EXPECT_EQ(header.LbGems->getString(), "0");
}

TEST_F(MoneyHeaderTest, WithoutHandlersThePlatesArePictures) {
    // With no menu the plates go straight onto the screen, and Plates returns an empty list.
    header.Build(screen, nullptr, 5, 6, {}, {});
    EXPECT_EQ(dynamic_cast<engine::MenuItem*>(header.HonorBar), nullptr);
    EXPECT_EQ(header.HonorBar->getParent(), screen);
    EXPECT_FALSE(touchNode(header.GemBar));
    EXPECT_TRUE(header.Plates().empty()) << "nothing for a screen to hold";
}

}  // namespace
