/*
 * Compares a kept recording with a newly made one and describes where they first part and which
 * subjects differ most; it also reads and writes recordings. FirstDifference strips the common
 * ends, has EditScript walk the middle, then goes over the script twice: once to count subjects,
 * once to print the first hunk. RewriteAsked only reports whether a rewrite is wanted or refused;
 * WriteRecording does not ask it, so the caller has to act on the answer first.
 */
#include "RecordingDiff.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace engine::test {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A newline at the end adds no empty line, so a file from WriteRecording reads back as the
    // lines it was given.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

namespace {

// One step of an edit script: a line both keep, one only the kept recording
// has, or one only the made one has.
enum class Edit { Same, Kept, Made };

// The shortest edit script from `kept` to `made` (Myers' greedy walk), or
// none when more than `most` lines differ.
std::vector<Edit> EditScript(const std::vector<std::string>& kept, const std::vector<std::string>& made, int most) {
    const int n = static_cast<int>(kept.size());
    const int m = static_cast<int>(made.size());
    // reach[offset + k] is the furthest x, the kept lines used, on diagonal k, where k is x minus
    // the made lines used. k runs from -most to most, and the spare place at each end keeps k - 1
    // and k + 1 inside.
    const int offset = most + 1;
    std::vector<int> reach(2 * offset + 1, 0);
    std::vector<std::vector<int>> trace;
    for (int d = 0; d <= most; ++d) {
        // Copied before the round, so trace[d] holds what round d - 1 reached, which is what the
        // walk back needs.
        trace.push_back(reach);
        for (int k = -d; k <= d; k += 2) {
            // A step down takes a made line and leaves x; a step right drops a kept line and adds
            // 1. A tie between the neighbours goes right.
            int x = (k == -d || (k != d && reach[offset + k - 1] < reach[offset + k + 1])) ? reach[offset + k + 1]
                                                                                           : reach[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && kept[x] == made[y]) ++x, ++y;
            reach[offset + k] = x;
            // Each round allows one more differing line, so the first to reach both ends has a
            // shortest script. Kept A B C against made A C ends in round 1 as Same, Kept, Same.
            if (x < n || y < m) continue;
            // Walk back through the trace from the end.
            std::vector<Edit> script;
            for (int back = d; back > 0; --back) {
                const std::vector<int>& before = trace[back];
                const int kk = x - y;
                // Must be the same choice as on the way out, or the walk leaves the path that was
                // found.
                const bool down = kk == -back || (kk != back && before[offset + kk - 1] < before[offset + kk + 1]);
                const int previousK = down ? kk + 1 : kk - 1;
                const int previousX = before[offset + previousK];
                const int previousY = previousX - previousK;
                while (x > previousX && y > previousY) script.push_back(Edit::Same), --x, --y;
                script.push_back(down ? Edit::Made : Edit::Kept);
                x = previousX;
                y = previousY;
            }
            while (x > 0 && y > 0) script.push_back(Edit::Same), --x, --y;
            return {script.rbegin(), script.rend()};
        }
    }
    return {};
}

// The words of a line, a quoted text kept whole.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' && !quoted) {
            if (!word.empty()) words.push_back(word);
            word.clear();
            continue;
        }
        word += c;
        // A backslash inside quotes takes the next character along, so an escaped quote does not
        // end the text.
        if (quoted && c == '\\' && i + 1 < line.size()) {
            word += line[++i];
        } else if (c == '"') {
            quoted = !quoted;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// What a line tells about: "<path> <field>" for each field of a node's line
// ("+" when it appeared, "-" when it left), "sound <call>", "setting <key>"
// or "db <verb>" for a call.
std::vector<std::string> Subjects(const std::string& line) {
    const std::vector<std::string> words = Words(line);
    if (words.size() < 2) return {line};
    const std::string& what = words[1];
    if (what == "sound" || what == "setting" || what == "db")
        return {what + (words.size() > 2 ? " " + words[2] : std::string())};
    std::vector<std::string> subjects;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (word == "+" || word == "-") {
            subjects.push_back(what + " " + word);
            break;
        }
        // The value is cut off, so "120 menu x=3 y=4" gives "menu x" and "menu y".
        subjects.push_back(what + " " + word.substr(0, word.find('=')));
    }
    if (subjects.empty()) subjects.push_back(what);
    return subjects;
}

std::string FrameOf(const std::string& line) {
    // Stops at a space or a dot: "90.2 menu" gives "frame 90 (1.5 s)". The digit test below keeps
    // std::stol away from text that is no number.
    const std::string instant = line.substr(0, line.find_first_of(" ."));
    std::ostringstream out;
    out << "frame " << instant;
    if (!instant.empty() && std::all_of(instant.begin(), instant.end(), ::isdigit))
        out << " (" << std::stol(instant) / 60.0 << " s)";
    return out.str();
}

}  // namespace

