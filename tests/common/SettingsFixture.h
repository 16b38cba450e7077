#pragma once

#include "engine/SettingsStore.h"
#include "support/WritableDirTest.h"

// A fresh writable directory per test (empty settings, no "db.db") and a
// quiet log.
class SettingsTest : public engine::test::WritableDirTest {
  protected:
    void SetUp() override {
        WritableDirTest::SetUp();
        if (HasFatalFailure()) return;
        store().open(dir().string());
    }

    void TearDown() override {
        store().close();
        WritableDirTest::TearDown();
    }

    static engine::SettingsStore& store() { return engine::SettingsStore::getInstance(); }
};
