#pragma once

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"
#include "support/GameDatabaseSql.h"
#include "tests/maps/MapChecks.h"
#include "tests/maps/MapLayoutRows.h"

// A map screen on a new game's "db.db", through the real dispatcher.
class MapSceneTest : public engine::test::EngineTest {
  protected:
    explicit MapSceneTest(float frameWidth = 1334.0f, float frameHeight = 768.0f)
        : EngineTest(frameWidth, frameHeight) {}
    void SetUp() override {
        EngineTest::SetUp();
        if (HasFatalFailure()) return;
        engine::setLogToStderr(false);
        ASSERT_TRUE(Database::sharedDB()->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(Database::sharedDB()->CreateAllTables());
        Database::sharedDB()->CloseDB();
        settings().setBoolForKey(kUserMusic, true);
    }
    void TearDown() override {
        Database::sharedDB()->CloseDB();
        engine::setLogToStderr(true);
        EngineTest::TearDown();
    }
    static engine::SettingsStore& settings() { return engine::SettingsStore::getInstance(); }
    void execute(const std::string& sql) { engine::test::RunGameSql(sql); }
    // Leaves a "db.db" that SQLite refuses to read.
    void breakDatabase() {
        std::FILE* file = std::fopen((writableDir() + "/db.db").c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("not a database, just enough text to be refused by SQLite as a file header.....", file);
        std::fclose(file);
    }
    template <class T>
    T* open() {
        runScene(T::createScene());
        step();
        clock_ = kFrameTime;
        return screen<T>();
    }
    // The screen's clock, started by open(): whole frames up to `at` seconds.
    void until(float at) {
        while (clock_ + 1e-4f < at) {
            step();
            clock_ += kFrameTime;
        }
    }
    float now() const { return clock_; }
    // Each row's design scale and visibility at `from` + its instant, in time order.
    void expectTimeline(std::vector<TimelineRow> rows, float from) {
        std::stable_sort(rows.begin(), rows.end(),
                         [](const TimelineRow& a, const TimelineRow& b) { return a.at < b.at; });
        for (const TimelineRow& row : rows) {
            until(from + row.at);
            ExpectDesignScale(row.node, row.sx, row.sy, std::string(row.what) + " at " + std::to_string(row.at));
            EXPECT_EQ(row.node->isVisible(), row.visible) << row.what << " at " << row.at;
        }
    }
    template <class T>
    T* screen() const {
        return map_checks::RunningScreen<T>(runningScene());
    }
    bool tap(engine::Node* button) {
        const bool heard = touchNode(button);
        step();
        clock_ += kFrameTime;
        return heard;
    }
    // Taps every button in turn within one frame (no frame stepped between
    // them), then steps that frame; which of the taps a listener heard.
    std::vector<bool> tapInOneFrame(std::initializer_list<engine::Node*> buttons) {
        std::vector<bool> heard;
        for (engine::Node* button : buttons) heard.push_back(touchNode(button));
        step();
        clock_ += kFrameTime;
        return heard;
    }
    // The pictures of the buttons a tap reaches now, sorted.
    std::vector<std::string> live() const { return map_checks::LiveButtons(runningScene()); }
    static bool shown(const engine::MenuItem* button) { return ::Live(button); }
    static std::string picture(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr ? sprite->getResourceName() : "";
    }

  private:
    float clock_ = 0;
};
