#pragma once

// The pieces every screen repeats. A screen is a layer class with
// `static engine::Scene* createScene()` (CreateScreenScene<T>, ScreenScene.h)
// and a name in Screens.h, through which the others reach it (the table in
// src/app/ScreenTable.cpp makes it); it composes what it needs from here and
// its neighbours:
//
//   bool MyScreen::init() {
//       if (!engine::Layer::init()) return false;
//       IsMusic = store.getBoolForKey(kUserMusic);            // copies taken at creation
//       ... build nodes at DesignSize::Current().Offset(dx, dy) ...
//       Money.Build(this, menu, MoneyHeaderStyle{}, ...);       // MoneyHeader.h
//       Message.Build(this, MessageBoxStyle{}, ok, cancel);     // MessageBox.h
//       CheckBannerAd(tutorialValue, ClickAdv);                 // BannerAd.h
//       LbClickAd = AdGiftLabel(this, ClickAdv);                // AdGiftLabel.h
//       return true;
//   }
//   void MyScreen::onEnter() {
//       engine::Layer::onEnter();
//       KeyListener = BackKeyHandler(this, [this] { FollowBack(BackRule::ToHome, Leaving); });  // BackRoutes.h
//   }
//   void MyScreen::onExit() { LeaveScreen(this); engine::Layer::onExit(); }
//   void MyScreen::SomeClick() { PlayClickSound(IsMusic); ... }
//
// Buttons that leave the screen go through LeaveOnce, under the screen's
// ActOnce latch (ActOnce.h); buttons that spend take the same latch.

#include <functional>
#include <string>

#include "common/ActOnce.h"
#include "common/Screens.h"
// Complete, so a screen can hold the back-key handle as a member.
#include "engine/EventDispatcher.h"
#include "engine/RefPtr.h"

namespace engine {
class MenuItemImage;
class Node;
class Scene;
}  // namespace engine

// The first step of every button handler: "BtClick.mp3" once (no loop,
// pitch 1, pan 0, gain 1) when the screen's music copy is on, then
// AdmobHelper::TapTic() whatever it holds.
void PlayClickSound(bool isMusic);

// A handler's own sound in place of the click: `sound` once (as the click)
// when the screen's music copy is on, then AdmobHelper::TapTic() whatever it
// holds.
void PlayEffectAndTap(bool isMusic, const char* sound);
// `sound` once when the music copy is on, with no tap feedback.
void PlayEffect(bool isMusic, const char* sound);

// The screen's back key, set up from the screen's onEnter (after the layer's
// own): a keyboard listener registered at `screen`'s scene-graph priority.
// On the release of key code 6 it hides the bottom banner when one shows,
// then runs `backAction`; every other key is ignored. The screen keeps the
// returned handle (its KeyListener) for as long as it wants the reference.
engine::RefPtr<engine::EventListenerKeyboard> BackKeyHandler(engine::Node* screen, std::function<void()> backAction);

// Replaces the running scene with `scene`; a null scene (it could not be
// made) is logged and the screen stays.
void ReplaceScene(engine::Scene* scene);

// What a screen still owes the player before it goes: a box drawn and
// stored, the settings the way out changes. True when all of it landed;
// false when a write was refused and the screen has opened its notice saying
// so (the screen's own box, or the shared one of NotSaved.h).
using OwedOnLeaving = std::function<bool()>;

// The one way out of a screen, for every door, Close and back key:
//   1. takes `latch` and holds the running scene's input, so no other button
//      or key of the screen acts (nothing happens when the latch is taken);
//   2. runs `owed`, what the screen still owes the player;
//   3. replaces the scene with a new one of the screen `route` names.
// A write refused in step 2 gives the latch and the input back: the player
// stays on the screen with its notice, and the next press tries again. A
// next screen that cannot be made gives them back too (logged, the screen
// stays). True when the scene change is under way.
bool LeaveOnce(ActOnce& latch, const Route& route, const OwedOnLeaving& owed = {});

// The same step cut in two, for a leave that an animation or a delay
// finishes (a fee, then the next screen): BeginLeaving is step 1 (false when
// the latch was already taken), FinishLeaving steps 2 and 3, and
// CancelLeaving gives the latch and the input back when the leave is
// abandoned meanwhile.
bool BeginLeaving(ActOnce& latch);
bool FinishLeaving(ActOnce& latch, const Route& route, const OwedOnLeaving& owed = {});
void CancelLeaving(ActOnce& latch);

// What every screen does when it leaves the stage, before the layer's own
// onExit: removes all its children and purges the director's cached data.
void LeaveScreen(engine::Node* screen);

// An image button with one picture for its normal, pressed and disabled
// looks, whose callback runs `handler` (the sender is ignored). It cannot fail
// for a named picture: a missing file is drawn as a placeholder.
engine::MenuItemImage* ImageButton(const std::string& picture, std::function<void()> handler);
