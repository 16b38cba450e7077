#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

// One node of a screen as it is built: what it shows, where, how large, at
// which depth and how visible. A look of nullptr is not checked (a text the
// screen fills from data), nor a y that is NaN (a row the filling restacks);
// a scale or an opacity below 0 is not checked (a node that a running action
// changes).
struct NodeRow {
    const char* name;
    const engine::Node* node;
    const char* look;  // picture (a button's normal one), or a label's text
    const char* font;  // a label's font; "" for a picture
    float x, y, scaleX, scaleY;
    int z;
    float anchorX;
    bool visible;
    int opacity;
};

inline void ExpectNodeRows(const std::vector<NodeRow>& rows, const engine::Node* parent) {
    auto near = [](float a, float b) { return std::abs(a - b) < 1e-4f; };
    for (const NodeRow& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.node, nullptr);
        if (const auto* label = dynamic_cast<const engine::Label*>(row.node)) {
            if (row.look != nullptr) {
                EXPECT_EQ(label->getString(), row.look);
            }
            EXPECT_EQ(label->getBMFontFilePath(), row.font);
        } else if (const auto* button = dynamic_cast<const engine::MenuItemImage*>(row.node)) {
            if (row.look != nullptr) {
                EXPECT_EQ(button->getNormalImageName(), row.look);
            }
        } else if (const auto* sprite = dynamic_cast<const engine::Sprite*>(row.node); sprite && row.look) {
            EXPECT_EQ(sprite->getResourceName(), row.look);
        }
        EXPECT_EQ(row.node->getParent(), parent);
        EXPECT_FLOAT_EQ(row.node->getPositionX(), row.x);
        if (!std::isnan(row.y)) {
            EXPECT_FLOAT_EQ(row.node->getPositionY(), row.y);
        }
        if (row.scaleX >= 0) {
            EXPECT_TRUE(near(row.node->getScaleX(), row.scaleX)) << row.node->getScaleX();
            EXPECT_TRUE(near(row.node->getScaleY(), row.scaleY)) << row.node->getScaleY();
        }
        EXPECT_EQ(row.node->getLocalZOrder(), row.z);
        EXPECT_FLOAT_EQ(row.node->getAnchorPoint().x, row.anchorX);
        EXPECT_EQ(row.node->isVisible(), row.visible);
        if (row.opacity >= 0) {
            EXPECT_EQ(row.node->getOpacity(), row.opacity);
        }
    }
}

// The detail panel of the two workshops: names from x 57 and values from
// x 137 (their heights follow the item shown).
template <class Panel>
void AddDetailRows(std::vector<NodeRow>& rows, const Panel& detail) {
    rows.push_back({"detail picture", detail.Picture, nullptr, "", 155, 644, 0.85f, 0.85f, 0, 0.5f, true, 255});
    rows.push_back({"detail type", detail.Type, nullptr, "fonts/GoldFont.fnt", 155, 359, 1, 0.9f, 0, 0.5f, true, 255});
    rows.push_back(
        {"detail level", detail.Level, nullptr, "fonts/GoldFont.fnt", 155, 537, 0.65f, 0.55f, 0, 0.5f, true, 255});
    for (size_t k = 0; k < 5; ++k) {
        const float y = std::nanf("");
        rows.push_back({"stat name", detail.StatNames[k], nullptr, "fonts/WhiteFont.fnt", 57, y, 0.5f, 0.45f, 0, 0,
                        detail.StatNames[k]->isVisible(), 255});
        rows.push_back({"stat value", detail.StatValues[k], nullptr, "fonts/GoldFont.fnt", 137, y, 0.5f, 0.45f, 0, 0,
                        detail.StatValues[k]->isVisible(), 255});
    }
}

// The panels both workshops stand on, found by picture with `find`.
template <class Find>
void AddWorkshopPanelRows(std::vector<NodeRow>& rows, const Find& find) {
    const struct {
        const char* name;
        const char* picture;
        float x, y;
    } panels[] = {{"menu panel", "BgMenu.png", 812, 416},       {"item panel", "BgItem.png", 812, 399},
                  {"grid box", "BgBoxItem.png", 812, 228},      {"title plate", "Bgtitle.png", 462, 736},
                  {"detail panel", "BgInfoItem.png", 155, 536}, {"door panel", "BgMenuItem.png", 155, 190}};
    for (const auto& panel : panels) {
        rows.push_back(
            {panel.name, find(panel.picture), panel.picture, "", panel.x, panel.y, 1, 1, 0, 0.5f, true, 255});
    }
}
