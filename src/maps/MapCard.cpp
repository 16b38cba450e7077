/*
 * Opens a card by growing its nodes, each after its own wait, and closes it by shrinking the
 * contents first and the panels after them. Each direction ends in one callback, carried by a
 * single node's sequence, so stopping that node's actions also drops the callback. CloseCard uses
 * this to cancel an opening that is still running on the nodes it is given.
 */
#include "maps/MapCard.h"

#include "common/DesignNodes.h"
#include "engine/Action.h"
#include "engine/Node.h"

using design_nodes::ScaleToDesign;

namespace {
// The contents are gone at 0.1 s, before the panels start at 0.15 s; closed runs at 0.25 s.
constexpr float kContentsShrink = 0.1f;
constexpr float kPanelWait = 0.15f;
constexpr float kPanelShrink = 0.1f;
}  // namespace

void OpenCard(const std::vector<CardGrow>& grows, const CardGrow& last, float openedAfter,
              std::function<void()> opened) {
    for (const CardGrow& grow : grows) {
        grow.node->setVisible(true);
        grow.node->runAction(engine::Sequence::create(engine::DelayTime::create(grow.wait),
                                                      ScaleToDesign(grow.seconds, grow.sx, grow.sy)));
    }
    last.node->setVisible(true);
    // The callback is timed by this node alone, so a longer entry in grows would still be growing
    // when opened runs.
    last.node->runAction(
        engine::Sequence::create(engine::DelayTime::create(last.wait), ScaleToDesign(last.seconds, last.sx, last.sy),
                                 engine::DelayTime::create(openedAfter), engine::CallFunc::create(std::move(opened))));
}

void CloseCard(const std::vector<engine::Node*>& contents, const std::vector<engine::Node*>& panels,
               std::function<void()> closed) {
    for (engine::Node* node : contents) node->stopAllActions();
    for (engine::Node* node : panels) node->stopAllActions();
    for (engine::Node* node : contents) node->runAction(ScaleToDesign(kContentsShrink, 0, 0));
    for (size_t k = 0; k < panels.size(); ++k) {
        // Only the last panel carries closed, which can be moved just once. With no panels it
        // would not be called.
        if (k + 1 < panels.size()) {
            panels[k]->runAction(
                engine::Sequence::create(engine::DelayTime::create(kPanelWait), ScaleToDesign(kPanelShrink, 0, 0)));
            continue;
        }
        panels[k]->runAction(engine::Sequence::create(engine::DelayTime::create(kPanelWait),
                                                      ScaleToDesign(kPanelShrink, 0, 0),
                                                      engine::CallFunc::create(std::move(closed))));
    }
}
