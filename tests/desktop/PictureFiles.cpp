/*
 * Builds small PNG files in memory, damages them in controlled ways, and ends the process when a
 * test step stalls. A picture is encoded to a string, which the two editing functions take by
 * value, change at a byte offset and give back with the chunk's checksum recomputed. The deadline
 * runs a watcher thread that shares the step's name, its start time and the done flag with the
 * test's thread under one mutex.
 */
#include "PictureFiles.h"

#include <spng.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace desktop_test {
namespace {

// PNG's chunk checksum, bit by bit. `0u - (crc & 1u)` is all ones when the low bit is set and zero
// otherwise, so the polynomial is applied only for a set bit.
std::uint32_t crc32(const std::string& bytes, size_t from, size_t length) {
    std::uint32_t crc = 0xffffffffu;
    for (size_t i = from; i < from + length; ++i) {
        crc ^= static_cast<unsigned char>(bytes[i]);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBigEndian(std::string& bytes, size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

std::uint32_t bigEndian(const std::string& bytes, size_t at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

constexpr size_t kSignature = 8;

}  // namespace

std::string encodedPicture(std::uint32_t width, std::uint32_t height, std::array<std::uint8_t, 4> rgba) {
    spng_ctx* png = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(png, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr header{width, height, 8, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA, 0, 0, 0};
    spng_set_ihdr(png, &header);
    spng_chrm chromaticities{0.3127, 0.329, 0.64, 0.33, 0.3, 0.6, 0.15, 0.06};
    spng_set_chrm(png, &chromaticities);
    spng_set_gama(png, 1.0 / 2.2);
    char comment[] = "drawn for the tests";
    spng_text text{};
    std::snprintf(text.keyword, sizeof text.keyword, "Comment");
    text.type = SPNG_TEXT;
    text.length = sizeof comment - 1;
    text.text = comment;
    spng_set_text(png, &text, 1);
    std::vector<std::uint8_t> pixels;
    for (std::uint32_t i = 0; i < width * height; ++i) pixels.insert(pixels.end(), rgba.begin(), rgba.end());
    int error = spng_encode_image(png, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t size = 0;
    // The fetched buffer belongs to the caller, so it outlives the context freed next and is
    // released with free once copied.
    void* buffer = error == 0 ? spng_get_png_buffer(png, &size, &error) : nullptr;
    spng_ctx_free(png);
    if (buffer == nullptr) throw std::runtime_error(std::string("cannot encode a picture: ") + spng_strerror(error));
    std::string file(static_cast<const char*>(buffer), size);
    std::free(buffer);
    return file;
}

std::string withHeaderSize(std::string png, std::uint32_t width, std::uint32_t height) {
    // Signature (8), then IHDR: length (4), type (4), width (4), height (4), five bytes, its checksum.
    putBigEndian(png, kSignature + 8, width);
    putBigEndian(png, kSignature + 12, height);
    // The checksum sits at 8 + 4 + 4 + 13 = 29 and covers the 17 bytes of type and data from 12.
    putBigEndian(png, 29, crc32(png, 12, 17));
    return png;
}

std::string withByteChanged(std::string png, size_t at, std::uint8_t mask) {
    // The chunks as the undamaged file lays them out: length (4), type (4),
    // data, checksum (4) of the type and data.
    size_t chunk = kSignature;
    while (chunk + 12 <= png.size()) {
        const size_t length = bigEndian(png, chunk);
        const size_t end = chunk + 12 + length;
        if (end > png.size()) break;
        // Only type and data bytes are under the checksum. With IHDR at 8 and a length of 13,
        // offsets 12 to 28 are mended; the others in that chunk fall through to the plain flip
        // below.
        if (at >= chunk + 4 && at < chunk + 8 + length) {
            png[at] = static_cast<char>(png[at] ^ mask);
            putBigEndian(png, chunk + 8 + length, crc32(png, chunk + 4, 4 + length));
            return png;
        }
        chunk = end;
    }
    png[at] = static_cast<char>(png[at] ^ mask);
    return png;
}

// The thread starts here, so `watcher_` has to stay the last member: the mutex and flags it reads
// must exist first.
Deadline::Deadline(std::chrono::seconds limit) : limit_(limit), watcher_([this] { watch(); }) {}

Deadline::~Deadline() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    wake_.notify_all();
    watcher_.join();
}

void Deadline::start(const std::string& step) {
    std::lock_guard<std::mutex> lock(mutex_);
    step_ = step;
    since_ = std::chrono::steady_clock::now();
}

void Deadline::watch() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!done_) {
        if (std::chrono::steady_clock::now() - since_ > limit_) {
            std::fprintf(stderr, "%s took more than %lld s: the test program is stopped\n", step_.c_str(),
                         static_cast<long long>(limit_.count()));
            std::fflush(stderr);
            // _Exit runs no destructors or exit handlers, which might wait for the hung thread.
            std::_Exit(EXIT_FAILURE);
        }
        // The wait gives up the mutex, so start() can get in between checks.
        wake_.wait_for(lock, std::chrono::milliseconds(100));
    }
}

}  // namespace desktop_test
