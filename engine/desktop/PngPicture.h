#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture's pixels, 8-bit RGBA in byte order, rows from the top.
struct PngPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// The widest and highest picture the window reads; larger ones are refused
// before any pixel memory is taken.
inline constexpr std::uint32_t kLargestPictureSide = 8192;

// Decodes a whole PNG file held in `bytes`. A picture file comes from outside
// the game, so every fault of it is an answer, never a hang: a file cut short
// anywhere (its end chunk included), a chunk whose checksum does not match,
// critical or not, pixel data that does not inflate to the picture, a side
// above kLargestPictureSide, or more pixels than the file could hold
// compressed all make it false, with the reason in `error`.
bool decodePng(const std::string& bytes, PngPixels& pixels, std::string& error);

}  // namespace engine
