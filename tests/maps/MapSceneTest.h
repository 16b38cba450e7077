#pragma once

#include <cstdio>
#include <string>

#include "common/SettingsKeys.h"
#include "data/Database.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "support/EngineTest.h"

// A map screen on a new game's "db.db", through the real dispatcher.
class MapSceneTest : public engine::test::EngineTest {
  protected:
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
    void execute(const std::string& sql) {
        ASSERT_TRUE(Database::sharedDB()->OpenDBWithFileName(kGameDatabaseFile));
        ASSERT_TRUE(Database::sharedDB()->Execute(sql));
        Database::sharedDB()->CloseDB();
    }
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
        return screen<T>();
    }
    template <class T>
    T* screen() const {
        engine::Scene* scene = runningScene();
        if (scene == nullptr || scene->getChildrenCount() == 0) return nullptr;
        return dynamic_cast<T*>(scene->getChildren().at(0));
    }
    bool tap(engine::Node* button) {
        const bool heard = touchNode(button);
        step();
        return heard;
    }
    static bool shown(const engine::MenuItem* button) { return button->isVisible() && button->isEnabled(); }
    static std::string picture(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite != nullptr ? sprite->getResourceName() : "";
    }
};
