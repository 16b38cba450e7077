#pragma once

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneDump.h"
#include "support/EngineTest.h"
#include "support/QueryRows.h"

// The engine fixture with the log kept off stderr: the screens log what a
// test provokes on purpose (a missing database, a failed write).
class QuietEngineTest : public engine::test::EngineTest {
  protected:
    using EngineTest::EngineTest;
    void SetUp() override {
        EngineTest::SetUp();
        engine::setLogToStderr(false);
    }
    void TearDown() override {
        engine::setLogToStderr(true);
        EngineTest::TearDown();
    }
};

// The screen layer a scene holds as T (its first child), or null when the
// scene holds none or another screen runs.
template <class T>
T* RunningScreen(const engine::Scene* scene) {
    if (scene == nullptr || scene->getChildren().empty()) return nullptr;
    return dynamic_cast<T*>(scene->getChildren().at(0));
}

// The class of the screen a scene holds ("Loading", "Home"), "" for none.
inline std::string screenOf(const engine::Scene* scene) {
    if (scene == nullptr || scene->getChildren().empty()) return "";
    return engine::classNameOf(scene->getChildren().at(0));
}

// Rows of a one-column query on an SQLite file, as text; empty when the file
// or the query fails.
inline std::vector<std::string> queryColumn(const std::string& file, const std::string& sql) {
    return engine::test::QueryFileRows(file, sql);
}

// A button a finger can reach: shown with every parent, not faded out, in
// menus that are all enabled; what the script driver's tap asks too.
inline bool Live(const engine::MenuItem* button) {
    return button != nullptr && engine::IsReachable(*button);
}
