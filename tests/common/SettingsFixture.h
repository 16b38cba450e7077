#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"

// A fresh writable directory per test (empty settings, no "db.db") and a
// quiet log.
class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("vantorel-app-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::FileUtils::getInstance().setWritablePath(dir_.string());
        store().open(dir_.string());
        engine::setLogToStderr(false);
    }

    void TearDown() override {
        store().close();
        engine::setLogToStderr(true);
        std::filesystem::remove_all(dir_);
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
    const std::filesystem::path& dir() const { return dir_; }

  private:
    std::filesystem::path dir_;
};
