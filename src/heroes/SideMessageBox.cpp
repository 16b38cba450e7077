/*
 * Fills a MessageBoxStyle for a box standing right of the middle and hands it to
 * MessageBox::Build. BuildSideMessageBox sets the fixed look and the caller's texts, takes its
 * places from PlaceSideMessageBox and then builds; a caller with its own style can use the placing
 * alone.
 */
#include "heroes/SideMessageBox.h"

#include "common/DesignSize.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

void PlaceSideMessageBox(MessageBoxStyle& style, float lineX, float line2Y) {
    // The style's places are offsets from the design frame's centre.
    const auto at = [](float x, float y) {
        // A coordinate equal to half the frame's size becomes 0; smaller ones turn negative.
        return engine::Vec2(x - DesignSize::kWidth / 2, y - DesignSize::kHeight / 2);
    };
    style.panelAt = at(797, 404);
    style.signAt = at(797, 539);
    style.line1At = at(lineX, 444);
    style.line2At = at(lineX, line2Y);
    style.okAt = at(707, 294);
    style.cancelAt = at(912, 294);
}

void BuildSideMessageBox(MessageBox& box, engine::Node* screen, const SideMessageLayout& layout,
                         std::function<void()> ok, std::function<void()> cancel) {
    MessageBoxStyle style;
    style.menuZ = layout.menuZ;
    style.dimZ = 100;
    style.panelZ = 100;
    style.buttonZ = 0;
    style.dimOpacity = 60;
    style.grownScaleX = 1.1f;
    style.grownScaleY = 1.0f;
    style.line1 = layout.line1;
    style.line2 = layout.line2;
    style.stopsRunningSteps = layout.stopsRunningSteps;
    style.showsEveryPart = layout.showsEveryPart;
    // The places must be in the style before Build receives it.
    PlaceSideMessageBox(style, layout.lineX, layout.line2Y);
    box.Build(screen, style, std::move(ok), std::move(cancel));
}
