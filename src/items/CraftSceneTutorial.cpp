// The crafting screen's first-visit tutorial: two timed hints and a hand on
// the craft button.
#include "common/SettingsKeys.h"
#include "engine/Action.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "items/CraftScene.h"
#include "items/HintSequence.h"
#include "items/WorkshopStore.h"

void CraftScene::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = {0, -260};
    layout.handOffset = {170, 108};
    layout.hintText = "Craft Item Can Help You Make Rare Item.";
    layout.withTarget = false;  // the hand points at the real craft button
    Tutorial.Build(this, layout);
    // At 1 the dim and the band cover the panels and menu at 0 but leave the craft nodes at 100
    // and above bright. The hand and hint at 201 lie over those too.
    if (Tutorial.Dim != nullptr) Tutorial.Dim->setLocalZOrder(1);
    if (Tutorial.Bar != nullptr) Tutorial.Bar->setLocalZOrder(1);
    if (Tutorial.Hand != nullptr) Tutorial.Hand->setLocalZOrder(201);
    if (Tutorial.Hint != nullptr) Tutorial.Hint->setLocalZOrder(201);
}

// Runs only while TutCraftItem is 1. The band takes 0.2 s to open and the first hint 3.0 s, so
// after the 0.2 s gap the second hint and the hand appear at about 3.4 s.
void CraftScene::SetTutorial() {
    if (TutCraftItem != 1) return;
    RunHintSequence(
        Tutorial,
        {{"Craft Item Can Help You Make Rare Item.", 1.6f, 3.0f},
         {"Need Select 2 Items And Tap Here To Craft.", 1.6f, 3.5f}},
        [this](size_t hint) {
            if (hint == 1) Tutorial.ShowHand(0.2f);
        },
        [this] {
            if (Tutorial.Hand != nullptr) Tutorial.Hand->runAction(engine::FadeOut::create(0.2f));
            if (Tutorial.Dim != nullptr) Tutorial.Dim->setVisible(false);
            Holds.Release(kLessonHold);
            TutCraftItem = 0;
            // Stored only after the last hint, so a tutorial left halfway is not marked as done.
            SaveTutorialDone(kUserTutCraftItem);
        });
}
