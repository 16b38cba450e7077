#pragma once

// Checks shared by the hero screens' scene tests: a table of where nodes
// stand and how they are drawn, what the ad host was asked, whether an error
// line names what was not stored, and a clock that steps frames up to given
// moments.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/TutorialHand.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "support/LogChecks.h"
#include "tests/common/RecordingAdHost.h"

struct NodePlace {
    const char* what;
    engine::Node* node;
    float x, y;
    float sx = -1, sy = -1;      // below 0: the scale is not checked
    int z = -1;                  // below 0: not checked (a button within its menu)
    int visible = -1;            // below 0: not checked
    const char* font = nullptr;  // a label's font; null: not checked
};

inline void ExpectPlaces(const std::vector<NodePlace>& rows) {
    for (const NodePlace& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_NE(r.node, nullptr);
        EXPECT_NEAR(r.node->getPositionX(), r.x, 0.01f);
        EXPECT_NEAR(r.node->getPositionY(), r.y, 0.01f);
        if (r.sx >= 0) {
            EXPECT_NEAR(r.node->getScaleX(), r.sx, 0.001f);
            EXPECT_NEAR(r.node->getScaleY(), r.sy, 0.001f);
        }
        if (r.z >= 0) {
            EXPECT_EQ(r.node->getLocalZOrder(), r.z);
        }
        if (r.visible >= 0) {
            EXPECT_EQ(r.node->isVisible(), r.visible == 1);
        }
        if (r.font != nullptr) {
            const auto* label = dynamic_cast<const engine::Label*>(r.node);
            ASSERT_NE(label, nullptr) << "a font for a node that is no label";
            EXPECT_EQ(label->getBMFontFilePath(), r.font);
        }
    }
}

// Nodes that share a parent and a drawing order, drawn in the order given,
// each over the one before it.
struct DrawnNode {
    const char* what;
    const engine::Node* node;
};
inline void ExpectDrawnBackToFront(const std::vector<DrawnNode>& nodes) {
    ASSERT_FALSE(nodes.empty());
    const engine::Node* parent = nodes.front().node->getParent();
    ASSERT_NE(parent, nullptr);
    const auto& children = parent->getChildren();
    long last = -1;
    for (const DrawnNode& d : nodes) {
        ASSERT_NE(d.node, nullptr) << d.what;
        EXPECT_EQ(d.node->getParent(), parent) << d.what;
        EXPECT_EQ(d.node->getLocalZOrder(), nodes.front().node->getLocalZOrder()) << d.what;
        const long at = std::find(children.begin(), children.end(), d.node) - children.begin();
        EXPECT_GT(at, last) << d.what << " is drawn under what should lie beneath it";
        last = at;
    }
}

inline long CallsOf(const RecordingAdHost& host, const char* method) {
    return std::count(host.calls.begin(), host.calls.end(), method);
}

inline bool ErrorNamed(const engine::LogRecorder& log, const std::string& tag, const std::string& fragment) {
    return LoggedBy(log, engine::LogLevel::Error, tag, fragment);
}

// The tour at a moment: its dim's opacity within lo..hi, its hint shown
// with `hint`, or hidden for "".
inline void ExpectTour(const TutorialHand& tour, int dimLo, int dimHi, const std::string& hint) {
    EXPECT_GE(tour.Dim->getOpacity(), dimLo);
    EXPECT_LE(tour.Dim->getOpacity(), dimHi);
    EXPECT_EQ(tour.Hint->isVisible(), !hint.empty());
    if (tour.Hint->isVisible()) {
        EXPECT_EQ(tour.Hint->getString(), hint);
    }
}

// The gift label: made or not; once made, above everything at z 1000 and
// shown as kUserLbClickAd says.
inline void ExpectGiftLabel(const engine::Label* label, bool made, bool shown) {
    EXPECT_EQ(label != nullptr, made);
    if (label == nullptr) return;
    EXPECT_EQ(label->isVisible(), shown);
    EXPECT_EQ(label->getLocalZOrder(), 1000);
}

// Counts the frames a test steps, so that moments of a timeline are reached
// without the rounding of one advance after another adding up.
class FrameClock {
  public:
    FrameClock(std::function<void()> step, float frameTime, float elapsed)
        : step_(std::move(step)), frame_(frameTime), elapsed_(elapsed) {}
    void Until(float at) {
        while (elapsed_ + frame_ / 2 < at) {
            step_();
            elapsed_ += frame_;
        }
    }

  private:
    std::function<void()> step_;
    float frame_;
    float elapsed_;
};

// The first visit's tour at the moments the player sees it change: the dim
// fading in, the first hint, a pause, then the second hint once the button
// it points at is the one to tap. `check` runs at each moment with whether
// that button is on by then; the first frame of the screen is already stepped.
inline void ExpectTourTimeline(const TutorialHand& tour, const std::function<void()>& step, float frameTime,
                               const std::string& firstHint, const std::string& secondHint,
                               const std::function<void(bool targetOn)>& check) {
    struct Instant {
        float at;
        int dimLo, dimHi;
        std::string hint;  // "" hidden
        bool targetOn;
    };
    const Instant instants[] = {
        {0.1f, 1, 199, "", false},
        {1.0f, 200, 200, firstHint, false},
        {2.6f, 200, 200, "", false},
        {2.8f, 200, 200, secondHint, true},
    };
    FrameClock clock(step, frameTime, frameTime);
    for (const Instant& i : instants) {
        SCOPED_TRACE(i.at);
        clock.Until(i.at);
        ExpectTour(tour, i.dimLo, i.dimHi, i.hint);
        check(i.targetOn);
    }
}
