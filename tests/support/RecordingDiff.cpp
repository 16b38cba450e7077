#include "RecordingDiff.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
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
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string FirstDifference(const std::vector<std::string>& kept, const std::vector<std::string>& made) {
    size_t at = 0;
    while (at < kept.size() && at < made.size() && kept[at] == made[at]) ++at;
    if (at == kept.size() && at == made.size()) return "";
    std::ostringstream out;
    const std::string& first = at < made.size() ? made[at] : kept[at];
    const std::string instant = first.substr(0, first.find(' '));
    out << "the recording differs from line " << at + 1 << ", at frame " << instant << " ("
        << std::stoi(instant) / 60.0 << " s):\n";
    for (size_t i = at; i < at + 8 && (i < kept.size() || i < made.size()); ++i) {
        out << "  kept: " << (i < kept.size() ? kept[i] : "<end>") << "\n";
        out << "  made: " << (i < made.size() ? made[i] : "<end>") << "\n";
    }
    out << "(" << kept.size() << " lines kept, " << made.size() << " made; after a change meant to alter it, make golden rewrites it)";
    return out.str();
}

Rewrite RewriteAsked() {
    Rewrite rewrite;
    rewrite.asked = std::getenv("GOLDEN_REWRITE") != nullptr;
    if (!rewrite.asked) return rewrite;
    const std::string filter = GTEST_FLAG_GET(filter);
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
    out.close();
    if (!out) return "cannot write " + file.filename().string();
    const std::string wrote = "rewrote " + file.filename().string() + " (" + std::to_string(lines.size()) + " lines)";
    return wrote;
}

}  // namespace engine::test
