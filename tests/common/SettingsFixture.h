#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/ScratchDir.h"

// A fresh writable directory per test (empty settings, no "db.db") and a
// quiet log.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch_.emplace();
        dir_ = scratch_->path();
        ASSERT_FALSE(dir_.empty()) << "cannot make a temporary directory";
        engine::FileUtils::getInstance().setWritablePath(dir_.string());
        store().open(dir_.string());
        engine::setLogToStderr(false);
    }

    void TearDown() override {
        store().close();
        engine::setLogToStderr(true);
        scratch_.reset();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::optional<engine::test::ScratchDir> scratch_;
    std::filesystem::path dir_;
};
