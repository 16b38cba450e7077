#include "Draws.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/Random.h"

namespace engine::test {
namespace {

// The draws answered in order, and how many of them were given.
struct Script {
    std::vector<Draw> draws;
    size_t next = 0;
};

std::shared_ptr<Script>& current() {
    static std::shared_ptr<Script> script;
    return script;
}

}  // namespace

void AnswerDraws(std::vector<Draw> draws) {
    auto script = std::make_shared<Script>();
    script->draws = std::move(draws);
    current() = script;
    engine::answerDraws([script](int lo, int hi) -> std::optional<int> {
        if (script->next >= script->draws.size()) return std::nullopt;
        const Draw& wanted = script->draws[script->next];
        if (wanted.lo != lo || wanted.hi != hi) return std::nullopt;
        ++script->next;
        return wanted.value;
    });
}

void AnswerEveryDraw(std::vector<Draw> draws) {
    current().reset();
    engine::answerDraws([draws = std::move(draws)](int lo, int hi) -> std::optional<int> {
        for (const Draw& d : draws)
            if (d.lo == lo && d.hi == hi) return d.value;
        return std::nullopt;
    });
}

size_t UnaskedDraws() {
    const std::shared_ptr<Script>& script = current();
    return script ? script->draws.size() - script->next : 0;
}

void EndAnsweredDraws() {
    current().reset();
    engine::answerDraws({});
}

}  // namespace engine::test