std::string FirstDifference(const std::vector<std::string>& kept, const std::vector<std::string>& made) {
    if (kept == made) return "";
    // The common ends are left out of the walk: a recording that differs in
    // a few places costs a few steps.
    size_t head = 0;
    while (head < kept.size() && head < made.size() && kept[head] == made[head]) ++head;
    size_t tail = 0;
    // Bounded by what head left over, so no line is counted at both ends: A A against A A A leaves
    // nothing kept and one made A.
    while (tail < kept.size() - head && tail < made.size() - head &&
           kept[kept.size() - 1 - tail] == made[made.size() - 1 - tail])
        ++tail;
    const std::vector<std::string> keptMiddle(kept.begin() + head, kept.end() - tail);
    const std::vector<std::string> madeMiddle(made.begin() + head, made.end() - tail);
    std::vector<Edit> script = EditScript(keptMiddle, madeMiddle, 2000);
    // Equal recordings have returned above, so the middles cannot both be empty, and an empty
    // script can only mean the limit was passed.
    if (script.empty()) {  // too many to walk: the whole middle differs
        script.assign(keptMiddle.size(), Edit::Kept);
        script.insert(script.end(), madeMiddle.size(), Edit::Made);
    }
    script.insert(script.begin(), head, Edit::Same);
    script.insert(script.end(), tail, Edit::Same);

    constexpr size_t kContext = 3;
    constexpr size_t kHunkLines = 40;
    std::ostringstream out;
    std::map<std::string, std::pair<int, int>> counts;  // subject: lines kept, lines made
    size_t k = 0, m = 0;
    size_t first = script.size();
    size_t firstKept = 0, firstMade = 0;
    for (size_t i = 0; i < script.size(); ++i) {
        if (script[i] != Edit::Same && first == script.size()) first = i, firstKept = k, firstMade = m;
        if (script[i] == Edit::Kept)
            for (const std::string& subject : Subjects(kept[k])) ++counts[subject].first;
        if (script[i] == Edit::Made)
            for (const std::string& subject : Subjects(made[m])) ++counts[subject].second;
        if (script[i] != Edit::Made) ++k;
        if (script[i] != Edit::Kept) ++m;
    }
    // Taken from the side that has a line at the first difference; the other recording may have
    // ended there.
    const std::string& at = first < script.size() && script[first] == Edit::Kept ? kept[firstKept] : made[firstMade];
    out << "the recording differs from line " << firstKept + 1 << " kept (" << firstMade + 1 << " made), at "
        << FrameOf(at) << ":\n";
    // The first hunk: from a few lines before the first difference to a few
    // after the last of the differences that follow it closely.
    size_t from = first >= kContext ? first - kContext : 0;
    // Every step before the first difference is a shared line, so both indexes go back by the same
    // count.
    k = firstKept - (first - from);
    m = firstMade - (first - from);
    size_t shown = 0;
    size_t same = 0;
    for (size_t i = from; i < script.size() && shown < kHunkLines; ++i, ++shown) {
        if (script[i] == Edit::Same) {
            // Up to three shared lines in a row stay in the hunk and the fourth ends it, so
            // differences closer than that are shown together.
            if (i > first && ++same > kContext) break;
            out << "    " << kept[k++] << "\n";
            ++m;
            continue;
        }
        same = 0;
        if (script[i] == Edit::Kept) out << "  - " << kept[k++] << "\n";
        if (script[i] == Edit::Made) out << "  + " << made[m++] << "\n";
    }
    std::vector<std::pair<std::string, std::pair<int, int>>> bySubject(counts.begin(), counts.end());
    // Stable, so subjects with equal totals stay in the map's order by name.
    std::stable_sort(bySubject.begin(), bySubject.end(), [](const auto& a, const auto& b) {
        return a.second.first + a.second.second > b.second.first + b.second.second;
    });
    out << "lines that differ, by node and field (kept - / made +):\n";
    constexpr size_t kSubjects = 20;
    for (size_t i = 0; i < bySubject.size() && i < kSubjects; ++i)
        out << "  " << bySubject[i].first << ": -" << bySubject[i].second.first << " +" << bySubject[i].second.second
            << "\n";
    if (bySubject.size() > kSubjects) out << "  and " << bySubject.size() - kSubjects << " more\n";
    out << "(" << kept.size() << " lines kept, " << made.size()
        << " made; after a change meant to alter it, make golden rewrites it)";
    return out.str();
}

Rewrite RewriteAsked() {
    Rewrite rewrite;
    rewrite.asked = std::getenv("GOLDEN_REWRITE") != nullptr;
    if (!rewrite.asked) return rewrite;
    const std::string filter = GTEST_FLAG_GET(filter);
    // Drops the excluding part of the filter: "*-Slow*" becomes "*" and "-Slow*" becomes empty,
    // and neither names a run.
    const std::string named = filter.substr(0, filter.find('-'));
    if (named.empty() || named == "*")
        rewrite.refused =
            "GOLDEN_REWRITE rewrites only the runs a --gtest_filter names (make golden RUN=<name> or "
            "CALM=<state>); nothing was written";
    return rewrite;
}

std::string WriteRecording(const std::filesystem::path& file, const std::vector<std::string>& lines) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    for (const std::string& line : lines) out << line << '\n';
    // Closed before the check, so a failure to write out the last buffered bytes is seen too.
    out.close();
    if (!out) return "cannot write " + file.filename().string();
    const std::string wrote = "rewrote " + file.filename().string() + " (" + std::to_string(lines.size()) + " lines)";
    return wrote;
}

}  // namespace engine::test
