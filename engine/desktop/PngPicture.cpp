#include "engine/desktop/PngPicture.h"

#include <spng.h>

#include <memory>

namespace engine {
namespace {

// DEFLATE packs at most about 1032 bytes into one, and the stored rows of a
// picture take at least a 32nd of their RGBA8 size (one bit a pixel): a
// header asking for more than that of its file lies, and is refused before
// its pixels take any memory.
constexpr std::size_t kMostInflation = 1100;
constexpr std::size_t kMostWidening = 32;

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

}  // namespace

bool decodePng(const std::string& bytes, PngPixels& pixels, std::string& error) {
    const auto fail = [&error](const std::string& reason) {
        error = reason;
        return false;
    };
    const auto failed = [&fail](int code) { return fail(spng_strerror(code)); };
    const std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
    if (!context) return fail("out of memory");
    spng_ctx* png = context.get();
    // A damaged chunk of any kind is a damaged file, not one to draw anyway.
    if (int code = spng_set_crc_action(png, SPNG_CRC_ERROR, SPNG_CRC_ERROR)) return failed(code);
    if (int code = spng_set_image_limits(png, kLargestPictureSide, kLargestPictureSide)) return failed(code);
    if (int code = spng_set_png_buffer(png, bytes.data(), bytes.size())) return failed(code);

    spng_ihdr header{};
    if (int code = spng_get_ihdr(png, &header)) return failed(code);
    std::size_t size = 0;
    if (int code = spng_decoded_image_size(png, SPNG_FMT_RGBA8, &size)) return failed(code);
    if (size / kMostWidening > bytes.size() * kMostInflation)
        return fail("its header claims more pixels than the file could hold");

    std::vector<std::uint8_t> rgba(size);
    if (int code = spng_decode_image(png, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS))
        return failed(code);
    // The chunks after the pixels, up to the end chunk: a file cut after its
    // pixel data is cut short all the same. The end chunk's own checksum is
    // not read by the decoder; the chunk never varies, so it is looked for whole.
    if (int code = spng_decode_chunks(png)) return failed(code);
    static const std::string kEndChunk("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    if (bytes.rfind(kEndChunk) == std::string::npos) return fail("its end chunk is cut short or damaged");
    pixels.width = static_cast<int>(header.width);
    pixels.height = static_cast<int>(header.height);
    pixels.rgba = std::move(rgba);
    return true;
}

}  // namespace engine
