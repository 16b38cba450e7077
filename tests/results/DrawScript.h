#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "results/VictoryRules.h"

// A random draw that answers from a script, in order, and records every range
// it was asked for. Past the end of the script it answers the low bound, which
// misses every reward roll of the result screen.
class DrawScript {
  public:
    explicit DrawScript(std::vector<int> values = {}) : values_(std::move(values)) {}

    RandomDraw draw() {
        return [this](int lo, int hi) {
            ranges_.emplace_back(lo, hi);
            if (next_ < values_.size()) return values_[next_++];
            return lo;
        };
    }
    const std::vector<std::pair<int, int>>& ranges() const { return ranges_; }

  private:
    std::vector<int> values_;
    size_t next_ = 0;
    std::vector<std::pair<int, int>> ranges_;
};

// Runs `run` once for every outcome of the draws whose range `branches`
// selects (every value of such a range in turn; other draws answer their low
// bound) and adds up the exact chance of each result.
template <class Result>
std::map<Result, double> ExactChances(const std::function<bool(int lo, int hi)>& branches,
                                      const std::function<Result(const RandomDraw&)>& run) {
    std::map<Result, double> chances;
    std::vector<int> path;  // the value taken at each branching draw
    for (;;) {
        std::vector<std::pair<int, int>> seen;
        double chance = 1.0;
        size_t depth = 0;
        const Result result = run([&](int lo, int hi) {
            if (!branches(lo, hi)) return lo;
            if (depth == path.size()) path.push_back(lo);
            seen.emplace_back(lo, hi);
            chance /= static_cast<double>(hi - lo + 1);
            return path[depth++];
        });
        chances[result] += chance;
        path.resize(depth);
        // The next outcome: the deepest draw that has values left moves on.
        while (!path.empty() && path.back() == seen[path.size() - 1].second) path.pop_back();
        if (path.empty()) break;
        ++path.back();
    }
    return chances;
}
