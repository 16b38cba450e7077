/*
 * Supplies ready-made pieces for the workshop screens: the look of the honors message box, the
 * grid's two pop-up buttons and a repeating glow animation. Nothing is kept here; each result goes
 * to the caller or into the grid's pointers.
 */
#include "items/WorkshopNodes.h"

#include "common/DesignSize.h"
#include "engine/Action.h"
#include "engine/Menu.h"
#include "items/ItemNodes.h"
#include "items/WorkshopGrid.h"

using namespace items;

MessageBoxStyle WorkshopMessageStyle() {
    MessageBoxStyle style;
    style.menuZ = 210;
    style.dimZ = 200;
    style.panelZ = 200;
    style.buttonZ = 0;
    style.dimOpacity = 60;
    style.grownScaleX = 1.1f;
    style.grownScaleY = 1.0f;
    style.growSeconds = 0.2f;
    style.shrinkSeconds = 0.1f;
    style.line1 = "Not Enough Honors !!!";
    style.line2 = "Do You Want Buy More Honors?";
    style.panelAt = {130, 20};
    style.signAt = {130, 155};
    style.line1At = {140, 60};
    style.line2At = {140, 0};
    style.okAt = {40, -90};
    style.cancelAt = {245, -90};
    // Cancel closes the box for every later tap of its frame: Ok leaves for no shop after it.
    style.clearInCall = true;
    return style;
}

void BuildPopupButtons(WorkshopGrid& grid, engine::Menu* menu, float dropScale, std::function<void()> select,
                       std::function<void()> drop) {
    grid.BtSelectItem = AddButton(menu, "SelectItemBt.png", 467, 284, 1, std::move(select));
    // AddButton takes a single scale, so the uneven one is set afterwards.
    DesignSize::Current().SetScale(grid.BtSelectItem, 0.68f, 0.7f);
    grid.BtDropItem = AddButton(menu, "DropItem.png", 512, 519, dropScale, std::move(drop));
    // Both pointers must be assigned by now, as HidePopup works through them.
    grid.HidePopup();
}

engine::Action* GlowPulse(float scale, float swollen) {
    const DesignSize frame = DesignSize::Current();
    // The first step, a thousandth of a second long, undoes the swelling and fading of the round
    // before; without it later rounds would start swollen and invisible.
    return engine::RepeatForever::create(
        engine::Sequence::create(engine::Spawn::create(frame.ScaleTo(0.001f, scale), engine::FadeIn::create(0.001f)),
                                 engine::Spawn::create(frame.ScaleTo(0.7f, swollen), engine::FadeOut::create(0.7f))));
}
