#include "common/NotSaved.h"

#include "common/ActOnce.h"
#include "common/MessageBox.h"
#include "common/ScreenFrame.h"
#include "engine/Label.h"

void WriteNotSaved(MessageBox& box, const char* secondLine) {
    if (box.Line1 != nullptr) box.Line1->setString(kNotSavedLine1);
    if (box.Line2 != nullptr) box.Line2->setString(secondLine);
}

void SoundNotSaved(const NotSavedLook& look) {
    if (look.sound != nullptr) PlayEffect(look.isMusic, look.sound);
}

void ShowNotSaved(MessageBox& box, const NotSavedLook& look, std::function<void()> shown) {
    WriteNotSaved(box, look.secondLine);
    SoundNotSaved(look);
    // Over a box still open, the earlier question's buttons go with the call:
    // nothing answers the notice before it has grown and can be read.
    box.ShowOk(false);
    box.ShowCancel(false);
    if (look.leaving != nullptr) look.leaving->HoldWhileTelling(true);
    box.Open([&box, leaving = look.leaving, shown = std::move(shown)] {
        if (leaving != nullptr) leaving->HoldWhileTelling(false);
        box.ApplyLayout(MessageLayout::NotSaved);
        if (shown) shown();
    });
}

void TurnIntoNotSaved(MessageBox& box, const NotSavedLook& look) {
    WriteNotSaved(box, look.secondLine);
    SoundNotSaved(look);
    box.ApplyLayout(MessageLayout::NotSaved);
}

std::string NotSavedText() {
    return std::string(kNotSavedLine1) + "\n" + kNotSavedLine2;
}
