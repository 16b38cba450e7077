#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Database.h"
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
#include "support/FailingStore.h"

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
    EXPECT_THAT(
        engine::Recorder::stop(),
        ElementsAre("1 Scene + pos=(0,0) anchor=(0.5,0.5)",  //
                    "1 Scene/Node'Panel' + pos=(0,0)",       //
                    "2 Scene/Node'Panel'/Sprite(A.png) + pic=A.png pos=(10,20.1) anchor=(0.5,0.5)",
                    "2 Scene/Node'Panel'/Sprite#5(B.png) + pic=B.png pos=(0,0) anchor=(0.5,0.5) "
                    "after=Sprite(A.png)",
                    "4 Scene/Node'Panel'/Sprite(A.png) pic=C.png", "4 Scene/Node'Panel'/Sprite#5(B.png) opacity=100",
                    "5..7 Scene/Node'Panel'/Sprite(A.png) pos=(20,20.1)..(40,20.1)",
                    "9 Scene/Node'Panel'/Sprite#5(B.png) after=^",
                    "9 Scene/Node'Panel'/Sprite(A.png) after=Sprite#5(B.png) z=2", "10 Scene/Node'Panel' -"));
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
                                                      "1 Scene/Sprite(A.png) + pic=A.png pos=(0,0) anchor=(0.5,0.5)",
                                                      "2 Scene/Sprite(A.png) visible=0",
                                                      "5 Scene/Sprite(A.png) visible=1 pos=(5,5) scale=(2,2)"));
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
    EXPECT_EQ(lines[2], "2 Scene/Label\"one\\ntwo\" text=\"say \\\"a\\\\b\\\"\"");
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
    EXPECT_THAT(lines[1], ::testing::StartsWith("1 Scene/Label\"15\" + text=\"15\" font=fonts/GoldFont.fnt "));
    EXPECT_THAT(std::vector<std::string>(lines.begin() + 2, lines.end()),
                ElementsAre(::testing::StartsWith("2 Scene/Label\"15\" font=fonts/GreenFont.fnt"),
                            "3 Scene/Label\"15\" visible=0",
                            ::testing::StartsWith("5 Scene/Label\"15\" font=fonts/RedFont.fnt visible=1")));
}

// A node is named in its path by its name, else by what it showed when it
// first appeared (a sprite's picture, a label's text) with a number among
// equals only: a sibling added in front of the others, even one of the same
// picture, renames none of them, and their lines keep their paths.
TEST_F(RecorderTest, ANewSiblingRenamesNoneOfTheOthers) {
    engine::Scene* scene = runScene();
    engine::Sprite* first = engine::Sprite::create("A.png");
    engine::Sprite* second = engine::Sprite::create("A.png");
    engine::Sprite* other = engine::Sprite::create("B.png");
    engine::Label* score = engine::Label::createWithBMFont("fonts/GoldFont.fnt", "Score 0");
    engine::Sprite* named = engine::Sprite::create("A.png");
    named->setName("Box");
    for (engine::Sprite* sprite : {first, second, other, named}) scene->addChild(sprite);
    scene->addChild(score);
    engine::Recorder::start();
    step();
    // In front of all of them: one of the same picture, and another label.
    scene->addChild(engine::Sprite::create("A.png"), -1);
    scene->addChild(engine::Label::createWithBMFont("fonts/GoldFont.fnt", "Score 0"), -1);
    step();
    first->setOpacity(10);
    second->setOpacity(20);
    other->setOpacity(30);
    named->setTexture("C.png");
    score->setString("Score 5");
    step();
    EXPECT_THAT(engine::Recorder::stop(),
                ElementsAre("1 Scene + pos=(0,0) anchor=(0.5,0.5)",
                            "1 Scene/Sprite(A.png) + pic=A.png pos=(0,0) anchor=(0.5,0.5)",
                            "1 Scene/Sprite(A.png)[1] + pic=A.png pos=(0,0) anchor=(0.5,0.5) after=Sprite(A.png)",
                            "1 Scene/Sprite(B.png) + pic=B.png pos=(0,0) anchor=(0.5,0.5) after=Sprite(A.png)[1]",
                            "1 Scene/Sprite'Box' + pic=A.png pos=(0,0) anchor=(0.5,0.5) after=Sprite(B.png)",
                            ::testing::StartsWith("1 Scene/Label\"Score_0\" + text=\"Score 0\""),
                            "2 Scene/Sprite(A.png)[2] + pic=A.png pos=(0,0) z=-1 anchor=(0.5,0.5)",
                            ::testing::StartsWith("2 Scene/Label\"Score_0\"[1] + text=\"Score 0\""),
                            "2 Scene/Sprite(A.png) after=Label\"Score_0\"[1]", "3 Scene/Sprite'Box' pic=C.png",
                            "3 Scene/Label\"Score_0\" text=\"Score 5\"", "3 Scene/Sprite(A.png) opacity=10",
                            "3 Scene/Sprite(A.png)[1] opacity=20", "3 Scene/Sprite(B.png) opacity=30"));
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

// A write the store refuses is told as one, marked "refused" after it, so a
// recording shows what was not stored; a write that lands has no mark.
TEST_F(RecorderTest, AWriteTheStoreRefusesIsMarked) {
    runScene();
    Database* db = Database::sharedDB();
    ASSERT_TRUE(db->OpenDBWithFileName(kGameDatabaseFile));
    ASSERT_TRUE(db->Execute("CREATE TABLE Kept (Value INTEGER)"));
    engine::SettingsStore& store = engine::SettingsStore::getInstance();
    engine::Recorder::start();
    step();
    EXPECT_TRUE(store.setIntegerForKey("kUserHonors", 150));
    EXPECT_TRUE(db->Execute("INSERT INTO Kept (Value) VALUES (?)", {SqlValue(1)}));
    {
        engine::test::FailingStore full;
        EXPECT_FALSE(store.setIntegerForKey("kUserHonors", 200));
        EXPECT_FALSE(db->Execute("INSERT INTO Kept (Value) VALUES (?)", {SqlValue(2)}));
    }
    step();
    db->CloseDB();
    const std::vector<std::string> lines = engine::Recorder::stop();
    EXPECT_THAT(
        std::vector<std::string>(lines.begin() + 1, lines.end()),
        ElementsAre("2 setting kUserHonors = int 150", "2 db INSERT INTO Kept (Value) VALUES (?) [1]",
                    "2 setting kUserHonors = int 200 refused", "2 db INSERT INTO Kept (Value) VALUES (?) [2] refused"));
}

}  // namespace
