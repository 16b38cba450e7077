/*
 * Reveals a text letter by letter by keeping one child node per character and making the first so
 * many visible. Setting the text rebuilds these children, so their number follows the string.
 * Starting the effect hides them all and runs a tagged action, which turns the elapsed share of
 * the time into a count of letters. The tag lets a restart or a clear stop the run in progress.
 */
#include "engine/TypewriterLabel.h"

#include <cmath>

#include "engine/Action.h"

namespace engine {

namespace {

// Reveals the letters of its label evenly over the duration.
class TypeIn : public ActionInterval {
  public:
    static TypeIn* create(float seconds) {
        auto* action = new (std::nothrow) TypeIn();
        return detail::finishCreate(action, action != nullptr && action->initWithDuration(seconds));
    }
    TypeIn* clone() const override { return create(getDuration()); }
    void update(float t) override {
        auto* label = dynamic_cast<TypewriterLabel*>(getTarget());
        // On a target of another type the action runs its time without effect.
        if (label == nullptr) return;
        // Counted at each update, so a text changed during the run goes on at the same share of
        // its new length.
        const size_t total = label->getLetterCount();
        // With 10 letters, t = 0.55 shows 5. The end takes the total directly, so the last letter
        // does not depend on rounding.
        label->showLetters(t >= 1.0f ? total : static_cast<size_t>(std::floor(t * static_cast<float>(total))));
    }

  private:
    TypeIn() = default;
};

}  // namespace

TypewriterLabel::Letter* TypewriterLabel::Letter::create(char32_t character) {
    auto* letter = new (std::nothrow) Letter();
    if (letter != nullptr) letter->character_ = character;
    return detail::finishCreate(letter, letter != nullptr && letter->init());
}

TypewriterLabel* TypewriterLabel::createWithBMFont(const std::string& fontFile, const std::string& text,
                                                   TextHAlignment alignment, int maxLineWidth,
                                                   const Vec2& imageOffset) {
    auto* label = new (std::nothrow) TypewriterLabel();
    return detail::finishCreate(
        label, label != nullptr && label->initWithBMFont(fontFile, text, alignment, maxLineWidth, imageOffset));
}

void TypewriterLabel::setString(const std::string& text) {
    // The base class must store the text first, because rebuildLetters reads it back with
    // getString.
    Label::setString(text);
    rebuildLetters();
}

void TypewriterLabel::rebuildLetters() {
    // Walks a copy, since removeChild changes the list of children. Children that are no letters
    // stay.
    for (Node* letter : std::vector<Node*>(getChildren().begin(), getChildren().end())) {
        if (dynamic_cast<Letter*>(letter) != nullptr) removeChild(letter, true);
    }
    // One letter per code point and not per byte, so a character of two UTF-8 bytes appears in one
    // step.
    for (char32_t c : utf8ToCodePoints(getString())) addChild(Letter::create(c));
}

std::string TypewriterLabel::getDisplayedString() const {
    std::string shown;
    for (const Node* child : getChildren()) {
        auto* letter = dynamic_cast<const Letter*>(child);
        if (letter != nullptr && letter->isVisible()) shown += codePointToUtf8(letter->getCharacter());
    }
    return shown;
}

size_t TypewriterLabel::getLetterCount() const {
    size_t count = 0;
    for (const Node* child : getChildren()) {
        if (dynamic_cast<const Letter*>(child) != nullptr) ++count;
    }
    return count;
}

void TypewriterLabel::showLetters(size_t count) {
    size_t index = 0;
    for (Node* child : getChildren()) {
        if (dynamic_cast<Letter*>(child) == nullptr) continue;
        child->setVisible(index < count);
        // Advances for letters only, so other children do not shift the count.
        ++index;
    }
}

void TypewriterLabel::typewriter(float duration) {
    // An earlier run must end first, or both actions would set the visible letters in turn. This
    // also holds when the text is shown at once.
    stopActionByTag(kTypewriterActionTag);
    if (instant_ || duration <= 0.0f) {
        showLetters(getLetterCount());
        return;
    }
    showLetters(0);
    TypeIn* action = TypeIn::create(duration);
    action->setTag(kTypewriterActionTag);
    runAction(action);
}

void TypewriterLabel::clear() {
    // Stopped before the text is emptied, so the old run can't go on to reveal a text set
    // afterwards.
    stopActionByTag(kTypewriterActionTag);
    setString("");
}

}  // namespace engine
