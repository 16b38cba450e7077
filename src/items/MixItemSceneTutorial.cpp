// The mixing screen's first-visit tutorial: two timed hints.
#include "common/SettingsKeys.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "items/HintSequence.h"
#include "items/MixItemScene.h"
#include "items/WorkshopStore.h"

void MixItemScene::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = {0, -260};
    // The same text as the first hint that SetTutorial runs.
    layout.hintText = "Mix Items Help Up Lv Stars Item.";
    // Two hints to read: no copy of a button, no hand.
    layout.withTarget = false;
    layout.withHand = false;
    Tutorial.Build(this, layout);
    if (Tutorial.Dim != nullptr) Tutorial.Dim->setLocalZOrder(1);
    if (Tutorial.Bar != nullptr) Tutorial.Bar->setLocalZOrder(1);
    if (Tutorial.Hint != nullptr) Tutorial.Hint->setLocalZOrder(201);
}

// Runs the two hints in turn; the buttons held by init come back only in the closing callback.
void MixItemScene::SetTutorial() {
    if (TutMixItem != 1) return;
    RunHintSequence(
        Tutorial,
        {{"Mix Items Help Up Lv Stars Item.", 1.6f, 3.0f}, {"Select 5 Items And Tap Mix To New Items.", 1.6f, 3.0f}},
        {}, [this] {
            if (Tutorial.Dim != nullptr) Tutorial.Dim->setVisible(false);
            Holds.Release(kLessonHold);
            // The key saved next is the one init loads TutMixItem from, so the finished lesson is
            // recorded where the next visit looks. Clearing the member makes a further call to
            // SetTutorial return at once.
            TutMixItem = 0;
            SaveTutorialDone(kUserTutMixItem);
        });
}
