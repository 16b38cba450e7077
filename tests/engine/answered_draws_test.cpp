#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/Random.h"
#include "support/Draws.h"
#include "support/RowName.h"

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

TEST(AnsweredDraws, TheAnswersNotTakenYetAreCountedAndNamed) {
    const engine::test::AnsweredDrawsScope scope;
    engine::test::AnswerDraws({{0, 2, 1}, {0, 9, 7}});
    EXPECT_EQ(engine::test::UnaskedDraws(), 2u);
    EXPECT_EQ(engine::test::UnaskedAnswers(), "0..2=1, 0..9=7");
    engine::random(0, 9);
    EXPECT_EQ(engine::test::UnaskedDraws(), 2u) << "the answer over 0..9 waits for the one over 0..2";
    engine::random(0, 2);
    EXPECT_EQ(engine::test::UnaskedDraws(), 1u);
    EXPECT_EQ(engine::test::UnaskedAnswers(), "0..9=7");
    engine::random(0, 9);
    EXPECT_EQ(engine::test::UnaskedAnswers(), "");
    engine::test::AnswerEveryDraw({{0, 9, 7}, {0, 2, 1}, {-1, 1, 0}});
    EXPECT_EQ(engine::test::UnaskedDraws(), 0u) << "answers that stand are never used up";
    EXPECT_EQ(engine::test::UnaskedAnswers(), "0..9=7, 0..2=1, -1..1=0");
    engine::random(0, 2);
    engine::random(0, 2);
    engine::random(-1, 1);
    EXPECT_EQ(engine::test::UnaskedAnswers(), "0..9=7") << "a range is asked once it is drawn";
    engine::random(0, 9);
    EXPECT_EQ(engine::test::UnaskedAnswers(), "");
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
            engine::random(0, 2);
            engine::test::AnswerDraws({{0, 9, 7}});
        },
        {{0, 2, -1}, {0, 9, 7}});
    ExpectDraws(
        [] {
            const engine::test::AnsweredDrawsScope scope;
            engine::test::AnswerEveryDraw({{0, 2, 1}});
            engine::random(0, 2);
        },
        {{0, 2, -1}, {0, 2, -1}});
    ExpectDraws(
        [] {
            engine::test::AnswerDraws({{0, 2, 1}});
            engine::random(0, 2);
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

// An answer no draw took fails the test where its answers end, by their scope
// or by new ones, and names the answers left; a test that ends them itself
// has said it means to leave them.
struct LeftUnasked {
    const char* name;
    std::function<void()> answer;  // run inside a scope of its own
    const char* failure;           // the failure's words; empty: none
};

class AnsweredDrawsLeftUnasked : public ::testing::TestWithParam<LeftUnasked> {};

TEST_P(AnsweredDrawsLeftUnasked, FailTheTestThatLeftThem) {
    const LeftUnasked& row = GetParam();
    const auto play = [&] {
        const engine::test::AnsweredDrawsScope scope;
        row.answer();
    };
    if (*row.failure == '\0') {
        play();
    } else {
        EXPECT_NONFATAL_FAILURE(play(), row.failure);
    }
    EXPECT_EQ(engine::test::UnaskedAnswers(), "") << "the scope ended them";
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AnsweredDrawsLeftUnasked,
    ::testing::Values(LeftUnasked{"in order, none drawn",
                                  [] {
                                      engine::test::AnswerDraws({{0, 8, 3}});
                                  },
                                  "answers no draw asked for (the outcome came from the seed): 0..8=3"},
                      LeftUnasked{"in order, the second never drawn",
                                  [] {
                                      engine::test::AnswerDraws({{0, 2, 1}, {0, 4, 0}, {0, 7, 0}});
                                      engine::random(0, 2);
                                      engine::random(0, 7);  // the answer over 0..7 still waits for 0..4
                                  },
                                  ": 0..4=0, 0..7=0"},
                      LeftUnasked{"in order, all drawn",
                                  [] {
                                      engine::test::AnswerDraws({{0, 2, 1}, {0, 4, 0}});
                                      engine::random(0, 2);
                                      engine::random(0, 4);
                                  },
                                  ""},
                      LeftUnasked{"standing, one range never drawn",
                                  [] {
                                      engine::test::AnswerEveryDraw({{0, 99, 0}, {0, 4, 0}});
                                      engine::random(0, 99);
                                      engine::random(0, 5);
                                  },
                                  "answers no draw asked for (the outcome came from the seed): 0..4=0"},
                      LeftUnasked{"standing, every range drawn",
                                  [] {
                                      engine::test::AnswerEveryDraw({{0, 99, 0}, {0, 4, 0}});
                                      engine::random(0, 4);
                                      engine::random(0, 99);
                                  },
                                  ""},
                      LeftUnasked{"replaced before they were drawn",
                                  [] {
                                      engine::test::AnswerEveryDraw({{0, 1, 1}});
                                      engine::test::AnswerDraws({{0, 2, 2}});
                                      engine::random(0, 2);
                                  },
                                  "answers replaced before the code drew them: 0..1=1"},
                      LeftUnasked{"ended by the test itself",
                                  [] {
                                      engine::test::AnswerDraws({{0, 8, 3}});
                                      engine::test::EndAnsweredDraws();
                                  },
                                  ""}),
    RowName<LeftUnasked>);

}  // namespace
