/*
 * Keeps one dim behind several pop-ups: opening shows it, and the end of a closing asks whether it
 * must stay.
 */
#include "home/PopupDim.h"

#include <utility>

#include "common/DesignNodes.h"
#include "engine/Sprite.h"

void PopupDim::Bind(engine::Sprite* dim, std::function<bool()> held, std::function<void()> freed) {
    dim_ = dim;
    held_ = std::move(held);
    freed_ = std::move(freed);
}

void PopupDim::Show() {
    design_nodes::SetVisible(dim_, true);
}

void PopupDim::ShowWhileHeld() {
    // An empty callback counts as not held. The closing pop-up must have released its own hold by
    // now, so Close comes before Closed.
    const bool held = held_ && held_();
    design_nodes::SetVisible(dim_, held);
    if (!held && freed_) freed_();
}

void PopupHold::Bind(ButtonHolds& holds, ButtonHolds::Buttons menu, PopupDim& dim) {
    holds_ = &holds;
    menu_ = std::move(menu);
    dim_ = &dim;
}

void PopupHold::Open() {
    holds_->Hold(holder_, menu_);
    dim_->Show();
}

void PopupHold::Close() {
    holds_->Release(holder_);
}

void PopupHold::Closed() {
    dim_->ShowWhileHeld();
}
