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
// "" when the lines are the same; otherwise, for a failure's message, where
// they part (a line added or dropped shifts nothing after it): the first
// stretch of differing lines with three lines around it, then how many lines
// differ for each node and field ("<path> <field>") and each kind of call.
std::string FirstDifference(const std::vector<std::string>& kept, const std::vector<std::string>& made);

// Rewriting kept recordings: GOLDEN_REWRITE in the environment asks for the
// recordings of the runs a --gtest_filter names to be written anew (make
// golden), never for a whole suite's: a rewritten recording proves nothing,
// so a run that rewrites ends as skipped, not passed.
struct Rewrite {
    bool asked = false;   // GOLDEN_REWRITE is set
    std::string refused;  // why it may not rewrite ("" when it may)
};
Rewrite RewriteAsked();
// Writes the lines as the recording `file`; what was written ("rewrote
// x.rec (N lines)", for the skip's message) or why it could not be.
std::string WriteRecording(const std::filesystem::path& file, const std::vector<std::string>& lines);

}  // namespace engine::test
