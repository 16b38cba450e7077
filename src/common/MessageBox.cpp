/*
 * Runs a message box made of a panel, an optional dim, a sign, two text lines and two buttons, all
 * built hidden by Build. Open grows the panel and shows the contents when the growth ends; Close
 * hides the contents, shrinks the panel and then hides it. The flag open_ links the two, because
 * their delayed steps test it to see whether the box was closed or reopened meanwhile. Button
 * visibility goes through buttons_, while hold_ names the screen buttons held during the box's
 * life.
 */
#include "common/MessageBox.h"

#include <cassert>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

namespace {
constexpr char kFont[] = "fonts/GoldFont.fnt";

const engine::Vec2 kSingleLineAt{0, 25};
const engine::Vec2 kOkAloneAt{0, -90};

void Place(engine::Node* node, engine::Vec2 offset) {
    design_nodes::PlaceAtOffset(node, offset.x, offset.y);
}

engine::Label* MakeLine(engine::Node* screen, const std::string& text, engine::Vec2 at, int z,
                        const MessageBoxStyle& style) {
    engine::Label* line =
        engine::Label::createWithBMFont(kFont, text, engine::TextHAlignment::LEFT, 0, engine::Vec2::ZERO);
    if (line == nullptr) return nullptr;
    line->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    Place(line, at);
    DesignSize::Current().SetScale(line, style.lineScaleX, style.lineScaleY);
    line->setVisible(false);
    screen->addChild(line, z);
    return line;
}

// The button is hidden through holds rather than by setVisible, the same route ShowContents,
// HideContents and ApplyLayout use later.
engine::MenuItemImage* MakeButton(engine::Menu* menu, ButtonHolds& holds, const std::string& picture,
                                  std::function<void()> handler, engine::Vec2 at, int z) {
    engine::MenuItemImage* button = ImageButton(picture, std::move(handler));
    if (button == nullptr || menu == nullptr) return button;
    Place(button, at);
    DesignSize::Current().SetScale(button, 1.0f);
    holds.Show(button, false);
    menu->addChild(button, z);
    return button;
}
}  // namespace

using design_nodes::SetVisible;

// Sets only what differs for the map screens; the remaining fields keep the defaults of
// MessageBoxStyle.
MessageBoxStyle MapScreenMessageStyle() {
    MessageBoxStyle style;
    style.menuZ = 110;
    style.dimZ = 100;
    style.panelZ = 100;
    style.buttonZ = 0;
    style.dimOpacity = 60;
    style.grownScaleX = 1.1f;
    style.grownScaleY = 1.0f;
    style.clearInCall = true;
    return style;
}

void MessageBox::Build(engine::Node* screen, const MessageBoxStyle& style, std::function<void()> okHandler,
                       std::function<void()> cancelHandler) {
    assert(screen != nullptr);
    // Kept because Open, Close and ApplyLayout read the style long after this call.
    style_ = style;
    const DesignSize frame = DesignSize::Current();

    Menu = engine::Menu::create();
    if (Menu != nullptr) {
        Menu->setPosition(engine::Vec2::ZERO);
        screen->addChild(Menu, style.menuZ);
    }
    // Without a dim the member stays null, which the SetVisible calls in Open and Close accept.
    Dim = style.dimmed ? engine::Sprite::create("BgBlack.png") : nullptr;
    if (Dim != nullptr) {
        Place(Dim, engine::Vec2::ZERO);
        frame.SetScale(Dim, 1.0f, 20.0f);
        Dim->setOpacity(style.dimOpacity);
        Dim->setVisible(false);
        screen->addChild(Dim, style.dimZ);
    }
    Panel = engine::Sprite::create("BgMessage.png");
    if (Panel != nullptr) {
        Place(Panel, style.panelAt);
        // Scale 0 is the start of the growth in Open and the end of the shrink in Close.
        Panel->setScale(0.0f, 0.0f);
        Panel->setVisible(false);
        screen->addChild(Panel, style.panelZ);
    }
    Sign = engine::Sprite::create("Warning.png");
    if (Sign != nullptr) {
        Place(Sign, style.signAt);
        frame.SetScale(Sign, style.signScale);
        Sign->setVisible(false);
        screen->addChild(Sign, style.panelZ);
    }
    Line1 = MakeLine(screen, style.line1, style.line1At, style.panelZ, style);
    Line2 = MakeLine(screen, style.line2, style.line2At, style.panelZ, style);
    Ok = MakeButton(Menu, buttons_, "OkBt.png", std::move(okHandler), style.okAt, style.buttonZ);
    Cancel = MakeButton(Menu, buttons_, "CancelBt.png", std::move(cancelHandler), style.cancelAt, style.buttonZ);
}

// Swaps the hold even while one is in force: the old one is released through its own holder before
// hold_ is overwritten, then the new one is taken. If the box is open, or was still holding during
// its shrink, the new hold starts at once.
void MessageBox::HoldWhileOpen(BoxHold hold) {
    const bool held = hold_.holds != nullptr && hold_.holds->Holds(hold_.holder);
    if (held) GiveHoldBack();
    hold_ = std::move(hold);
    if (held || open_) TakeHold();
}

void MessageBox::GiveHoldBack() {
    if (hold_.holds != nullptr) hold_.holds->Release(hold_.holder);
}

// The button list has two opposite readings: with everyButton it names the buttons left out of the
// hold, otherwise the ones held.
void MessageBox::TakeHold() {
    if (hold_.holds == nullptr) return;
    if (hold_.everyButton) {
        hold_.holds->HoldAllExcept(hold_.holder, hold_.buttons);
    } else {
        hold_.holds->Hold(hold_.holder, hold_.buttons);
    }
}

