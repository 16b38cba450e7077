#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/Recorder.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RecorderTest : public engine::test::EngineTest {
  protected:
    void TearDown() override {
        engine::Recorder::stop();
        EngineTest::TearDown();
    }
};

TEST_F(RecorderTest, IsOffUntilStartedAndAgainAfterStop) {
    runScene();
    EXPECT_EQ(engine::Recorder::active(), nullptr);
    step();
    EXPECT_THAT(engine::Recorder::stop(), IsEmpty());
    engine::Recorder::start();
    EXPECT_NE(engine::Recorder::active(), nullptr);
    engine::Recorder::stop();
    EXPECT_EQ(engine::Recorder::active(), nullptr);
}

// A node that appears, changes, moves and leaves: one line each, with the
// frame, the node's path, and rounded numbers.
TEST_F(RecorderTest, TellsWhatChangesFrameByFrame) {
    engine::Scene* scene = runScene();
    engine::Node* panel = engine::Node::create();
    panel->setName("Panel");
    scene->addChild(panel);
    engine::Recorder::start();
    step();  // 1: what is there
    engine::Sprite* first = engine::Sprite::create("A.png");
    engine::Sprite* second = engine::Sprite::create("B.png");
    panel->addChild(first);
    panel->addChild(second, 0, 5);
    first->setPosition(10.04f, 20.06f);
    step();  // 2: two sprites appear
    step();  // 3: nothing changes
    second->setOpacity(100);
    first->setTexture("C.png");
    step();  // 4
    first->runAction(engine::MoveBy::create(3 / 60.0f, engine::Vec2(30, 0)));
    for (int i = 0; i < 4; ++i) step();  // 5..8: a move in one direction is one line
    first->setLocalZOrder(2);
    step();  // 9: drawn after the other one now
    scene->removeChild(panel);
    step();  // 10: the panel leaves, with what it held
    EXPECT_THAT(engine::Recorder::stop(),
                ElementsAre("1 Scene + pos=(0,0) anchor=(0.5,0.5)",  //
                            "1 Scene/Node'Panel' + pos=(0,0)",       //
                            "2 Scene/Node'Panel'/Sprite + pic=A.png pos=(10,20.1) anchor=(0.5,0.5)",
                            "2 Scene/Node'Panel'/Sprite#5 + pic=B.png pos=(0,0) anchor=(0.5,0.5) after=Sprite",
                            "4 Scene/Node'Panel'/Sprite pic=C.png", "4 Scene/Node'Panel'/Sprite#5 opacity=100",
                            "5..7 Scene/Node'Panel'/Sprite pos=(20,20.1)..(40,20.1)",
                            "9 Scene/Node'Panel'/Sprite#5 after=^",
                            "9 Scene/Node'Panel'/Sprite after=Sprite#5 z=2", "10 Scene/Node'Panel' -"));
}

// What is not drawn is not told until it shows again, and then as it is.
TEST_F(RecorderTest, AHiddenNodeIsToldWhenItShowsAgain) {
    engine::Scene* scene = runScene();
    engine::Sprite* sprite = engine::Sprite::create("A.png");
    scene->addChild(sprite);
    engine::Recorder::start();
    step();
    sprite->setVisible(false);
    step();
    sprite->setPosition(5, 5);
    step();
    sprite->setScale(2);
    step();
    sprite->setVisible(true);
    step();
    EXPECT_THAT(engine::Recorder::stop(), ElementsAre("1 Scene + pos=(0,0) anchor=(0.5,0.5)",
                                                      "1 Scene/Sprite + pic=A.png pos=(0,0) anchor=(0.5,0.5)",
                                                      "2 Scene/Sprite visible=0",
                                                      "5 Scene/Sprite visible=1 pos=(5,5) scale=(2,2)"));
}

// A text of two lines, or with a quote in it, is still one line of the
// recording, so that a kept recording read back line by line compares.
TEST_F(RecorderTest, ATextOfTwoLinesIsOneLine) {
    engine::Scene* scene = runScene();
    engine::Label* label = engine::Label::createWithBMFont("fonts/GoldFont.fnt", "one\ntwo");
    scene->addChild(label);
    engine::Recorder::start();
    step();
    label->setString("say \"a\\b\"");
    step();
    const std::vector<std::string> lines = engine::Recorder::stop();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[1], ::testing::HasSubstr("text=\"one\\ntwo\""));
    EXPECT_EQ(lines[2], "2 Scene/Label text=\"say \\\"a\\\\b\\\"\"");
    for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos) << line;
}

// A label tells the font it is drawn in when it appears, and again when the
// font changes, even with the text kept: a value drawn in another font is
// another line.
TEST_F(RecorderTest, ALabelTellsItsFont) {
    engine::Scene* scene = runScene();
    engine::Label* label = engine::Label::createWithBMFont("fonts/GoldFont.fnt", "15");
    scene->addChild(label);
    engine::Recorder::start();
    step();
    label->setBMFontFilePath("fonts/GreenFont.fnt");
    step();
    label->setVisible(false);
    step();
    label->setBMFontFilePath("fonts/RedFont.fnt");
    step();
    label->setVisible(true);
    step();
    const std::vector<std::string> lines = engine::Recorder::stop();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_THAT(lines[1], ::testing::StartsWith("1 Scene/Label + text=\"15\" font=fonts/GoldFont.fnt "));
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.end()),
                ElementsAre(::testing::StartsWith("2 Scene/Label font=fonts/GreenFont.fnt"), "3 Scene/Label visible=0",
                            ::testing::StartsWith("5 Scene/Label font=fonts/RedFont.fnt visible=1")));
}

// Sounds and stored writes carry the frame they are made in (or, made
// between two frames, the one that follows).
TEST_F(RecorderTest, SoundsAndWritesCarryTheirFrame) {
    runScene();
    engine::Recorder::start();
    step();
    engine::Audio::getInstance().playBackgroundMusic("Song.mp3");
    engine::Audio::getInstance().playEffect("Hit.wav");
    engine::SettingsStore::getInstance().setIntegerForKey("kUserHonors", 150);
    engine::SettingsStore::getInstance().setStringForKey("kUserLastHero", "Kaito");
    step();
    const std::vector<std::string> lines = engine::Recorder::stop();
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 1, lines.end()),
                ElementsAre("2 sound music Song.mp3 loop", "2 sound effect Hit.wav pitch=1.00 pan=0.00 gain=1.00 id=1",
                            "2 setting kUserHonors = int 150", "2 setting kUserLastHero = string Kaito"));
}

}  // namespace
