/*
 * Checks the font lookup on real files: the first listed path that is a file wins, and no match
 * gives an empty string.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/desktop/SceneRenderer.h"
#include "support/ScratchDir.h"

namespace {

TEST(SystemFont, FirstExistingCandidateWins) {
    namespace fs = std::filesystem;
    const engine::test::ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no temporary folder";
    const fs::path& dir = scratch.path();
    // A folder with a font's name exists but must be passed over.
    fs::create_directories(dir / "folder.ttf");
    std::ofstream(dir / "b.ttf") << "x";
    // Exists as well, so b.ttf wins only by list order.
    std::ofstream(dir / "c.ttf") << "x";
    EXPECT_EQ(engine::findFontFile({"", (dir / "a.ttf").string(), (dir / "folder.ttf").string(),
                                    (dir / "b.ttf").string(), (dir / "c.ttf").string()}),
              (dir / "b.ttf").string());
    EXPECT_EQ(engine::findFontFile({(dir / "a.ttf").string()}), "");
}

}  // namespace
