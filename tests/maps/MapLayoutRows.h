#pragma once

#include <gtest/gtest.h>

#include <string>

#include "common/DesignSize.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

// The map screens' layout tests run on a frame of another shape than the
// design frame, so that each axis is seen to scale by its own ratio.
inline constexpr float kLayoutFrameWidth = 1600.0f;
inline constexpr float kLayoutFrameHeight = 720.0f;

// A node stands at design point (x, y) of the frame running now.
inline void ExpectAtDesign(const engine::Node* node, float x, float y, const std::string& what) {
    const engine::Vec2 at = DesignSize::Current().Point(x, y);
    EXPECT_NEAR(node->getPositionX(), at.x, 0.01f) << what;
    EXPECT_NEAR(node->getPositionY(), at.y, 0.01f) << what;
}

// A node has design scale (sx, sy) on the frame running now.
inline void ExpectDesignScale(const engine::Node* node, float sx, float sy, const std::string& what,
                              float tolerance = 0.001f) {
    const DesignSize frame = DesignSize::Current();
    EXPECT_NEAR(node->getScaleX(), frame.ScaleX(sx), tolerance) << what;
    EXPECT_NEAR(node->getScaleY(), frame.ScaleY(sy), tolerance) << what;
}

// One row of a screen's layout table, in design units of the 1334 x 768
// frame: a node's picture (or a label's font and text), design point, design
// scale, z-order, opacity and whether it shows.
struct LayoutRow {
    const char* what;
    const engine::Node* node;
    std::string look;  // picture, or label text
    float x;
    float y;
    float sx;
    float sy;
    int z;
    int opacity;  // -1: not checked
    bool visible;
};

inline std::string LookOf(const engine::Node* node) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) return label->getString();
    if (const auto* button = dynamic_cast<const engine::MenuItemImage*>(node)) return button->getNormalImageName();
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(node)) return sprite->getResourceName();
    return "";
}

inline void ExpectLayout(const LayoutRow& row) {
    ASSERT_NE(row.node, nullptr) << row.what;
    if (!row.look.empty()) {
        EXPECT_EQ(LookOf(row.node), row.look) << row.what;
    }
    if (dynamic_cast<const engine::Menu*>(row.node) != nullptr) {
        // A menu stands at the point (0, 0), unscaled, whatever the frame.
        EXPECT_EQ(row.node->getPosition(), engine::Vec2(row.x, row.y)) << row.what;
        EXPECT_EQ(row.node->getScaleX(), row.sx) << row.what;
        EXPECT_EQ(row.node->getScaleY(), row.sy) << row.what;
    } else {
        ExpectAtDesign(row.node, row.x, row.y, row.what);
        ExpectDesignScale(row.node, row.sx, row.sy, row.what);
    }
    EXPECT_EQ(row.node->getLocalZOrder(), row.z) << row.what;
    if (row.opacity >= 0) {
        EXPECT_EQ(row.node->getOpacity(), row.opacity) << row.what;
    }
    EXPECT_EQ(row.node->isVisible(), row.visible) << row.what;
}

// A node's design scale and visibility at an instant of a timeline.
struct TimelineRow {
    float at;  // seconds from the start of the timeline
    const char* what;
    const engine::Node* node;
    float sx;
    float sy;
    bool visible;
};
