#pragma once

#include <string>

#include "engine/Label.h"

namespace engine {

// A bitmap-font label whose letters are child nodes (one Letter per
// character). typewriter(duration) reveals them one after another, evenly
// over the duration, as an action of the label: stopAllActions() stops it
// where it is. Removing the label's children removes its letters, so the
// label then shows nothing until its text is set again. In instant mode (or
// with a duration of 0 or less) the whole text shows at once.
class TypewriterLabel : public Label {
  public:
    // One character of the text.
    class Letter : public Node {
      public:
        static Letter* create(char32_t character);
        char32_t getCharacter() const { return character_; }

      private:
        char32_t character_ = 0;
    };

    ENGINE_CREATE_FUNC(TypewriterLabel)
    static TypewriterLabel* createWithBMFont(const std::string& fontFile, const std::string& text,
                                             TextHAlignment alignment = TextHAlignment::LEFT, int maxLineWidth = 0,
                                             const Vec2& imageOffset = Vec2::ZERO);

    // Replaces the letters with the new text, all shown.
    void setString(const std::string& text) override;
    // The letters still present and shown, in order.
    std::string getDisplayedString() const override;

    // Hides every letter, then reveals them over the duration (seconds).
    void typewriter(float duration);
    // Removes the text and its letters.
    void clear();

    void setInstant(bool instant) { instant_ = instant; }
    bool isInstant() const { return instant_; }

    // Shows the first `count` letters and hides the rest.
    void showLetters(size_t count);
    size_t getLetterCount() const;

    // Tag of the typing action (getActionByTag finds it while it runs).
    static constexpr int kTypewriterActionTag = 0x7e7e;

  private:
    void rebuildLetters();
    bool instant_ = false;
};

}  // namespace engine
