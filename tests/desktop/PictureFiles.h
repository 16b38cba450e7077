#pragma once

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

namespace desktop_test {

// A PNG file of one colour, RGBA, with the colour chunks a picture from a
// drawing program carries (cHRM, gAMA, a text chunk) before its pixels.
std::string encodedPicture(std::uint32_t width, std::uint32_t height, std::array<std::uint8_t, 4> rgba);

// The same file with other sides in its header, its checksum mended: the
// size claimed is all that is wrong with it.
std::string withHeaderSize(std::string png, std::uint32_t width, std::uint32_t height);

// The same file with one byte changed (xor `mask`, not 0) and the checksum of
// the chunk it lies in mended, so that the decoder reads what the change
// made of the chunk: a changed length, checksum or signature is left as it
// is, for the decoder to refuse.
std::string withByteChanged(std::string png, size_t at, std::uint8_t mask);

// Ends the test program when one step takes longer than the limit, naming
// the step: a hang cannot be failed from the thread that hangs.
class Deadline {
  public:
    explicit Deadline(std::chrono::seconds limit);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

    // The step from now on.
    void start(const std::string& step);

  private:
    void watch();

    const std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::string step_;
    std::chrono::steady_clock::time_point since_ = std::chrono::steady_clock::now();
    bool done_ = false;
    std::thread watcher_;
};

}  // namespace desktop_test
