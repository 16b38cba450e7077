#pragma once

#include <functional>
#include <string>

#include "common/ButtonHolds.h"
#include "engine/Math.h"

namespace engine {
class Label;
class Menu;
class MenuItemImage;
class Node;
class Sprite;
}  // namespace engine

// What differs between the battles' pause panels: their depth, where the
// pause button stands, and how a closing meets the battle.
struct PausePanelStyle {
    int z = 0;                     // the dim, the panel and its title
    engine::Vec2 pauseAt{0, 300};  // the pause button, as a centre offset
    float pauseScale = 1.2f;
    // True: Close puts the battle back in the call itself (the title and the
    // panel's buttons go, the pause button returns, `resumed` runs) and the
    // panel shrinks after. False: all that is the first step of the closing.
    bool resumeInCall = true;
    // True: an Open stops a closing still shrinking the panel, so the panel
    // that opens now is not hidden under it.
    bool stopsRunningSteps = true;
};

// A battle's pause panel: the dim "BgBlack.png" (opacity 70, twenty times the
// screen's height), the panel "BgMessage.png" at (0, -10), flat until it
// opens, the title "Pause Game" at (0, +105), and in the screen's menu the
// panel's "PauseBt.png" (resume), "ReplayBt.png" and "HomeBt.png" at
// (-200, -30), (0, -30) and (+200, -30), scale 1.2, then the screen's pause
// button. Built hidden, its buttons off.
//
// Open grows the panel to (1, 0.9) in 0.2 s while the battle goes on; once it
// is up the title and the panel's buttons show, the pause button hides and
// `frozen` runs (where the screen pauses its fighters and itself). Close turns
// the panel's buttons off at once, takes the title and the buttons away, brings
// the pause button back (unless the pause offer has ended), runs `resumed`,
// and shrinks the panel to nothing in 0.15 s. What the panel holds of the
// screen's other buttons is the screen's: it holds them around Open and Close.
//
// Building cannot fail: every picture name is given, and a missing picture
// is drawn as a placeholder; a null screen or menu is a programming error.
class PausePanel {
  public:
    struct Handlers {
        std::function<void()> resume, replay, home, pause;
    };

    // The dim, the panel and the title, on `screen`.
    void Build(engine::Node* screen, const PausePanelStyle& style);
    // The panel's three buttons and the pause button, last in `menu`, their
    // own state kept by `holds`.
    void BuildButtons(engine::Menu* menu, ButtonHolds& holds, Handlers handlers);

    void Open(std::function<void()> frozen = {});
    void Close(std::function<void()> resumed = {});
    // The outcome is decided: the pause button goes and no Close brings it back.
    void EndPauseOffer();
    // Takes the dim and the panel away at once; a panel still opening opens
    // no more.
    void Drop();
    // The dim and the panel, grown, with `text` as the title and no button
    // (a notice the player reads until the screen leaves).
    void ShowNotice(const std::string& text);

    // The nodes, owned by the screen's node tree.
    engine::Sprite* Dim = nullptr;
    engine::Sprite* Panel = nullptr;
    engine::Label* Title = nullptr;
    engine::MenuItemImage* Resume = nullptr;
    engine::MenuItemImage* Replay = nullptr;
    engine::MenuItemImage* Home = nullptr;
    engine::MenuItemImage* Pause = nullptr;

  private:
    void ShowButtons(bool shown);
    PausePanelStyle style_;
    ButtonHolds* holds_ = nullptr;
    bool pauseOffered_ = true;
};
