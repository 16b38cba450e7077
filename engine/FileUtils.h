#pragma once

#include <optional>
#include <string>

namespace engine {

// The writable directory (where "db.db" and "settings.db" live) and the asset
// folder (pictures, atlases, fonts, sounds; not part of the project).
//
// Writable directory: setWritablePath(), else env VANTOREL_DATA_DIR, else
// $XDG_DATA_HOME/vantorel, else ~/.local/share/vantorel.
// Asset folder: setAssetRoot(), else env VANTOREL_ASSETS, else "assets".
class FileUtils {
  public:
    static FileUtils& getInstance();

    // Always ends with '/'; each call creates the directory when it is missing.
    std::string getWritablePath();
    void setWritablePath(const std::string& directory);

    std::string assetRoot();
    void setAssetRoot(const std::string& directory);

    // The full path of an asset, or "" when the asset folder lacks it or a
    // relative name steps out of it (".."). An absolute path that exists is
    // returned as it is.
    std::string fullPathForFilename(const std::string& filename);

    // True for an existing file, given as an absolute path or an asset name.
    bool isFileExist(const std::string& filename);

    // The whole file (absolute path or asset name), or nothing when it can't be read.
    std::optional<std::string> getStringFromFile(const std::string& filename);

  private:
    FileUtils() = default;
    std::string writablePath_;
    std::string assetRoot_;
};

}  // namespace engine
