#pragma once

#include <functional>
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

    // The full path of an asset, or "" when the asset folder lacks it. Names
    // are built from stored data, so the lookup never leaves the asset
    // folder: a name with a ".." step, and an absolute path that is not in
    // the asset folder (one this lookup gave, as the desktop view passes
    // back), are refused with a log line.
    std::string fullPathForFilename(const std::string& filename);

    // True for an existing asset, or for an existing file at an absolute
    // path: the program's own files (the writable folder's), never a stored
    // name. It only looks; nothing is opened.
    bool isFileExist(const std::string& filename);

    // The whole asset, or nothing when it can't be read (the asset lookup's rules).
    std::optional<std::string> getStringFromFile(const std::string& filename);

    // Hears every path the asset lookup looks at on disk, before it looks
    // (tests check that none lies outside the asset folder); null for none.
    void setLookupObserver(std::function<void(const std::string& path)> observer);

  private:
    FileUtils() = default;
    bool insideAssets(const std::string& path);
    std::string writablePath_;
    std::string assetRoot_;
    std::function<void(const std::string&)> lookupObserver_;
};

}  // namespace engine
