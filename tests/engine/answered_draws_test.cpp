#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Random.h"
#include "support/Draws.h"

namespace {

using engine::test::Draw;

// One draw asked of the generator, and what it gives: the answer, or -1 for
// the generator's own next draw of that range.
struct Asked {
    int lo, hi;
    int gives;
};

// Runs the draws without answers and again from the same seed after
// `answer`: an answer replaces its draw, and the generator's draws are the ones
// it gives without the answers, in the same order (an answered draw takes
// nothing from it).
void ExpectDraws(const std::function<void()>& answer, const std::vector<Asked>& asked) {
    engine::test::EndAnsweredDraws();
    engine::seedRandom(42);
    std::vector<int> plain;
    for (const Asked& a : asked)
        if (a.gives < 0) plain.push_back(engine::random(a.lo, a.hi));
    engine::seedRandom(42);
    answer();
    std::vector<int> drawn;
    size_t i = 0;
    for (const Asked& a : asked) {
        SCOPED_TRACE(testing::Message() << "draw " << i++ << " from " << a.lo << " to " << a.hi);
        const int value = engine::random(a.lo, a.hi);
        if (a.gives >= 0) {
            EXPECT_EQ(value, a.gives);
        } else {
            drawn.push_back(value);
        }
    }
    EXPECT_EQ(drawn, plain);
}

TEST(AnsweredDraws, InOrderEachAnswerTakesTheFirstDrawOfItsRangeAfterTheOneBefore) {
    const engine::test::AnsweredDrawsScope scope;
    ExpectDraws(
        [] {
            engine::test::AnswerDraws({{0, 2, 1}, {0, 9, 7}, {0, 2, 0}});
        },
        {
            {0, 9, -1},  // the second answer waits for the first
            {1, 2, -1},  // a range the answers do not name
            {0, 2, 1},
            {5, 6, -1},  // a range the answers do not name
            {0, 2, -1},  // the answer over 0..2 now waits for one over 0..9
            {0, 9, 7},
            {0, 2, 0},
            {0, 2, -1},  // the answers are used up
            {0, 9, -1},
        });
    EXPECT_EQ(engine::test::UnaskedDraws(), 0u);
}

TEST(AnsweredDraws, UnaskedDrawsCountsTheAnswersNotTakenYet) {
    const engine::test::AnsweredDrawsScope scope;
    engine::test::AnswerDraws({{0, 2, 1}, {0, 9, 7}});
    EXPECT_EQ(engine::test::UnaskedDraws(), 2u);
    engine::random(0, 9);
    EXPECT_EQ(engine::test::UnaskedDraws(), 2u);
    engine::random(0, 2);
    EXPECT_EQ(engine::test::UnaskedDraws(), 1u);
    engine::test::AnswerEveryDraw({{0, 9, 7}});
    EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "answers that stand are never used up";
}

TEST(AnsweredDraws, EveryDrawOfANamedRangeTakesItsAnswer) {
    const engine::test::AnsweredDrawsScope scope;
    ExpectDraws(
        [] {
            engine::test::AnswerEveryDraw({{0, 2, 1}, {-3, 3, 2}});
        },
        {{0, 2, 1}, {0, 9, -1}, {1, 2, -1}, {0, 2, 1}, {-3, 3, 2}, {0, 3, -1}, {-3, 3, 2}, {0, 2, 1}});
}

// New answers replace the old ones; a scope ends them as it is made and as it
// goes, and so does EndAnsweredDraws.
TEST(AnsweredDraws, TheAnswersEndWithTheirScopeAndWithNewOnes) {
    ExpectDraws(
        [] {
            engine::test::AnswerEveryDraw({{0, 2, 1}});
            engine::test::AnswerDraws({{0, 9, 7}});
        },
        {{0, 2, -1}, {0, 9, 7}});
    ExpectDraws(
        [] {
            const engine::test::AnsweredDrawsScope scope;
            engine::test::AnswerEveryDraw({{0, 2, 1}});
        },
        {{0, 2, -1}, {0, 2, -1}});
    ExpectDraws(
        [] {
            engine::test::AnswerEveryDraw({{0, 2, 1}});
            const engine::test::AnsweredDrawsScope next;
        },
        {{0, 2, -1}});
    ExpectDraws(
        [] {
            engine::test::AnswerDraws({{0, 2, 1}});
            engine::test::EndAnsweredDraws();
        },
        {{0, 2, -1}});
    EXPECT_EQ(engine::test::UnaskedDraws(), 0u);
}

}  // namespace
