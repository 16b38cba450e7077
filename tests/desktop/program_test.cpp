#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Program.h"
#include "TestApplication.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A folder of its own for each test: the writable directory and the scripts.
class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("vantorel-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        engine::SettingsStore::getInstance().close();
        fs::remove_all(dir_);
    }

    std::string writeScript(const std::string& text) {
        const fs::path file = dir_ / "run.txt";
        std::ofstream(file) << text;
        return file.string();
    }

    // Runs the program on the test application, with the data in the test's folder.
    int run(std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", (dir_ / "data").string()});
        out_.str("");
        err_.str("");
        return desktop::runProgram(
            args, [] { return std::make_unique<desktop_test::TestApplication>(); }, out_, err_);
    }

    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(Program, BadInputExitsWithStatusTwoAndSaysWhy) {
    const std::string badScript = writeScript("wait 1\nscene\njump 3\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--sise", "10x10"}, "vantorel: unknown option '--sise'"},
        {{"--headless"}, "vantorel: --headless needs --seconds S or --script FILE"},
        {{"--headless", "--script", badScript}, badScript + ":3: unknown command 'jump'"},
        {{"--headless", "--script", (dir_ / "none.txt").string()}, "vantorel: cannot read the script"},
        {{"--headless", "--script", dir_.string()}, "vantorel: cannot read the script"},
        {{"--headless", "--seconds", "1", "--assets", (dir_ / "no-assets").string()},
         "vantorel: --assets: '" + (dir_ / "no-assets").string() + "' is not a folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), desktop::kExitUsage) << ::testing::PrintToString(c.args);
        EXPECT_THAT(err_.str(), StartsWith(c.message)) << ::testing::PrintToString(c.args);
        EXPECT_TRUE(out_.str().empty());
    }
    // Nothing was launched for any of them.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(Program, HeadlessScreenshotIsRefusedBeforeAnythingRuns) {
    const std::string script = writeScript("tap CountBt.png\nscene\nscreenshot shot.png\n");
    EXPECT_EQ(run({"--headless", "--script", script}), desktop::kExitUsage);
    EXPECT_THAT(err_.str(), StartsWith(script + ":3: screenshot needs the window"));
    EXPECT_TRUE(out_.str().empty());
}

TEST_F(Program, HeadlessSecondsRunTheGameThenExit) {
    EXPECT_EQ(run({"--headless", "--seconds", "0.5", "--seed", "7", "--size", "800x480"}), desktop::kExitOk)
        << err_.str();
    EXPECT_TRUE(err_.str().empty()) << err_.str();
    EXPECT_EQ(engine::FileUtils::getInstance().getWritablePath(), (dir_ / "data").string() + "/");
    EXPECT_TRUE(fs::is_directory(dir_ / "data"));
    // The director was handed back fresh.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

TEST_F(Program, ScriptDrivesTheGameAndPrintsWhatItAsks) {
    const std::string script = writeScript("wait 0.1\ntap CountBt.png\ntap CountBt.png\nscene\ndump\n");
    ASSERT_EQ(run({"--headless", "--script", script, "--size", "1000x600"}), desktop::kExitOk) << err_.str();
    const std::string printed = out_.str();
    EXPECT_THAT(printed, StartsWith("desktop_test::CounterLayer\nScene"));
    EXPECT_THAT(printed, HasSubstr("text=\"pressed 2\""));
    // The button sits at three quarters of the asked frame's height.
    EXPECT_THAT(printed, HasSubstr("MenuItemImage image=CountBt.png pos=(500,450)"));
}

TEST_F(Program, AGameThatDoesNotStartIsAFailure) {
    struct Refusing : engine::Application {
        bool applicationDidFinishLaunching() override { return false; }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
    };
    const int status = desktop::runProgram(
        {"--headless", "--seconds", "1", "--data-dir", (dir_ / "data").string()},
        [] { return std::make_unique<Refusing>(); }, out_, err_);
    EXPECT_EQ(status, desktop::kExitFailure);
    EXPECT_EQ(err_.str(), "vantorel: the game did not start\n");
}

TEST_F(Program, HelpPrintsTheOptions) {
    EXPECT_EQ(run({"--help"}), desktop::kExitOk);
    for (const char* option :
         {"--size WxH", "--assets DIR", "--data-dir DIR", "--seed N", "--headless", "--seconds S", "--script FILE"})
        EXPECT_THAT(out_.str(), HasSubstr(option));
}

}  // namespace
