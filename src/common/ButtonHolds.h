#pragma once

#include <compare>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RefPtr.h"

namespace engine {
class FiniteTimeAction;
class MenuItem;
}  // namespace engine

// Who keeps a screen's buttons from acting. A button is live when its own
// state lets it act (a locked map, a sold-out pack, an empty slot do not) and
// no holder holds it. A holder is whatever keeps buttons shut for a while — a
// box, a pop-up, a notice, a panel, a lesson, an animation, a press whose
// effect is still running — and gives back only its own hold: a release never
// turns on a button that something else still holds, and once the last holder
// of a button lets go the button is live again, in whatever order the holders
// end. A single hold is enough to keep a button shut; no holder can open a
// button another one holds.
//
// The screen keeps one as a member and turns its buttons on and off only
// through it; the buttons' enabled flag is written here, so the menus, the
// script driver and the tests go on reading the ordinary flag. Visibility is
// the screen's own: a hidden button is not live whatever its holds.
//
// A holder is named once, as a constant of the screen that uses it (a text
// passed where a holder is asked for does not compile, so a misspelt one
// cannot become a hold nobody releases); the name is for logs and HeldBy.
//
//   static constexpr ButtonHolds::Holder kBoxHold{"box"};
//   Holds.Own(BtFight, mapUnlocked);                  // the button's own state
//   Holds.HoldAllExcept(kLessonHold, {BtFight});      // a lesson points at Fight
//   Holds.Hold(kBoxHold, {BtFight, BtLeft, BtRight});  // a box in front
//   Holds.Release(kBoxHold);                          // Fight stays shut: the lesson holds it
class ButtonHolds {
  public:
    // Two holders are the same holder when their names are the same.
    class Holder {
      public:
        explicit constexpr Holder(const char* name) : name_(name) {}
        constexpr std::string_view Name() const { return name_; }
        friend constexpr bool operator==(Holder a, Holder b) { return a.name_ == b.name_; }
        friend constexpr std::strong_ordering operator<=>(Holder a, Holder b) { return a.name_ <=> b.name_; }

      private:
        std::string_view name_;
    };
    using Buttons = std::vector<engine::MenuItem*>;

    ButtonHolds();
    ~ButtonHolds();
    ButtonHolds(const ButtonHolds&) = delete;
    ButtonHolds& operator=(const ButtonHolds&) = delete;

    // Sets a button's own state, registering it on first sight. A button is
    // registered with its own state on; holders that hold "every button" hold
    // it from then on. Null buttons are ignored everywhere.
    void Own(engine::MenuItem* button, bool canAct = true);
    void Own(const Buttons& buttons, bool canAct);
    // The button's own state (false for one never registered).
    bool OwnState(const engine::MenuItem* button) const;
    // Shows or hides a button, its own state going with it: a button the
    // screen shows can act unless held, a hidden one does not.
    void Show(engine::MenuItem* button, bool shown);
    // Drops a button the screen has taken out of its tree (a page rebuilt):
    // it is neither held nor written any more.
    void Forget(engine::MenuItem* button);

    // `holder` holds these buttons too (registering any not seen before).
    void Hold(Holder holder, const Buttons& buttons);
    // `holder` holds every registered button, and every one registered
    // later, but `spared`. Asked again, it spares only the new `spared`.
    void HoldAllExcept(Holder holder, const Buttons& spared = {});
    void HoldAll(Holder holder) { HoldAllExcept(holder, {}); }
    // Gives back everything `holder` holds.
    void Release(Holder holder);
    // Gives back `holder`'s hold on these buttons only.
    void Release(Holder holder, const Buttons& buttons);
    // An action that gives back `holder`'s hold when it runs, for the end of
    // a sequence (run it on a node of the screen that owns these holds).
    engine::FiniteTimeAction* ReleaseAction(Holder holder);

    // Whether `holder` holds anything.
    bool Holds(Holder holder) const;
    // Whether `holder` holds this button.
    bool Holds(Holder holder, const engine::MenuItem* button) const;
    bool IsHeld(const engine::MenuItem* button) const;
    // Own state on and no hold (visibility aside).
    bool IsLive(const engine::MenuItem* button) const;
    // The names of a button's holders, in name order.
    std::vector<std::string> HeldBy(const engine::MenuItem* button) const;

  private:
    struct Entry {
        engine::RefPtr<engine::MenuItem> item;
        bool own = true;
    };
    struct HoldSet {
        bool everyButton = false;                   // true: holds all registered buttons but `buttons`
        std::set<const engine::MenuItem*> buttons;  // held ones, or spared ones when everyButton
    };

    Entry* Find(const engine::MenuItem* button);
    const Entry* Find(const engine::MenuItem* button) const;
    Entry& Register(engine::MenuItem* button);
    static bool Covers(const HoldSet& hold, const engine::MenuItem* button);
    void Apply(const Entry& entry) const;
    void ApplyAll() const;

    std::vector<Entry> buttons_;  // in the order they were first seen
    std::map<Holder, HoldSet> holds_;
};
