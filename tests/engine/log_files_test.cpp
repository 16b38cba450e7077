#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

TEST(Log, RecorderHearsBothLogsWithTagAndLevel) {
    engine::LogRecorder recorder;
    engine::log("value %d", 7);
    engine::platformLog(engine::LogLevel::Debug, "main", "%s", "hook");
    ASSERT_EQ(recorder.entries().size(), 2u);
    EXPECT_EQ(recorder.entries()[0].tag, "engine");
    EXPECT_EQ(recorder.entries()[0].text, "value 7");
    EXPECT_EQ(recorder.entries()[1].tag, "main");
    EXPECT_EQ(recorder.entries()[1].level, engine::LogLevel::Debug);
    EXPECT_TRUE(recorder.contains("hook"));
}

// Tests ask for "an error naming X": the level must be that very one, and
// the text need only hold the fragment.
TEST(Log, RecorderFindsAFragmentInALineOfTheAskedLevel) {
    engine::LogRecorder recorder;
    engine::platformLog(engine::LogLevel::Warn, "store", "\"kUserGems\" not saved: disk full");
    engine::platformLog(engine::LogLevel::Error, "store", "\"kUserHonors\" not saved: disk full");
    struct Case {
        engine::LogLevel level;
        const char* fragment;
        bool found;
    };
    const Case cases[] = {
        {engine::LogLevel::Error, "kUserHonors", true},
        {engine::LogLevel::Error, "\"kUserHonors\" not saved: disk full", true},  // the whole text is a fragment too
        {engine::LogLevel::Error, "kUserGems", false},                            // only at Warn
        {engine::LogLevel::Warn, "kUserGems", true},
        {engine::LogLevel::Info, "not saved", false},  // no line of that level, though both hold it
        {engine::LogLevel::Error, "kUserHonors\" not saved: disk full!", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fragment);
        EXPECT_EQ(recorder.contains(c.level, c.fragment), c.found);
    }
    EXPECT_FALSE(recorder.contains("kUserHonors")) << "the text alone asks for the whole line";
}

TEST(Log, StandardErrorShowsTheMinimumLevelAndAboveOnly) {
    const engine::LogLevel previous = engine::setStderrLevel(engine::LogLevel::Info);
    ::testing::internal::CaptureStderr();
    engine::platformLog(engine::LogLevel::Debug, "main", "below");
    engine::platformLog(engine::LogLevel::Info, "main", "at");
    engine::platformLog(engine::LogLevel::Error, "main", "above");
    const std::string printed = ::testing::internal::GetCapturedStderr();
    engine::setStderrLevel(previous);
    EXPECT_EQ(printed.find("below"), std::string::npos);
    EXPECT_NE(printed.find("main: at"), std::string::npos) << printed;
    EXPECT_NE(printed.find("main: above"), std::string::npos) << printed;
}

TEST(FileUtils, AssetLookupFindsOnlyExistingFiles) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("vantorel-files-test-" + std::to_string(getpid()));
    fs::create_directories(root / "fonts");
    std::ofstream(root / "fonts" / "a.fnt") << "info";

    auto& files = engine::FileUtils::getInstance();
    const std::string previous = files.assetRoot();
    files.setAssetRoot(root.string());
    EXPECT_EQ(files.fullPathForFilename("fonts/a.fnt"), (root / "fonts" / "a.fnt").string());
    EXPECT_EQ(files.fullPathForFilename("fonts/missing.fnt"), "");
    EXPECT_EQ(files.fullPathForFilename(""), "");
    EXPECT_FALSE(files.isFileExist("fonts"));  // a folder is not a file
    std::ofstream(root.parent_path() / ("outside-" + std::to_string(getpid()) + ".png")) << "x";
    EXPECT_EQ(files.fullPathForFilename("../outside-" + std::to_string(getpid()) + ".png"), "")
        << "a name never reaches outside the asset folder";
    EXPECT_EQ(files.fullPathForFilename("fonts/../fonts/a.fnt"), "");
    fs::remove(root.parent_path() / ("outside-" + std::to_string(getpid()) + ".png"));
    EXPECT_EQ(files.getStringFromFile("fonts/a.fnt").value_or(""), "info");
    EXPECT_FALSE(files.getStringFromFile("nothing.txt").has_value());
    files.setAssetRoot(previous);
    fs::remove_all(root);
}

// Names come from stored data: the asset lookup never looks outside the
// asset folder. An absolute path inside it (one the lookup gave) is found;
// any other absolute path, and any ".." step, is refused before the disk is
// asked, with a log line, and the observer hears only paths inside.
TEST(FileUtils, AssetLookupNeverLooksOutsideTheAssetFolder) {
    namespace fs = std::filesystem;
    const fs::path base = fs::temp_directory_path() / ("vantorel-lookup-test-" + std::to_string(getpid()));
    const fs::path root = base / "assets";
    fs::create_directories(root / "pics");
    std::ofstream(root / "pics" / "a.png") << "a";
    std::ofstream(base / "zqabs.png") << "outside";
    std::ofstream(base / "assets-other.png") << "beside";

    auto& files = engine::FileUtils::getInstance();
    const std::string previous = files.assetRoot();
    files.setAssetRoot(root.string());
    std::vector<std::string> looked;
    files.setLookupObserver([&](const std::string& path) { looked.push_back(path); });
    engine::LogRecorder log;

    EXPECT_EQ(files.fullPathForFilename((root / "pics" / "a.png").string()), (root / "pics" / "a.png").string());
    EXPECT_EQ(files.getStringFromFile((root / "pics" / "a.png").string()).value_or(""), "a");
    const std::string refused[] = {
        (base / "zqabs.png").string(),
        root.string() + "-other.png",  // beside the folder, sharing its name's start
        (root / ".." / "zqabs.png").string(),
        "pics/../../zqabs.png",
        root.string(),  // the folder itself
    };
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_EQ(files.fullPathForFilename(name), "");
        EXPECT_FALSE(files.getStringFromFile(name).has_value());
        EXPECT_FALSE(log.entries().empty()) << "a refused name is logged";
    }
    for (const std::string& path : looked) {
        const std::string inside = fs::path(path).lexically_normal().string();
        EXPECT_EQ(inside.rfind(root.string() + "/", 0), 0u) << path;
    }
    EXPECT_FALSE(looked.empty());
    // The program's own files are found by an absolute path (nothing is opened).
    EXPECT_TRUE(files.isFileExist((base / "zqabs.png").string()));

    files.setLookupObserver(nullptr);
    files.setAssetRoot(previous);
    fs::remove_all(base);
}

TEST(FileUtils, WritablePathEndsWithSlashAndExists) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vantorel-writable-test-" + std::to_string(getpid())) / "nested";
    fs::remove_all(dir.parent_path());
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath(dir.string());
    EXPECT_EQ(files.getWritablePath(), dir.string() + "/");
    EXPECT_TRUE(fs::is_directory(dir));
    fs::remove_all(dir.parent_path());
}

// A relative folder (`--data-dir data`) is made absolute, so a file the game
// keeps there is found by isFileExist, which reads relative paths as assets.
TEST(FileUtils, RelativeWritablePathIsKeptAbsolute) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("vantorel-relative-writable-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    auto& files = engine::FileUtils::getInstance();
    files.setWritablePath("data");
    const std::string writable = files.getWritablePath();
    fs::current_path(previous);
    EXPECT_EQ(writable, (root / "data").string() + "/");
    std::ofstream(root / "data" / "db.db") << "x";
    EXPECT_TRUE(files.isFileExist(writable + "db.db"));
    files.setWritablePath("");
    fs::remove_all(root);
}

}  // namespace
