#include "common/NotSaved.h"

#include "common/MessageBox.h"
#include "engine/Label.h"

void WriteNotSaved(MessageBox& box, const char* secondLine) {
    if (box.Line1 != nullptr) box.Line1->setString(kNotSavedLine1);
    if (box.Line2 != nullptr) box.Line2->setString(secondLine);
}

void ShowNotSaved(MessageBox& box, std::function<void()> shown, const char* secondLine) {
    WriteNotSaved(box, secondLine);
    box.Open(std::move(shown));
}

std::string NotSavedText() {
    return std::string(kNotSavedLine1) + "\n" + kNotSavedLine2;
}
