#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ChildProgram.h"
#include "road_scripts.h"
#include "support/ScratchDir.h"

// The first battle of a new game, played by a script through the built
// program: the road from the home menu to the battle, then the battle
// tutorial steered with the pad, the ki button and the skip button.
namespace {

namespace fs = std::filesystem;
using desktop_test::ChildRun;
using desktop_test::runVantorel;
using ::testing::HasSubstr;
using ::testing::Not;

// Lesson 0 hands control over at 9.1 s; a steering move arms the lesson
// timer, which starts the attack lesson 4.9 s later.
constexpr char kMoveLesson[] =
    "wait 10\n"
    "drag 260 204 330 214 0.5\n"
    "release\n"
    "wait 6.2\n";

class BattleTutorialRun : public ::testing::Test {
  protected:
    ChildRun play(const std::string& moves) const {
        const fs::path script = scratch_.path() / "run.txt";
        // The home menu's entrance, then the road of a new game to its first battle.
        std::ofstream(script) << "wait 20\n" << road_test::scripts::kToTheFirstBattle << kMoveLesson << moves;
        return runVantorel(
            {"--headless", "--script", script.string(), "--data-dir", (scratch_.path() / "data").string()});
    }

  private:
    engine::test::ScratchDir scratch_;
};

}  // namespace

TEST_F(BattleTutorialRun, MovedThenSkippedToTheStoredEnd) {
    const ChildRun run = play(
        "dump\n"
        "wait 2.8\n"
        "tap SkipBt.png\n"
        "wait 1\n"
        "tap SkipBt.png\n"
        "wait 1\n"
        "tap SkipBt.png\n"
        "wait 1\n"
        "settings\n"
        "wait 5.3\n"
        "settings\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("GameScene\n"));
    EXPECT_THAT(run.out, HasSubstr("text=\"And How To Attack Enemy?\"")) << "the move started the attack lesson";
    const size_t first = run.out.find("kUserTutorial (int) = ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(run.out.substr(first, 24), "kUserTutorial (int) = 5\n") << "the skips store nothing";
    EXPECT_THAT(run.out.substr(first + 24), HasSubstr("kUserTutorial (int) = 10\n"));
}

TEST_F(BattleTutorialRun, TheKiHeldUntilFullOpensTheSkillLesson) {
    const ChildRun run = play(
        "wait 2.8\n"
        "tap SkipBt.png\n"
        "wait 1\n"
        "tap SkipBt.png\n"
        "wait 15\n"
        "touch 1237 304\n"
        "wait 7\n"
        "release\n"
        "wait 1.3\n"
        "dump\n"
        "settings\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_THAT(run.out, HasSubstr("TypewriterLabel text=\"Now,Try"));
    EXPECT_THAT(run.out, Not(HasSubstr("kUserTutorial (int) = 10")));
}
