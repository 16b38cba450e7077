#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "Program.h"
#include "QuotedText.h"
#include "TestApplication.h"
#include "app/StartFailure.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// A new folder of its own for each test (the writable directory and the
// scripts), so two runs of the suite at once never share files.
class Program : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty()) << "no temporary folder";
        dir_ = scratch_.path();
    }
    void TearDown() override { engine::SettingsStore::getInstance().close(); }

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

    const engine::test::ScratchDir scratch_;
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

// A --data-dir the game could not keep its files in is the user's mistake,
// told in one line before anything starts.
TEST_F(Program, AnUnusableDataDirIsAUsageErrorToldOnce) {
    const fs::path file = dir_ / "a-file";
    std::ofstream(file) << "kept";
    const fs::path readOnly = dir_ / "read-only";
    fs::create_directory(readOnly);
    fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    struct Case {
        fs::path folder;
        std::string reason;
    };
    std::vector<Case> cases = {{file, "Not a directory"}, {file / "data", "Not a directory"}};
    // The superuser writes in any folder.
    if (geteuid() != 0) cases.push_back({readOnly, "Permission denied"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        engine::LogRecorder log;
        out_.str("");
        err_.str("");
        const int status = desktop::runProgram(
            {"--headless", "--seconds", "1", "--data-dir", c.folder.string()},
            [] { return std::make_unique<desktop_test::TestApplication>(); }, out_, err_);
        EXPECT_EQ(status, desktop::kExitUsage);
        EXPECT_EQ(err_.str(), "vantorel: --data-dir: the game cannot keep its files in '" + c.folder.string() + "' (" +
                                  c.reason + ")\n");
        EXPECT_TRUE(log.entries().empty()) << log.entries().front().text;
        EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
    }
    EXPECT_EQ(engine::test::readFileBytes(file), "kept");
    fs::permissions(readOnly, fs::perms::owner_all);
}

// Text from outside reaches the terminal with its control bytes escaped and
// cut to a line: a binary file given as a script, a tap of a huge name, an
// option with an escape sequence in it.
TEST_F(Program, UntrustedTextIsPrintedEscapedAndShort) {
    const fs::path binary = dir_ / "program.bin";
    std::ofstream(binary, std::ios::binary) << std::string(
        "\x7f"
        "ELF\x02\x01\x01\0\0\x1b]0;title\x07\n",
        20);
    struct Case {
        std::vector<std::string> args;
        std::string shown;
    };
    const Case cases[] = {
        {{"--headless", "--script", binary.string()},
         "unknown command '\\x7fELF\\x02\\x01\\x01\\x00\\x00\\x1b]0;title\\x07'"},
        {{"--headless", "--script", writeScript("wait 0.1\ntap " + std::string(2 << 20, 'A') + "\n")},
         "shows '" + std::string(desktop::kQuotedBytes, 'A') + "'... (2097152 bytes)"},
        {{"--size\x1b[31m", "9x9"}, "unknown option '--size\\x1b[31m'"},
        {{"--headless", "--seconds", "1", "--assets", "art\x9b"}, "--assets: 'art\\x9b' is not a folder"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.args), desktop::kExitUsage) << c.shown;
        const std::string printed = err_.str();
        EXPECT_THAT(printed, HasSubstr(c.shown));
        EXPECT_LT(printed.size(), 600u);
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed.find_first_of(std::string("\0\x01\x02\x07\x1b\x7f\x9b", 7)), std::string::npos) << printed;
        EXPECT_EQ(printed.find('\n'), printed.size() - 1) << "one line";
    }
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

// `make run` gives --seconds 10 before RUN_ARGS: a --seconds there is the
// one that runs, and the player is told the first was set aside.
TEST_F(Program, ARepeatedOptionRunsItsLastValueWithAWarning) {
    EXPECT_EQ(run({"--headless", "--seconds", "10", "--seconds", "0.5"}), desktop::kExitOk) << err_.str();
    EXPECT_EQ(err_.str(), "vantorel: --seconds is given more than once: the last one, '0.5', counts\n");
    EXPECT_EQ(out_.str(), "vantorel: 0.5 s of game time have run; the game ends\n");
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

// A game that could not open the stores of the player's game says so on its
// first screen; the program lets that be seen for 3 s of game time, then
// ends as a failure with the reason, whatever it was asked to run. The disk
// is said to be full when the stores met a full disk, though what they
// wrote before they stopped may have been freed since (here the disk has
// room), and only then.
TEST_F(Program, AGameThatCannotOpenItsStoresEndsAsAFailureOnceItHasShownIt) {
    struct Unopened : desktop_test::TestApplication {
        explicit Unopened(StartCause met) : cause(met) {}
        bool applicationDidFinishLaunching() override {
            SetStartFailure("the settings: cannot open x (disk I/O error)", cause);
            return TestApplication::applicationDidFinishLaunching();
        }
        StartCause cause;
    };
    const std::string data = (dir_ / "data").string();
    const struct {
        StartCause cause;
        std::string err;
    } causes[] = {
        {StartCause::Other, "vantorel: the game cannot start: the settings: cannot open x (disk I/O error)\n"},
        {StartCause::FullDisk, "vantorel: the game cannot start: the disk is full (no room is left for '" + data +
                                   "'); the settings: cannot open x (disk I/O error)\n"},
    };
    const std::string script = writeScript("scene\nwait 2.95\nscene\nwait 1\nscene\n");
    const std::vector<std::string> runs[] = {
        {"--headless", "--script", script},
        {"--headless", "--seconds", "10"},
    };
    for (const auto& c : causes) {
        for (const std::vector<std::string>& args : runs) {
            SCOPED_TRACE(::testing::PrintToString(args) + (c.cause == StartCause::FullDisk ? " full disk" : ""));
            out_.str("");
            err_.str("");
            std::vector<std::string> withData = args;
            withData.insert(withData.end(), {"--data-dir", data});
            const int status = desktop::runProgram(
                withData, [&] { return std::make_unique<Unopened>(c.cause); }, out_, err_);
            EXPECT_EQ(status, desktop::kExitFailure);
            EXPECT_EQ(err_.str(), c.err);
            if (args[1] == "--script") {
                EXPECT_EQ(out_.str(), "desktop_test::CounterLayer\ndesktop_test::CounterLayer\n");
            }
        }
    }
    // The next run of a sound game is not taken for a failed one.
    EXPECT_EQ(run({"--headless", "--seconds", "0.5"}), desktop::kExitOk) << err_.str();
}

TEST_F(Program, HelpPrintsTheOptions) {
    EXPECT_EQ(run({"--help"}), desktop::kExitOk);
    for (const char* option :
         {"--size WxH", "--assets DIR", "--data-dir DIR", "--seed N", "--headless", "--seconds S", "--script FILE"})
        EXPECT_THAT(out_.str(), HasSubstr(option));
}

}  // namespace
