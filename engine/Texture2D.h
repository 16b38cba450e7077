#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

// A picture, known by its file name. The engine reads only its size (from
// the file's header); drawing is the view's business. A picture whose file
// is missing or unreadable is a placeholder of its nominal size.
class Texture2D : public Ref {
  public:
    static Texture2D* create(const std::string& name, const Size& size, const std::string& path, bool placeholder);

    // The file name it was asked for.
    const std::string& getName() const { return name_; }
    // The file's full path; "" for a placeholder.
    const std::string& getPath() const { return path_; }
    const Size& getContentSize() const { return contentSize_; }
    int getPixelsWide() const { return static_cast<int>(contentSize_.width); }
    int getPixelsHigh() const { return static_cast<int>(contentSize_.height); }
    bool isPlaceholder() const { return placeholder_; }

  protected:
    Texture2D() = default;

  private:
    std::string name_;
    std::string path_;
    Size contentSize_;
    bool placeholder_ = false;
};

// The width and height in a PNG file's header, or nothing when the bytes are
// no PNG.
std::optional<Size> readPngSize(const std::string& bytes);

// The pictures by file name.
//
// addImage never fails for a non-empty name: a file of the asset folder
// gives its real size; a missing file (or one that is no PNG) gives a
// placeholder of the size listed in the engine's nominal-size table
// ("nominal-sizes.txt" of the engine assets), else kPlaceholderSize.
class TextureCache {
  public:
    static constexpr Size kPlaceholderSize{64.0f, 64.0f};

    static TextureCache& getInstance();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Null only for an empty name.
    Texture2D* addImage(const std::string& filename);
    Texture2D* getTextureForKey(const std::string& filename) const;
    // Drops the pictures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }

    // The nominal size of a picture, if the table lists it.
    std::optional<Size> nominalSize(const std::string& filename);
    // Replaces the table by the one in the file ("name width height" per
    // line, '#' starts a comment). A malformed line is logged with its
    // number and skipped. False when the file can't be read.
    bool loadNominalSizes(const std::string& path);
    // Back to the engine's own table (read again on next use).
    void resetNominalSizes();

  private:
    TextureCache() = default;
    ~TextureCache();
    void ensureNominalSizes();

    std::map<std::string, Texture2D*> textures_;
    std::map<std::string, Size> nominalSizes_;
    bool nominalSizesLoaded_ = false;
};

}  // namespace engine
