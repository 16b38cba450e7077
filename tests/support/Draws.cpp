/*
 * Feeds chosen values to the engine's whole-number draws through one callback and keeps track of
 * which were used. The state is a single Answers object shared by current() and the installed
 * lambda, so what the lambda marks as taken shows at once in UnaskedDraws and UnaskedAnswers. Both
 * setters go through Replace, which checks the outgoing answers before it overwrites them.
 */
#include "Draws.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "engine/Random.h"

namespace engine::test {
namespace {

// The answers standing: in order (each taken once, `next` is the first not
// taken) or standing for every draw of their range (`taken` counts each
// range's draws).
struct Answers {
    bool inOrder = true;
    std::vector<Draw> draws;
    size_t next = 0;
    std::vector<size_t> taken;
};

std::shared_ptr<Answers>& current() {
    static std::shared_ptr<Answers> answers;
    return answers;
}

std::string Named(const Draw& d) {
    return std::to_string(d.lo) + ".." + std::to_string(d.hi) + "=" + std::to_string(d.value);
}

// Replaced answers are checked as if their scope ended.
void Replace(std::shared_ptr<Answers> answers, DrawAnswer answer) {
    if (const std::string unasked = UnaskedAnswers(); !unasked.empty())
        ADD_FAILURE() << "answers replaced before the code drew them: " << unasked;
    current() = std::move(answers);
    engine::answerDraws(std::move(answer));
}

}  // namespace

void AnswerDraws(std::vector<Draw> draws) {
    auto answers = std::make_shared<Answers>();
    answers->draws = std::move(draws);
    Replace(answers, [answers](int lo, int hi) -> std::optional<int> {
        if (answers->next >= answers->draws.size()) return std::nullopt;
        const Draw& wanted = answers->draws[answers->next];
        // A mismatch leaves next alone, so the answer waits: with 0..8=3 then 0..4=0, an early
        // draw over 0..4 goes to the generator, and 0..4 gives 0 only after 0..8 has given 3.
        if (wanted.lo != lo || wanted.hi != hi) return std::nullopt;
        ++answers->next;
        return wanted.value;
    });
}

void AnswerEveryDraw(std::vector<Draw> draws) {
    auto answers = std::make_shared<Answers>();
    answers->inOrder = false;
    // Sized before the move below takes the elements out of draws.
    answers->taken.assign(draws.size(), 0);
    answers->draws = std::move(draws);
    Replace(answers, [answers](int lo, int hi) -> std::optional<int> {
        for (size_t i = 0; i < answers->draws.size(); ++i) {
            const Draw& d = answers->draws[i];
            // The first match wins, so a range given twice leaves its second entry untaken and
            // UnaskedAnswers lists it.
            if (d.lo != lo || d.hi != hi) continue;
            ++answers->taken[i];
            return d.value;
        }
        return std::nullopt;
    });
}

size_t UnaskedDraws() {
    const std::shared_ptr<Answers>& answers = current();
    // Answers from AnswerEveryDraw count as 0 here even when a range was never drawn;
    // UnaskedAnswers does list those.
    return answers && answers->inOrder ? answers->draws.size() - answers->next : 0;
}

std::string UnaskedAnswers() {
    const std::shared_ptr<Answers>& answers = current();
    if (!answers) return {};
    std::string unasked;
    for (size_t i = answers->inOrder ? answers->next : 0; i < answers->draws.size(); ++i) {
        if (!answers->inOrder && answers->taken[i] > 0) continue;
        unasked += (unasked.empty() ? "" : ", ") + Named(answers->draws[i]);
    }
    return unasked;
}

void EndAnsweredDraws() {
    current().reset();
    engine::answerDraws({});
}

AnsweredDrawsScope::~AnsweredDrawsScope() {
    if (const std::string unasked = UnaskedAnswers(); !unasked.empty())
        ADD_FAILURE() << "answers no draw asked for (the outcome came from the seed): " << unasked;
    EndAnsweredDraws();
}

}  // namespace engine::test
