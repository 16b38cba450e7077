#include "heroes/SideMessageBox.h"

#include "common/DesignNodes.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

void PlaceSideMessageBox(MessageBox& box, float lineX, float line2Y) {
    design_nodes::PlaceAtPoint(box.Panel, 797, 404);
    design_nodes::PlaceAtPoint(box.Sign, 797, 539);
    design_nodes::PlaceAtPoint(box.Line1, lineX, 444);
    design_nodes::PlaceAtPoint(box.Line2, lineX, line2Y);
    design_nodes::PlaceAtPoint(box.Ok, 707, 294);
    design_nodes::PlaceAtPoint(box.Cancel, 912, 294);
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
    box.Build(screen, style, std::move(ok), std::move(cancel));
    PlaceSideMessageBox(box, layout.lineX, layout.line2Y);
}
