#pragma once

namespace engine {
class Label;
class Node;
}  // namespace engine

inline constexpr char kAdGiftText[] = "Click Advertise To Get Free Gift!";

// The pulsing ad-gift label of a screen being created: made only while
// advertising is on (kUserShowAd), a banner ad is loaded and the screen's copy
// of today's ad clicks is at most 40. It is added to `screen` at z 1000 and
// shows exactly when kUserLbClickAd is set. Returns it, or null when the rule
// does not hold.
engine::Label* AdGiftLabel(engine::Node* screen, int clickAdv);

// Makes the label on `screen` whatever the rule says (the home menu's gift
// button does when it needs one later). Null only when it cannot be made.
engine::Label* CreateAdGiftLabel(engine::Node* screen);
