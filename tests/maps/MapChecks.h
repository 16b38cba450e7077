#pragma once

// What the map screens' tests read of a running screen, once for all of
// their fixtures.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Scene.h"
#include "support/ScreenTestSupport.h"

namespace map_checks {

using ::RunningScreen;

// The normal pictures of every image button under `root` that a tap can
// reach now (enabled, shown with all its parents), sorted.
inline std::vector<std::string> LiveButtons(engine::Node* root) {
    std::vector<std::string> pictures;
    // A scene that holds its input (a screen on its way out) hears no finger.
    if (const auto* scene = dynamic_cast<const engine::Scene*>(root); scene != nullptr && scene->isInputHeld())
        return pictures;
    std::vector<engine::Node*> open{root};
    while (!open.empty()) {
        engine::Node* node = open.back();
        open.pop_back();
        if (node == nullptr) continue;
        if (auto* button = dynamic_cast<engine::MenuItemImage*>(node);
            button != nullptr && button->isEnabled() && button->isVisibleInHierarchy()) {
            pictures.push_back(button->getNormalImageName());
        }
        for (engine::Node* child : node->getChildren()) open.push_back(child);
    }
    std::sort(pictures.begin(), pictures.end());
    return pictures;
}

// Whether `upper` is drawn over `lower`: under their nearest common parent
// the branch drawn later (the children stand in drawing order: z, then
// arrival) holds `upper`; a node is drawn over its parent.
inline bool DrawnOver(const engine::Node* upper, const engine::Node* lower) {
    auto chain = [](const engine::Node* node) {
        std::vector<const engine::Node*> up;
        for (; node != nullptr; node = node->getParent()) up.insert(up.begin(), node);
        return up;
    };
    const std::vector<const engine::Node*> a = chain(upper);
    const std::vector<const engine::Node*> b = chain(lower);
    size_t k = 0;
    while (k < a.size() && k < b.size() && a[k] == b[k]) ++k;
    if (k == 0) return false;         // not in one tree
    if (k == a.size()) return false;  // upper is lower's parent (or the same node)
    if (k == b.size()) return true;   // lower is upper's parent
    const auto& children = a[k - 1]->getChildren();
    return children.getIndex(const_cast<engine::Node*>(a[k])) > children.getIndex(const_cast<engine::Node*>(b[k]));
}

// An error-level line containing `fragment` was logged.
inline bool ErrorLogged(const engine::LogRecorder& log, const std::string& fragment) {
    return log.contains(engine::LogLevel::Error, fragment);
}

// How many lines of `level` containing `fragment` were logged.
inline long CountLogged(const engine::LogRecorder& log, engine::LogLevel level, const std::string& fragment) {
    return std::count_if(log.entries().begin(), log.entries().end(), [&](const engine::LogEntry& entry) {
        return entry.level == level && entry.text.find(fragment) != std::string::npos;
    });
}

}  // namespace map_checks
