#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/desktop/SceneRenderer.h"

namespace {

TEST(SystemFont, FirstExistingCandidateWins) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vantorel-font-lookup-" + std::to_string(getpid()));
    fs::create_directories(dir / "folder.ttf");
    std::ofstream(dir / "b.ttf") << "x";
    std::ofstream(dir / "c.ttf") << "x";
    EXPECT_EQ(engine::findFontFile({"", (dir / "a.ttf").string(), (dir / "folder.ttf").string(),
                                    (dir / "b.ttf").string(), (dir / "c.ttf").string()}),
              (dir / "b.ttf").string());
    EXPECT_EQ(engine::findFontFile({(dir / "a.ttf").string()}), "");
    fs::remove_all(dir);
}

}  // namespace
