/*
 * Tests names character by character against a small ASCII set, and puts a fixed placeholder
 * picture in place of a refused one after logging the refused text. StoredPicture runs the test
 * itself; MissingOutfitSprite tests nothing, so its caller must already have refused the piece.
 */
#include "common/PlainName.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {
constexpr std::string_view kPictureSuffix = ".png";
}

bool IsPlainName(std::string_view name) {
    // The empty check comes first because all_of is true for an empty range.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

bool IsPlainPictureName(std::string_view name) {
    // The suffix test runs first, so the length subtraction cannot wrap below zero. ".png" alone
    // leaves an empty stem and is refused, as is "a.b.png", whose stem "a.b" holds a dot.
    return name.ends_with(kPictureSuffix) && IsPlainName(name.substr(0, name.size() - kPictureSuffix.size()));
}

std::string StoredPicture(const std::string& name, const char* screen) {
    if (IsPlainPictureName(name)) return name;
    engine::platformLog(engine::LogLevel::Warn, screen,
                        "picture name \"%s\" is not a plain picture name: drawn as missing", name.c_str());
    return kMissingPicture;
}

engine::Sprite* MissingOutfitSprite(const std::string& piece, const char* screen) {
    engine::platformLog(engine::LogLevel::Warn, screen, "outfit name \"%s\" is not a plain name: drawn as missing",
                        piece.c_str());
    return engine::Sprite::create(kMissingOutfit);
}
