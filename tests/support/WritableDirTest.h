#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/FailingStore.h"
#include "support/ScratchDir.h"

namespace engine::test {

// A test with a writable directory of its own (removed afterwards) and a
// quiet log. Derived fixtures open and close their stores on top of it.
class WritableDirTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FailingStore::Install();
        scratch_.emplace();
        dir_ = scratch_->path();
        ASSERT_FALSE(dir_.empty()) << "cannot make a temporary directory";
        FileUtils::getInstance().setWritablePath(dir_.string());
        setLogToStderr(false);
    }

    void TearDown() override {
        setLogToStderr(true);
        scratch_.reset();
    }

    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::optional<ScratchDir> scratch_;
    std::filesystem::path dir_;
};

}  // namespace engine::test
