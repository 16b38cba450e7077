/*
 * Builds a battle's pause overlay and moves it between closed, open and notice. Build must come
 * before BuildButtons, which places the pause button from the stored style, and both before Open
 * or Close. Opening reveals the title and buttons only in the callback after the growth; closing
 * clears them first and shrinks the panel after. Button visibility is set on the nodes, while
 * whether a button acts goes through the shared ButtonHolds.
 */
#include "common/PausePanel.h"

#include <cassert>

#include "common/DesignNodes.h"
#include "common/DesignSize.h"
#include "common/ScreenFrame.h"
#include "engine/Action.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/RefPtr.h"
#include "engine/Sprite.h"

namespace {
constexpr std::uint8_t kDimOpacity = 70;
const engine::Vec2 kPanelAt{0, -10};
const engine::Vec2 kTitleAt{0, 105};
constexpr float kGrownScaleY = 0.9f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kShrinkSeconds = 0.15f;
constexpr float kButtonScale = 1.2f;

engine::Vec2 At(engine::Vec2 offset) {
    return DesignSize::Current().Offset(offset.x, offset.y);
}

// Each button starts hidden and off. ShowButtons later turns on the panel's three; the pause
// button is only shown or hidden by this class, so turning it on is left to the caller.
engine::MenuItemImage* MakeButton(engine::Menu* menu, ButtonHolds& holds, const std::string& picture,
                                  std::function<void()> handler, engine::Vec2 at, float scale) {
    engine::MenuItemImage* button = ImageButton(picture, std::move(handler));
    button->setPosition(At(at));
    DesignSize::Current().SetScale(button, scale);
    button->setVisible(false);
    holds.Own(button, false);
    menu->addChild(button);
    return button;
}
}  // namespace

void PausePanel::Build(engine::Node* screen, const PausePanelStyle& style) {
    assert(screen != nullptr);
    style_ = style;
    const DesignSize frame = DesignSize::Current();
    Dim = engine::Sprite::create("BgBlack.png");
    Dim->setPosition(At({0, 0}));
    frame.SetScale(Dim, 1.0f, 20.0f);
    Dim->setVisible(false);
    Dim->setOpacity(kDimOpacity);
    screen->addChild(Dim, style.z);
    Panel = engine::Sprite::create("BgMessage.png");
    Panel->setPosition(At(kPanelAt));
    // Full width and no height, so the first opening unfolds vertically; a finished Close leaves
    // both scales at zero, and the next one grows in both directions.
    frame.SetScale(Panel, 1.0f, 0.0f);
    Panel->setVisible(false);
    screen->addChild(Panel, style.z);
    Title = engine::Label::createWithBMFont("fonts/GoldFont.fnt", "Pause Game", engine::TextHAlignment::LEFT);
    Title->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    Title->setPosition(At(kTitleAt));
    frame.SetScale(Title, 0.95f, 1.0f);
    Title->setVisible(false);
    screen->addChild(Title, style.z);
}

void PausePanel::BuildButtons(engine::Menu* menu, ButtonHolds& holds, Handlers handlers) {
    assert(menu != nullptr);
    // Kept as a pointer for ShowButtons and Close, so the holds must live as long as the panel is
    // used.
    holds_ = &holds;
    Resume = MakeButton(menu, holds, "PauseBt.png", std::move(handlers.resume), {-200, -30}, kButtonScale);
    Replay = MakeButton(menu, holds, "ReplayBt.png", std::move(handlers.replay), {0, -30}, kButtonScale);
    Home = MakeButton(menu, holds, "HomeBt.png", std::move(handlers.home), {200, -30}, kButtonScale);
    Pause = MakeButton(menu, holds, "PauseBt.png", std::move(handlers.pause), style_.pauseAt, style_.pauseScale);
}

void PausePanel::ShowButtons(bool shown) {
    for (engine::MenuItemImage* button : {Home, Replay, Resume}) {
        button->setVisible(shown);
        // Hiding leaves the own state alone, because Close has already turned the buttons off by
        // then.
        if (shown) holds_->Own(button, true);
    }
}

void PausePanel::Open(std::function<void()> frozen) {
    // This also drops the closing's last step, which would hide the dim and panel shown just
    // below.
    if (style_.stopsRunningSteps) Panel->stopAllActions();
    Dim->setVisible(true);
    Panel->setVisible(true);
    // The panel is a child of the screen, so while its action runs the screen
    // and this panel (a member of it) are alive.
    Panel->runAction(engine::Sequence::create(design_nodes::ScaleToDesign(kGrowSeconds, 1.0f, kGrownScaleY),
                                              engine::CallFunc::create([this, frozen] {
                                                  Title->setVisible(true);
                                                  Pause->setVisible(false);
                                                  ShowButtons(true);
                                                  // Runs last, when the panel's buttons are already
                                                  // visible and on.
                                                  if (frozen) frozen();
                                              })));
}

void PausePanel::Close(std::function<void()> resumed) {
    // A closing panel's buttons act no more.
    holds_->Own({Home, Replay, Resume}, false);
    auto clear = [this, resumed = std::move(resumed)] {
        Title->setVisible(false);
        // Once the outcome is decided the pause button stays away, even if a Close was already
        // under way.
        if (pauseOffered_) Pause->setVisible(true);
        ShowButtons(false);
        if (resumed) resumed();
    };
    engine::FiniteTimeAction* shrink = design_nodes::ScaleToDesign(kShrinkSeconds, 0.0f, 0.0f);
    engine::FiniteTimeAction* hide = engine::CallFunc::create(
        [dim = engine::RefPtr<engine::Sprite>(Dim), panel = engine::RefPtr<engine::Sprite>(Panel)] {
            dim->setVisible(false);
            panel->setVisible(false);
        });
    // Here `resumed` has returned before the shrink starts; otherwise it runs as the sequence's
    // first step, after Close has returned.
    if (style_.resumeInCall) {
        clear();
        Panel->runAction(engine::Sequence::create(shrink, hide));
        return;
    }
    Panel->runAction(engine::Sequence::create(engine::CallFunc::create(std::move(clear)), shrink, hide));
}

void PausePanel::EndPauseOffer() {
    // Nothing sets this back to true, so the end of the offer lasts for this object's life.
    pauseOffered_ = false;
    Pause->setVisible(false);
}

void PausePanel::Drop() {
    // Stopping the growth also cancels its callback: the title and buttons are not revealed and
    // `frozen` does not run.
    Panel->stopAllActions();
    Dim->setVisible(false);
    Panel->setVisible(false);
}

void PausePanel::ShowNotice(const std::string& text) {
    Dim->setVisible(true);
    Panel->setVisible(true);
    // Sets the grown scale directly, without an action, so the notice is readable at once even if
    // the panel was flat or half shrunk.
    DesignSize::Current().SetScale(Panel, 1.0f, kGrownScaleY);
    // Replaces "Pause Game" for good: Open does not write the title again.
    Title->setString(text);
    Title->setVisible(true);
}
