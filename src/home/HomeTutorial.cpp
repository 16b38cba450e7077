// The menu's part of the main tutorial: the map hint and the character hint.
#include "common/StoredTutorial.h"
#include "home/Home.h"
#include "home/HomeNodes.h"

using namespace home;

// Gives one of two hints by TutorialStep: the opening lesson points at the map button, and steps
// from BattleDone on point at the character button. A step that fits neither leaves the overlay as
// it is.
void Home::SetTutorial() {
    if (!Tutorial.IsBuilt()) return;
    if (IsOpeningLesson(TutorialStep)) {
        // Over the map button, also when the mode panel moved the hint away.
        Tutorial.MoveTarget("MapBt.png", {0, 50}, 1.0f, {20, 20});
        auto showTarget = [this] {
            Tutorial.ShowHint("WellCome! Tap Here To Begin Battle.", 1.5f);
            PointLessonAt(BtMap, 0.8f);
            Tutorial.ShowHand(1.2f);
        };
        // showTarget is captured by value because this lambda runs after SetTutorial has returned.
        // The nesting sets the order: dim, then bar, then hint and hand.
        auto openBar = [this, showTarget] {
            Run(TutorialBar, engine::Sequence::create(Tutorial.BarOutAction(), engine::CallFunc::create(showTarget)));
        };
        Run(TutorialBg, engine::Sequence::create(Tutorial.DimInAction(0.4f), engine::CallFunc::create(openBar)));
        return;
    }
    if (TutorialStep < MainTutorialStep::BattleDone) return;
    Run(TutorialBg, Tutorial.DimInAction(0.3f));
    auto firstHint = [this] {
        Tutorial.ClearHint();
        Tutorial.ShowHint("Now You Can Upgrade Your Hero.", 1.5f);
    };
    auto clear = [this] { Tutorial.ClearHint(); };
    auto secondHint = [this] {
        Tutorial.ShowHint("Tap Here To Move Hero Info.", 1.2f);
        PointLessonAt(BtCharacter, 0.1f);
        Tutorial.ShowHand(0.1f, false);
        Tutorial.MoveTarget("CharacterBt.png", {585, 180}, 1.0f, {610, 150});
        Tutorial.ShowHand(0.2f);
    };
    // The dim and the bar start together here. The first hint stays for 2.3 seconds and the band
    // is empty for 0.2, so the second hint starts 2.5 seconds after the first.
    Run(TutorialBar, engine::Sequence::create(Tutorial.BarOutAction(), engine::CallFunc::create(firstHint),
                                              engine::DelayTime::create(2.3f), engine::CallFunc::create(clear),
                                              engine::DelayTime::create(0.2f), engine::CallFunc::create(secondHint)));
}