void MessageBox::Open(std::function<void()> shown) {
    // Without a panel nothing opens, no hold is taken and shown is not called.
    if (Panel == nullptr) return;
    open_ = true;
    // Taken before the panel starts to grow, so the hold covers the growth as well.
    TakeHold();
    if (!style_.screenShowsDim) SetVisible(Dim, true);
    Panel->setVisible(true);
    // Drops a shrink still under way, including its end step, so that Close's closed callback is
    // not called. Without this setting the old shrink runs on, and its end step relies on open_ to
    // leave the reopened box alone.
    if (style_.stopsRunningSteps) Panel->stopAllActions();
    // The panel is a child of the screen, so while its action runs the screen
    // and this box (a member of it) are alive.
    Panel->runAction(engine::Sequence::create(
        design_nodes::ScaleToDesign(style_.growSeconds, style_.grownScaleX, style_.grownScaleY),
        engine::CallFunc::create([this, shown = std::move(shown)] {
            // Close came before the growth ended: the contents stay hidden and shown is not
            // called.
            if (!open_) return;
            ShowContents();
            if (shown) shown();
        })));
}

// Ends the box in two stages: cleared runs once the contents are hidden, closed once the panel has
// shrunk. Without a panel neither is called.
void MessageBox::Close(std::function<void()> cleared, std::function<void()> closed) {
    if (Panel == nullptr) return;
    open_ = false;
    buttons_.Own({Ok, Cancel}, false);
    // The span decides when the screen gets its buttons back: OpenToClose here, as the shrink
    // begins, OpenToClosed in the end step after it.
    if (hold_.span == BoxHoldSpan::OpenToClose) GiveHoldBack();
    if (style_.stopsRunningSteps) Panel->stopAllActions();
    auto clear = [this, cleared = std::move(cleared)] {
        HideContents();
        if (cleared) cleared();
    };
    engine::FiniteTimeAction* shrink = engine::ScaleTo::create(style_.shrinkSeconds, 0.0f, 0.0f);
    engine::FiniteTimeAction* end = engine::CallFunc::create([this, closed = std::move(closed)] {
        // A closing that ends after a new Open leaves the box open: its hold,
        // its dim and its growing panel stay, or its contents would show over nothing.
        if (!open_) {
            if (hold_.span == BoxHoldSpan::OpenToClosed) GiveHoldBack();
            if (!style_.screenShowsDim) SetVisible(Dim, false);
            SetVisible(Panel, false);
        }
        // Runs even if the box was reopened during the shrink, as it stands outside the open_
        // test.
        if (closed) closed();
    });
    // With clearInCall the contents are hidden and cleared has run before Close returns; otherwise
    // both happen as the first step of the action sequence, after this call.
    if (style_.clearInCall) {
        clear();
        Panel->runAction(engine::Sequence::create(shrink, end));
        return;
    }
    Panel->runAction(engine::Sequence::create(engine::CallFunc::create(std::move(clear)), shrink, end));
}

// Unless the style shows every part, Line2 and Cancel keep the state they have, which leaves them
// to ApplyLayout or ShowCancel.
void MessageBox::ShowContents() {
    SetVisible(Sign, true);
    SetVisible(Line1, true);
    buttons_.Show(Ok, true);
    if (!style_.showsEveryPart) return;
    SetVisible(Line2, true);
    buttons_.Show(Cancel, true);
}

// Hides Line2 and Cancel whatever the style says, since a layout or ShowCancel may have shown
// them.
void MessageBox::HideContents() {
    SetVisible(Sign, false);
    SetVisible(Line1, false);
    SetVisible(Line2, false);
    buttons_.Show(Ok, false);
    buttons_.Show(Cancel, false);
}

void MessageBox::ShowOk(bool shown) {
    buttons_.Show(Ok, shown);
}

void MessageBox::ShowCancel(bool shown) {
    buttons_.Show(Cancel, shown);
}

void MessageBox::Show(bool open) {
    if (open) {
        Open();
    } else {
        Close();
    }
}

// Arranges the lines and buttons for one kind of message; panel, sign and dim are untouched. Each
// case places Line1 and Ok afresh, because an earlier layout may have moved them, and sets the
// visibility of both lines and both buttons.
void MessageBox::ApplyLayout(MessageLayout layout) {
    switch (layout) {
        case MessageLayout::Question:
            Place(Line1, style_.line1At);
            Place(Line2, style_.line2At);
            SetVisible(Line1, true);
            SetVisible(Line2, true);
            Place(Ok, style_.okAt);
            Place(Cancel, style_.cancelAt);
            buttons_.Show(Ok, true);
            buttons_.Show(Cancel, true);
            return;
        case MessageLayout::Notice:
            Place(Line1, kSingleLineAt);
            SetVisible(Line1, true);
            SetVisible(Line2, false);
            Place(Ok, kOkAloneAt);
            buttons_.Show(Ok, true);
            buttons_.Show(Cancel, false);
            return;
        case MessageLayout::NotSaved:
            Place(Line1, style_.line1At);
            Place(Line2, style_.line2At);
            SetVisible(Line1, true);
            SetVisible(Line2, true);
            // Ok stands alone here, so it takes the panel's x but keeps its usual height:
            // panelAt.x 0 and okAt.y -90 would put it at (0, -90).
            Place(Ok, {style_.panelAt.x, style_.okAt.y});
            buttons_.Show(Ok, true);
            buttons_.Show(Cancel, false);
            return;
        case MessageLayout::VideoOffer:
            Place(Line1, kSingleLineAt);
            SetVisible(Line1, true);
            SetVisible(Line2, false);
            Place(Ok, style_.okAt);
            buttons_.Show(Ok, true);
            // Cancel needs no placing: Build put it at cancelAt and no layout moves it elsewhere.
            buttons_.Show(Cancel, true);
            return;
    }
}
