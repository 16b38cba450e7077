#include <gtest/gtest.h>

#include <string>

#include "BattleSceneTest.h"
#include "engine/Random.h"
#include "support/ScriptPlay.h"

namespace {

// The program's script driver on a story battle: the intro, a few strikes,
// a walk, and the scene graph at the end.
class BattleScript : public BattleSceneTest {
  protected:
    std::string Play(unsigned seed) {
        StartSeeded(ModeStory, seed);
        return engine::test::PlayScript(
            "wait 2.5\n"
            "scene\n"
            "tap F.png\n"
            "wait 0.3\n"
            "tap F.png\n"
            "wait 0.3\n"
            "drag 180 150 300 150 1.5\n"
            "release\n"
            "wait 4\n"
            "dump\n");
    }
};

}  // namespace

TEST_F(BattleScript, OneSeedPlaysTheSameBattleThroughTheScriptDriver) {
    runScene();
    const std::string first = Play(21);
    EXPECT_EQ(first.rfind("GameScene\n", 0), 0u) << first.substr(0, 200);
    EXPECT_NE(first.find("image=Battle.png"), std::string::npos);
    EXPECT_EQ(Play(21), first);
    EXPECT_NE(Play(22), first) << "another seed, another battle";
}
