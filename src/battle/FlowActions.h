#pragma once

// Small builders shared by the battle flow's files: waits, calls and the
// visible area's centre.

#include <functional>
#include <initializer_list>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Node.h"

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

inline void RunIfPresent(engine::Node* node, engine::Action* action) {
    if (node != nullptr && action != nullptr) node->runAction(action);
}

}  // namespace battle::flow
