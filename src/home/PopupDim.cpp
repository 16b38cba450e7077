#include "home/PopupDim.h"

#include <utility>

#include "common/DesignNodes.h"
#include "engine/Sprite.h"

void PopupDim::Bind(engine::Sprite* dim, std::function<bool()> held) {
    dim_ = dim;
    held_ = std::move(held);
}

void PopupDim::Show() {
    design_nodes::SetVisible(dim_, true);
}

void PopupDim::ShowWhileHeld() {
    design_nodes::SetVisible(dim_, held_ && held_());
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
