#pragma once

// Small builders shared by the battle's files: waits, calls, late showings
// and the visible area's centre.

#include <functional>
#include <initializer_list>
#include <vector>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

namespace battle::flow {

using design_nodes::ScaleToDesign;

inline engine::DelayTime* Wait(float seconds) {
    return engine::DelayTime::create(seconds);
}

inline engine::CallFunc* Call(std::function<void()> function) {
    return engine::CallFunc::create(std::move(function));
}

// The centre of the visible area.
inline engine::Vec2 Centre() {
    const DesignSize frame = DesignSize::Current();
    return {frame.origin.x + frame.visible.width / 2.0f, frame.origin.y + frame.visible.height / 2.0f};
}

// Shows or hides `nodes` when it runs (the nodes held until then; a null one
// is left out).
inline engine::CallFunc* ShowLater(std::initializer_list<engine::Node*> nodes, bool visible) {
    std::vector<engine::RefPtr<engine::Node>> held;
    for (engine::Node* node : nodes) {
        if (node != nullptr) held.emplace_back(node);
    }
    return engine::CallFunc::create([held = std::move(held), visible] {
        for (const auto& node : held) node->setVisible(visible);
    });
}

inline void RunIfPresent(engine::Node* node, engine::Action* action) {
    if (node != nullptr && action != nullptr) node->runAction(action);
}

}  // namespace battle::flow
