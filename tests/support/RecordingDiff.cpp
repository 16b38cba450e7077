#include "RecordingDiff.h"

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
    out << "(" << kept.size() << " lines kept, " << made.size() << " made; GOLDEN_REWRITE=1 rewrites it)";
    return out.str();
}

}  // namespace engine::test
