#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Sprite.h"

// One row of a screen's layout table, at the design frame of 1334 x 768: a
// node's picture (or a label's font and text), place, design scale, z-order,
// opacity and whether it shows.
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
    EXPECT_NEAR(row.node->getPositionX(), row.x, 0.01f) << row.what;
    EXPECT_NEAR(row.node->getPositionY(), row.y, 0.01f) << row.what;
    EXPECT_NEAR(row.node->getScaleX(), row.sx, 0.001f) << row.what;
    EXPECT_NEAR(row.node->getScaleY(), row.sy, 0.001f) << row.what;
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
