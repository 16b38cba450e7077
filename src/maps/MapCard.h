#pragma once

// The info card of the story and boss map screens: nodes that grow out of
// nothing, each after a wait of its own, and a step that runs once the card
// is open (where the screen shows its fight button); and the closing that
// shrinks them again. A closing cancels whatever the opening still had to
// do, so a card closed while it opens never shows its fight button later.

#include <functional>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

struct CardGrow {
    engine::Node* node;
    float wait;     // seconds before the node starts to grow
    float seconds;  // how long it grows
    float sx;       // the design scale it grows to
    float sy;
};

// Makes every node of `grows` visible and starts its grow. The node of
// `last` grows like the others and then, after `openedAfter` more seconds,
// runs `opened`.
void OpenCard(const std::vector<CardGrow>& grows, const CardGrow& last, float openedAfter,
              std::function<void()> opened);

// Stops every action of the card's nodes, shrinks `contents` to nothing over
// 0.1 s and, after 0.15 s, each of `panels` over 0.1 s; once the last panel
// is gone runs `closed` (where the screen hides the card).
void CloseCard(const std::vector<engine::Node*>& contents, const std::vector<engine::Node*>& panels,
               std::function<void()> closed);
