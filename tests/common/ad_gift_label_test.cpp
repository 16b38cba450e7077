/*
 * Checks when the gift label gets made and how it looks and moves. A table drives AdGiftLabel with
 * two stored settings, a click count and the answer of a RecordingAdHost, then reads the returned
 * label, the screen's children and the host's record. A second test takes a label straight from
 * CreateAdGiftLabel and follows its scale through time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/AdGiftLabel.h"
#include "common/RecordingAdHost.h"
#include "common/SettingsKeys.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "support/EngineTest.h"

namespace {

class AdGiftLabelTest : public engine::test::EngineTest {
  protected:
    // The screen has another shape than the 1334 x 768 design: the axes scale by about 1.439 and
    // 1.406, so a mixed-up axis fails the position and scale checks.
    AdGiftLabelTest() : EngineTest(1920.0f, 1080.0f) {}
};

TEST_F(AdGiftLabelTest, IsMadeOnlyWhileAGiftCanBeEarned) {
    struct Case {
        const char* what;
        bool showAd;
        bool loaded;
        int clickAdv;
        bool lbClickAd;
        bool made;
        bool visible;
        bool asksLoaded;  // ads off ends the tests before the host is asked
    };
    // 40 clicks still pass and 41 do not. The gift flag decides visibility alone: the second row
    // clears it and still gets a label.
    const Case cases[] = {
        {"gift flag set", true, true, 0, true, true, true, true},
        {"gift flag clear: made but hidden", true, true, 40, false, true, false, true},
        {"41 clicks", true, true, 41, true, false, false, true},
        {"no banner loaded", true, false, 0, true, false, false, true},
        {"ads off", false, true, 0, true, false, false, false},
    };
    for (const Case& c : cases) {
        engine::SettingsStore& store = engine::SettingsStore::getInstance();
        ASSERT_TRUE(store.setBoolForKey(kUserShowAd, c.showAd));
        ASSERT_TRUE(store.setBoolForKey(kUserLbClickAd, c.lbClickAd));
        // Made anew for each row, so its record starts empty and the previous host is back when
        // the row ends.
        RecordingAdHost host;
        if (c.loaded) host.trueQueries.insert("IsLoadedBanner");
        engine::Scene* screen = engine::Scene::create();
        engine::Label* label = AdGiftLabel(screen, c.clickAdv);
        EXPECT_EQ(label != nullptr, c.made) << c.what;
        EXPECT_EQ(screen->getChildrenCount(), c.made ? 1u : 0u) << c.what;
        EXPECT_EQ(host.calls, c.asksLoaded ? std::vector<std::string>{"IsLoadedBanner"} : std::vector<std::string>{})
            << c.what;
        if (label != nullptr) {
            EXPECT_EQ(label->isVisible(), c.visible) << c.what;
        }
    }
}

TEST_F(AdGiftLabelTest, SitsBottomRightAndPulses) {
    engine::Scene* screen = runScene();
    engine::Label* label = CreateAdGiftLabel(screen);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Click Advertise To Get Free Gift!");
    EXPECT_EQ(label->getBMFontFilePath(), "fonts/ComboFont.fnt");
    EXPECT_EQ(label->getTextAlignment(), engine::TextHAlignment::LEFT);
    EXPECT_FLOAT_EQ(label->getMaxLineWidth(), 0.0f);
    EXPECT_EQ(label->getLocalZOrder(), 1000);
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    // Design point (1067, 89) and design scale 0.5 on a 1920 x 1080 screen.
    EXPECT_FLOAT_EQ(label->getPositionX(), 1067.0f * 1920 / 1334);
    EXPECT_FLOAT_EQ(label->getPositionY(), 89.0f * 1080 / 768);
    EXPECT_FLOAT_EQ(label->getScaleX(), 0.5f * 1920 / 1334);
    EXPECT_FLOAT_EQ(label->getScaleY(), 0.5f * 1080 / 768);

    // One pulse lasts 0.5 s: 0.3 s up to 0.51 by 0.65 in design scale, then 0.2 s back to 0.5. On
    // this screen the vertical scale goes from about 0.703 to 0.914.
    advance(0.3f);
    EXPECT_NEAR(label->getScaleX(), 0.51f * 1920 / 1334, 1e-4);
    EXPECT_NEAR(label->getScaleY(), 0.65f * 1080 / 768, 1e-4);
    advance(0.2f);
    EXPECT_NEAR(label->getScaleX(), 0.5f * 1920 / 1334, 1e-4);
    EXPECT_NEAR(label->getScaleY(), 0.5f * 1080 / 768, 1e-4);
    advance(0.3f);  // and again
    EXPECT_NEAR(label->getScaleY(), 0.65f * 1080 / 768, 1e-4);
}

}  // namespace
