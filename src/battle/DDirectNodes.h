#pragma once

#include <cstdint>

namespace engine {
class FiniteTimeAction;
class Label;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

// Node makers of the transition screen and its panels. Positions are design
// points and scales design scales (DesignSize); each node is added to `layer`
// at z `z` with the given opacity. Labels are centred unless re-anchored.
engine::Sprite* AddTipSprite(engine::Node* layer, const char* picture, float x, float y, float sx, float sy,
                             uint8_t opacity, int z);
engine::Sprite* AddTipFrameSprite(engine::Node* layer, const char* frameName, float x, float y, float sx, float sy,
                                  uint8_t opacity, int z);
// A bar of type bar on `picture` that fills from its left edge, at `percent`.
engine::ProgressTimer* AddTipBar(engine::Node* layer, const char* picture, float x, float y, float sx, float sy,
                                 float percent, uint8_t opacity, int z);
engine::Label* AddTipLabel(engine::Node* layer, const char* font, const char* text, float x, float y, float sx,
                           float sy, uint8_t opacity, int z);

// A key of a panel growing into place: wait 0.2 s, then over 0.2 s scale to
// design scale 1 while fading in.
engine::FiniteTimeAction* KeyPopIn();
// Wait 0.2 s, then fade in over 0.2 s.
engine::FiniteTimeAction* LateFadeIn();
