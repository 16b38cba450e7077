// The inventory's first-visit tutorial: three timed hints, no taps asked.
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"
#include "items/AllItemScene.h"
#include "items/AllItemStore.h"
#include "items/HintSequence.h"

void AllItemScene::BuildTutorial() {
    TutorialHandLayout layout;
    layout.hintOffset = {0, 220};
    layout.hintText = "Now You Are In Inventory.";
    // Three hints to read, nothing to tap: no copy of a button, no hand.
    layout.withTarget = false;
    layout.withHand = false;
    Tutorial.Build(this, layout);
    // Above the panels and buttons, below the sale's box.
    for (engine::Node* node : {static_cast<engine::Node*>(Tutorial.Dim), static_cast<engine::Node*>(Tutorial.Bar),
                               static_cast<engine::Node*>(Tutorial.Hand), static_cast<engine::Node*>(Tutorial.Hint)}) {
        if (node != nullptr) node->setLocalZOrder(1);
    }
}

void AllItemScene::SetTutorial() {
    if (TutItem != 1) return;
    RunHintSequence(Tutorial,
                    {{"Now You Are In Inventory.", 1.7f, 2.3f},
                     {"You Can Sell Item To Get More Honors.", 1.7f, 2.3f},
                     {"Or You Can Craft Of Mix To Get New Item.", 1.7f, 2.3f}},
                    {}, [this] {
                        SaveTutItemDone();
                        TutItem = 0;
                        Holds.Release(kLessonHold);
                        if (Tutorial.Dim != nullptr) Tutorial.Dim->setVisible(false);
                    });
}
