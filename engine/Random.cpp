#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <utility>

namespace engine {
namespace {

struct Generator {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
    DrawAnswer answer;
};

Generator& generator() {
    static Generator instance;
    return instance;
}

// The draws are made from the generator's 32-bit outputs by our own
// arithmetic: std::mt19937 gives the same outputs with every standard
// library, its distributions do not, and a seed must replay one game on
// every platform.
constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;

// An output from 0 up to, not including, `count` (1 to 2^32), every value
// equally likely: outputs past the last whole multiple of `count` are drawn
// again.
std::uint64_t below(std::mt19937& engine, std::uint64_t count) {
    const std::uint64_t limit = kOutputs - kOutputs % count;
    std::uint64_t draw = engine();
    while (draw >= limit) draw = engine();
    return draw % count;
}

// A double from 0 up to, not including, 1, of 53 random bits (27 of one
// output and 26 of the next).
double unit(std::mt19937& engine) {
    const std::uint64_t high = engine() >> 5;
    const std::uint64_t low = engine() >> 6;
    return static_cast<double>((high << 26) | low) / 9007199254740992.0;  // 2^53
}

}  // namespace

int random(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    if (g.answer)
        if (const std::optional<int> given = g.answer(lo, hi)) return *given;
    const std::uint64_t count = static_cast<std::uint64_t>(std::int64_t{hi} - lo) + 1;
    return static_cast<int>(std::int64_t{lo} + static_cast<std::int64_t>(below(g.engine, count)));
}

float random(float a, float b) {
    if (a > b) std::swap(a, b);
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    // One rounding, written out: a compiler may not fuse or widen it
    // differently on another platform.
    const double value = std::fma(static_cast<double>(b) - a, unit(g.engine), static_cast<double>(a));
    // Rounding to float may step just past either end.
    return std::clamp(static_cast<float>(value), a, b);
}

float rand_0_1() {
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    const float value = static_cast<float>(unit(g.engine));
    return value < 1.0f ? value : std::nextafter(1.0f, 0.0f);
}

void answerDraws(DrawAnswer answer) {
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    g.answer = std::move(answer);
}

void seedRandom(unsigned seed) {
    auto& g = generator();
    std::lock_guard lock(g.mutex);
    g.engine.seed(seed);
}

}  // namespace engine
