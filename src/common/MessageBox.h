#pragma once

#include <cstdint>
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

// What differs between the screens' message boxes: depths, dim, growth,
// placement and how a close and a new open meet. The defaults draw the box
// over everything at its own depths (menu 1001, dim 100, panel 200), dim to
// 120 and grow the panel to (1.25, 1).
struct MessageBoxStyle {
    int menuZ = 1001;   // the box's own menu (Ok, Cancel and any button a screen adds)
    int dimZ = 100;     // the dimming layer
    int panelZ = 200;   // panel, sign and both lines
    int buttonZ = 100;  // Ok and Cancel within the menu
    std::uint8_t dimOpacity = 120;
    bool dimmed = true;  // false: no dimming layer at all (Dim stays null)
    // True: the box builds its dim but never shows or hides it; the screen
    // does, for a dim its other pop-ups share.
    bool screenShowsDim = false;
    float grownScaleX = 1.25f;  // the panel's design scale when open
    float grownScaleY = 1.0f;
    float growSeconds = 0.3f;
    float shrinkSeconds = 0.15f;
    // True: Close hides the contents and runs `cleared` in the call itself,
    // so no tap reaches Ok or Cancel before the next frame.
    bool clearInCall = false;
    // False: Open and Close leave the steps still running on the panel as
    // they are (an opening and a closing started one after the other each
    // run to their end).
    bool stopsRunningSteps = true;
    // False: the end of the growth shows the sign, the first line and Ok
    // only; the second line and Cancel keep what they were, and the screen's
    // `shown` step shows them where its message has them.
    bool showsEveryPart = true;
    std::string line1 = "Not Enough Honors !!!";  // placeholders: callers write the lines before opening
    std::string line2 = "Do You Want Buy More Honors !";
    // Where the question layout puts its nodes, as centre offsets, and the
    // lines' design scale. A box drawn over one side of a screen moves them.
    engine::Vec2 panelAt{0, 20};
    engine::Vec2 signAt{0, 155};
    engine::Vec2 line1At{0, 60};
    engine::Vec2 line2At{0, -10};
    engine::Vec2 okAt{-100, -90};
    engine::Vec2 cancelAt{100, -90};
    float lineScaleX = 0.8f;
    float lineScaleY = 0.7f;
    float signScale = 0.65f;
};

// A box for screens whose own nodes stand up to z 100: the menu at z 110
// over everything else of the box at z 100, its buttons at z 0 in the menu, a
// light dim (60), the panel grown to (1.1, 1) and the contents cleared by
// Close itself.
MessageBoxStyle MapScreenMessageStyle();

// The box's four arrangements, in centre offsets: a question (both lines,
// Ok and Cancel where the style puts them), a notice (one line at +25,
// Ok alone, moved to the middle (0, -90)), a video offer (one line at +25,
// Ok moved back to (-100, -90), Cancel as it stands) and the not-saved
// notice (both lines where the style puts them, Ok alone under the middle
// of the panel, at the height of the style's Ok).
enum class MessageLayout { Question, Notice, VideoOffer, NotSaved };

// The holder a box holds its screen's buttons as, unless the screen names one.
inline constexpr ButtonHolds::Holder kMessageBoxHold{"box"};

// When a box's hold on its screen's buttons begins and ends.
enum class BoxHoldSpan {
    OpenToClosed,  // from Open to the end of the closing (the shrink included)
    OpenToClose    // from Open to the Close call: the screen acts again while the panel shrinks
};

// What a box holds of its screen's buttons while it is open: every button
// but `buttons`, or only `buttons`, over `span`.
struct BoxHold {
    ButtonHolds* holds = nullptr;
    ButtonHolds::Holder holder = kMessageBoxHold;
    bool everyButton = true;
    ButtonHolds::Buttons buttons;  // spared when everyButton, else the ones held
    BoxHoldSpan span = BoxHoldSpan::OpenToClosed;
};

// The modal pop-up of a screen: the dimming layer "BgBlack.png" (twenty times
// the screen's height), the panel "BgMessage.png" at (0, +20) that grows out
// of nothing, the sign "Warning.png" at (0, +155), two lines in
// "fonts/GoldFont.fnt" and "OkBt.png" at (-100, -90) and "CancelBt.png" at
// (+100, -90) in a menu of their own. Built closed. The screen owns one as a
// member and writes the lines before Open; what the box keeps shut behind it
// is the box's own hold on the screen's buttons (HoldWhileOpen), taken and
// given back by Open and Close, never by the screen around them. A screen
// whose buttons stay live behind its box gives it no hold. A new Open or Close stops the one still animating, so the
// box always ends in the state last asked for; where its style keeps running steps, each runs to its end, but a growth
// that ends after a Close shows nothing and a closing that ends after a new Open keeps the new Open's hold, dim and
// panel. Close turns Ok and Cancel off in the call itself, so a second tap in the same frame finds nothing to press.
class MessageBox {
  public:
    // Building cannot fail: every picture and font is named, and a missing
    // one is drawn as a placeholder; a null screen is a programming error.
    void Build(engine::Node* screen, const MessageBoxStyle& style, std::function<void()> okHandler,
               std::function<void()> cancelHandler);

    // Shows the dim and the panel, grows the panel; once grown shows the
    // sign, both lines and both buttons (enabled), then runs `shown` (where a
    // screen applies its layout).
    void Open(std::function<void()> shown = {});
    // Turns Ok and Cancel off in the call; at once (as the first step of the
    // panel's closing sequence, or in the call itself with `clearInCall`)
    // hides the sign, the lines and both buttons and runs `cleared`;
    // then shrinks the panel to nothing, hides the dim and the panel and
    // runs `closed` (what the screen does once the box has gone).
    void Close(std::function<void()> cleared = {}, std::function<void()> closed = {});
    // Open() when `open`, else Close().
    void Show(bool open);
    // Whether the last request was Open (its growth may still run).
    bool IsOpen() const { return open_; }
    // From now on each Open takes this hold on the screen's buttons in its
    // call and each Close gives it back (in its call or at the end of the
    // closing, as the hold's span says); Ok and
    // Cancel are the box's own. Asked while open, the new hold replaces the
    // old one at once.
    void HoldWhileOpen(BoxHold hold);

    void ApplyLayout(MessageLayout layout);
    // Shows and turns on the box's own Ok or Cancel, or hides and turns it
    // off, where a screen's message has one button only.
    void ShowOk(bool shown);
    void ShowCancel(bool shown);

    // The nodes, owned by the screen's node tree.
    engine::Menu* Menu = nullptr;
    engine::Sprite* Dim = nullptr;
    engine::Sprite* Panel = nullptr;
    engine::Sprite* Sign = nullptr;
    engine::Label* Line1 = nullptr;
    engine::Label* Line2 = nullptr;
    engine::MenuItemImage* Ok = nullptr;
    engine::MenuItemImage* Cancel = nullptr;

  private:
    void ShowContents();
    void HideContents();
    void TakeHold();
    void GiveHoldBack();
    MessageBoxStyle style_;
    BoxHold hold_;
    ButtonHolds buttons_;  // Ok and Cancel: the box's own buttons, apart from the screen's
    bool open_ = false;
};
