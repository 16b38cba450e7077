/*
 * Gives screens their sounds, back key and image buttons, and takes them from one scene to the
 * next under a latch. A leave takes the latch, holds the running scene's input, runs what is owed,
 * then makes and installs the next scene. Latch and input hold are taken together and given back
 * together when the leave fails. FinishLeaving takes neither itself, so it needs a BeginLeaving
 * that returned true before it.
 */
#include "common/ScreenFrame.h"

#include "common/AdmobHelper.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {
constexpr char kClickSound[] = "BtClick.mp3";
}

void PlayEffect(bool isMusic, const char* sound) {
    if (isMusic) engine::Audio::getInstance().playEffect(sound, false, 1.0f, 0.0f, 1.0f);
}

void PlayEffectAndTap(bool isMusic, const char* sound) {
    PlayEffect(isMusic, sound);
    AdmobHelper::TapTic();
}

void PlayClickSound(bool isMusic) {
    PlayEffectAndTap(isMusic, kClickSound);
}

engine::RefPtr<engine::EventListenerKeyboard> BackKeyHandler(engine::Node* screen, std::function<void()> backAction) {
    if (screen == nullptr) return nullptr;
    engine::RefPtr<engine::EventListenerKeyboard> listener = engine::EventListenerKeyboard::create();
    if (!listener) return nullptr;
    listener->onKeyReleased = [action = std::move(backAction)](engine::KeyCode code, engine::Event*) {
        if (code != engine::KeyCode::KEY_BACK) return;
        if (AdmobHelper::IsAdShowing()) AdmobHelper::hideBannerBotAd();
        // An empty std::function throws when called, so a screen may pass no action and still have
        // its banner hidden.
        if (action) action();
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener.get(),
                                                                                                  screen);
    return listener;
}

void ReplaceScene(engine::Scene* scene) {
    if (scene == nullptr) {
        engine::platformLog(engine::LogLevel::Error, "ScreenFrame", "the next screen could not be made: staying");
        return;
    }
    engine::Director::getInstance()->replaceScene(scene);
}

namespace {
void HoldRunningScene(bool hold) {
    // With no running scene there is no input to hold or give back, and the latch alone guards the
    // leave.
    if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) scene->holdInput(hold);
}
}  // namespace

bool BeginLeaving(ActOnce& latch) {
    // A refused latch returns before the input is touched, so a second press cannot disturb the
    // leave already under way.
    if (!latch.Take()) return false;
    HoldRunningScene(true);
    return true;
}

void CancelLeaving(ActOnce& latch) {
    latch.Release();
    HoldRunningScene(false);
}

bool FinishLeaving(ActOnce& latch, const Route& route, const OwedOnLeaving& owed) {
    // A write refused on the way out keeps the player here, with the notice
    // the screen opened: once the next screen runs there is nobody left to
    // answer it, and a player who went on would not know what was lost. The
    // next press tries the way out again.
    if (owed && !owed()) {
        CancelLeaving(latch);
        return false;
    }
    // Made only after the owed writes have landed, so a screen that copies its settings at
    // creation reads the new values.
    engine::Scene* next = MakeScreen(route);
    // On null the screen becomes usable again first, then ReplaceScene logs the failure and
    // changes nothing. On success the latch stays taken and the old scene's input stays held, so
    // no later press starts a second leave.
    if (next == nullptr) CancelLeaving(latch);
    ReplaceScene(next);
    return next != nullptr;
}

bool LeaveOnce(ActOnce& latch, const Route& route, const OwedOnLeaving& owed) {
    if (!BeginLeaving(latch)) return false;
    return FinishLeaving(latch, route, owed);
}

void LeaveScreen(engine::Node* screen) {
    if (screen == nullptr) return;
    screen->removeAllChildren();
    engine::Director::getInstance()->purgeCachedData();
}

engine::MenuItemImage* ImageButton(const std::string& picture, std::function<void()> handler) {
    // The callback owns the moved handler, so whatever it captures must outlive the button; an
    // empty handler gives a button that does nothing.
    return engine::MenuItemImage::create(picture, picture, picture, [handler = std::move(handler)](engine::Ref*) {
        if (handler) handler();
    });
}
