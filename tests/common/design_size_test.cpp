#include <gtest/gtest.h>

#include "common/DesignSize.h"

namespace {

TEST(DesignSizeTest, MapsDesignPointsAndScalesOntoTheVisibleArea) {
    struct Case {
        engine::Size visible;
        engine::Vec2 origin;
        engine::Vec2 point;     // design point
        engine::Vec2 expected;  // screen point
        float scaleX, scaleY;   // of design scale (2, 1.5)
    };
    const Case cases[] = {
        // The design frame itself maps onto itself.
        {{1334, 768}, {0, 0}, {667, 234}, {667, 234}, 2.0f, 1.5f},
        // A 1920 x 1080 surface: the axes stretch apart.
        {{1920, 1080}, {0, 0}, {1334, 768}, {1920, 1080}, 2.0f * 1920 / 1334, 1.5f * 1080 / 768},
        // A visible area that starts away from the origin.
        {{1000, 600}, {50, 20}, {0, 0}, {50, 20}, 2.0f * 1000 / 1334, 1.5f * 600 / 768},
        {{1000, 600}, {50, 20}, {667, 384}, {550, 320}, 2.0f * 1000 / 1334, 1.5f * 600 / 768},
    };
    for (const Case& c : cases) {
        const DesignSize frame{c.visible, c.origin};
        const engine::Vec2 p = frame.Point(c.point.x, c.point.y);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
        EXPECT_FLOAT_EQ(frame.ScaleX(2.0f), c.scaleX);
        EXPECT_FLOAT_EQ(frame.ScaleY(1.5f), c.scaleY);
    }
}

TEST(DesignSizeTest, CentreOffsetsAreDesignPointsAroundTheCentre) {
    const DesignSize frame{{1920, 1080}, {10, 5}};
    const engine::Vec2 offset = frame.Offset(400, -295);
    const engine::Vec2 point = frame.Point(1067, 89);
    EXPECT_FLOAT_EQ(offset.x, point.x);
    EXPECT_FLOAT_EQ(offset.y, point.y);
}

}  // namespace
