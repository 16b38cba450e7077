#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/FolderLock.h"
#include "support/ScratchDir.h"

namespace {

using engine::FolderLock;

// One holder at a time, whatever path names the folder; the lock goes with
// its holder, and a folder that is not there cannot be locked.
TEST(FolderLock, OneHolderAtATimeUntilItLetsGo) {
    const engine::test::ScratchDir scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::filesystem::path folder = scratch.path() / "data";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directory_symlink(folder, scratch.path() / "link");

    std::optional<FolderLock> first(std::in_place, folder.string());
    EXPECT_EQ(first->state(), FolderLock::State::Held);
    EXPECT_EQ(FolderLock(folder.string()).state(), FolderLock::State::Taken);
    EXPECT_EQ(FolderLock((scratch.path() / "link").string()).state(), FolderLock::State::Taken);
    EXPECT_EQ(FolderLock((folder / ".").string() + "/").state(), FolderLock::State::Taken);
    first.reset();
    EXPECT_EQ(FolderLock(folder.string()).state(), FolderLock::State::Held);

    const FolderLock missing((scratch.path() / "nosuch").string());
    EXPECT_EQ(missing.state(), FolderLock::State::Refused);
    EXPECT_EQ(missing.reason(), "No such file or directory");
    EXPECT_TRUE(std::filesystem::is_empty(folder)) << "the lock makes no file";
}

}  // namespace
