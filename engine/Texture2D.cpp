/*
 * Keeps one shared texture object per file name, holding a size and a path but no pixels. A
 * request is answered from the cache if it can be; otherwise the file's first 24 bytes give the
 * size, and failing that the nominal-size table or the default does. The cache owns one reference
 * to each texture, which is how it recognises those nobody else uses. The table is read when a
 * size is first needed, unless a caller has loaded another before.
 */
#include "engine/Texture2D.h"

#include <fstream>
#include <sstream>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace engine {

namespace {
constexpr char kNominalSizesFile[] = "nominal-sizes.txt";

// The most significant byte comes first, so 00 00 01 40 gives 320. The cast to unsigned char keeps
// bytes from 0x80 up from being sign-extended. The caller must have checked that four bytes follow
// the offset.
uint32_t readBigEndian32(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}
}  // namespace

Texture2D* Texture2D::create(const std::string& name, const Size& size, const std::string& path, bool placeholder) {
    auto* texture = new (std::nothrow) Texture2D();
    if (texture != nullptr) {
        texture->name_ = name;
        texture->contentSize_ = size;
        texture->path_ = path;
        texture->placeholder_ = placeholder;
    }
    return detail::finishCreate(texture, texture != nullptr);
}

std::optional<Size> readPngSize(const std::string& bytes) {
    // Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    // The length is tested first because the later tests and reads rely on it: the height is the
    // last field, bytes 20 to 23.
    if (bytes.size() < 24 || bytes.compare(0, 8, kSignature) != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return std::nullopt;
    }
    const uint32_t width = readBigEndian32(bytes, 16);
    const uint32_t height = readBigEndian32(bytes, 20);
    // PNG allows sizes from 1 to 2^31-1, so anything else means a damaged header.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return Size(static_cast<float>(width), static_cast<float>(height));
}

TextureCache& TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();  // never destroyed: sprites may outlive main()
    return *cache;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& filename) {
    if (filename.empty()) {
        log("TextureCache::addImage: no file name given");
        return nullptr;
    }
    // Placeholders are found here too, so a file that appears later is not noticed until the entry
    // is dropped.
    if (Texture2D* known = getTextureForKey(filename)) return known;

    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(filename);
    Texture2D* texture = nullptr;
    if (!path.empty()) {
        // The header is all we need.
        std::ifstream in(path, std::ios::binary);
        std::string header(24, '\0');
        in.read(header.data(), static_cast<std::streamsize>(header.size()));
        // Cut to what was really read. A short file, or one that did not open, then fails the
        // length test instead of being judged by the zero padding.
        header.resize(static_cast<size_t>(in.gcount()));
        if (std::optional<Size> size = readPngSize(header)) {
            texture = Texture2D::create(filename, *size, path, false);
        } else {
            // A file the player put there and sees drawn as a box: told
            // without --verbose, like a picture the window cannot decode.
            platformLog(LogLevel::Warn, "engine",
                        "TextureCache: \"%s\" is no PNG picture the engine can read; a placeholder stands in",
                        filename.c_str());
        }
    }
    // Reached when no path was found and when the header was refused. A picture the table does not
    // list becomes 64 by 64.
    if (texture == nullptr) {
        const Size size = nominalSize(filename).value_or(kPlaceholderSize);
        texture = Texture2D::create(filename, size, "", true);
    }
    if (texture == nullptr) return nullptr;
    // This is the cache's own reference, given back when the entry is removed.
    texture->retain();
    // The key is the name as it was asked, not the full path, so two spellings of one file give
    // two textures.
    textures_[filename] = texture;
    return texture;
}

Texture2D* TextureCache::getTextureForKey(const std::string& filename) const {
    auto it = textures_.find(filename);
    return it == textures_.end() ? nullptr : it->second;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // Only the cache's reference is left, so the release ends the texture.
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    // Emptied first, so that no released texture can be looked up while the others are being let
    // go.
    textures.swap(textures_);
    for (auto& [name, texture] : textures) texture->release();
}

std::optional<Size> TextureCache::nominalSize(const std::string& filename) {
    ensureNominalSizes();
    auto it = nominalSizes_.find(filename);
    if (it == nominalSizes_.end()) return std::nullopt;
    return it->second;
}

void TextureCache::ensureNominalSizes() {
    if (nominalSizesLoaded_) return;
    // Set before the attempt, so a table that can't be read is tried and logged once and not at
    // every lookup.
    nominalSizesLoaded_ = true;
    const std::string path = std::string(VANTOREL_ENGINE_ASSETS) + "/" + kNominalSizesFile;
    if (!loadNominalSizes(path)) log("TextureCache: the nominal-size table \"%s\" can't be read", path.c_str());
}

bool TextureCache::loadNominalSizes(const std::string& path) {
    // Also set here, so that the engine's own table does not later replace one loaded by a caller.
    nominalSizesLoaded_ = true;
    // Cleared before the file is opened: a failed load leaves an empty table, not the old one.
    nominalSizes_.clear();
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        const size_t comment = line.find('#');
        if (comment != std::string::npos) line.erase(comment);
        std::istringstream fields(line);
        std::string name;
        if (!(fields >> name)) continue;  // blank or comment only
        float width = 0.0f;
        float height = 0.0f;
        std::string extra;
        // "a.png 32 48" passes; "a.png 32", "a.png 32 48 x" and "a.png 0 48" do not. Fields are
        // split at blanks, so a name containing a space can't be listed.
        if (!(fields >> width >> height) || (fields >> extra) || !(width > 0.0f) || !(height > 0.0f)) {
            log("%s:%d: expected \"name width height\" with two positive numbers; the line is skipped", path.c_str(),
                lineNumber);
            continue;
        }
        // When a name is listed twice, the later line wins.
        nominalSizes_[name] = Size(width, height);
    }
    return true;
}

void TextureCache::resetNominalSizes() {
    // Textures already made keep the size they were given.
    nominalSizes_.clear();
    nominalSizesLoaded_ = false;
}

}  // namespace engine
