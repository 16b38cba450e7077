#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Kept recordings (engine::Recorder's lines) against the lines a run made.
namespace engine::test {

// A file's whole text ("" when it cannot be read).
std::string ReadFile(const std::filesystem::path& file);
// A text's lines, without their line ends.
std::vector<std::string> Lines(const std::string& text);
// "" when the lines are the same; otherwise where they part, with the eight
// lines from there of each, for a failure's message.
std::string FirstDifference(const std::vector<std::string>& kept, const std::vector<std::string>& made);

}  // namespace engine::test
