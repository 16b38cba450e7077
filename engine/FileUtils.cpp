/*
 * Settles where the game may write and where its assets lie, and turns asset names into paths
 * checked to exist on disk. Both folders are worked out on first use, from a setter's value or the
 * environment, and kept in the one shared instance with a trailing slash, so that a file name can
 * be appended directly. Reading an asset goes through the same lookup as asking for its path, so
 * the same names are refused in both.
 */
#include "engine/FileUtils.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty directory stays empty: a slash added to it would name the root of the file system.
std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory;
}

// The writable folder is kept absolute: callers build file paths from it and
// ask isFileExist about them, which reads a relative path as an asset's.
std::string writableFolder(const std::string& directory) {
    std::error_code error;
    const fs::path absolute = fs::absolute(directory, error);
    return withSlash(error ? directory : absolute.string());
}

std::string defaultWritablePath() {
    // An empty variable counts as unset, here and below. The caller makes the result absolute and
    // adds the slash.
    if (const char* dir = std::getenv("VANTOREL_DATA_DIR"); dir && *dir) return dir;
    // A relative XDG_DATA_HOME is not valid and is ignored, as the XDG rules say.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/vantorel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/vantorel";
    return "vantorel-data";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    static FileUtils instance;
    return instance;
}

std::string FileUtils::getWritablePath() {
    if (writablePath_.empty()) writablePath_ = writableFolder(defaultWritablePath());
    std::error_code error;
    fs::create_directories(writablePath_, error);
    // A failure is only logged; the path is returned all the same.
    if (error)
        log("FileUtils: cannot create the writable directory %s: %s", writablePath_.c_str(), error.message().c_str());
    return writablePath_;
}

void FileUtils::setWritablePath(const std::string& directory) {
    // An empty directory clears the stored path, so the next getWritablePath reads the environment
    // again.
    writablePath_ = directory.empty() ? std::string() : writableFolder(directory);
}

std::string FileUtils::assetRoot() {
    if (assetRoot_.empty()) {
        const char* dir = std::getenv("VANTOREL_ASSETS");
        assetRoot_ = withSlash(dir && *dir ? dir : "assets");
    }
    return assetRoot_;
}

void FileUtils::setAssetRoot(const std::string& directory) {
    assetRoot_ = withSlash(directory);
}

bool FileUtils::insideAssets(const std::string& path) {
    std::error_code error;
    const fs::path root = fs::absolute(assetRoot(), error).lexically_normal();
    const fs::path file = fs::path(path).lexically_normal();
    // Compares whole path parts: with the root /data/assets/, the file /data/assets/a.png is
    // inside, while /data/assets2/a.png already differs at the part "assets" and is not. The last
    // test leaves out the root folder itself, which has no part after it.
    const auto [rootEnd, fileAt] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // A root with a trailing slash ends in an empty part.
    return (rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty())) && fileAt != file.end();
}

std::string FileUtils::fullPathForFilename(const std::string& filename) {
    if (filename.empty()) return {};
    // Looks at parts, not at the text, so "a..b.png" passes and "x/../y.png" is refused.
    for (const fs::path& part : fs::path(filename)) {
        if (part == "..") {
            log("FileUtils: \"%s\" steps out of the asset folder: not looked up", filename.c_str());
            return {};
        }
    }
    const bool absolute = fs::path(filename).is_absolute();
    if (absolute && !insideAssets(filename)) {
        log("FileUtils: \"%s\" is not in the asset folder: not looked up", filename.c_str());
        return {};
    }
    const std::string path = absolute ? filename : assetRoot() + filename;
    if (lookupObserver_) lookupObserver_(path);
    std::error_code error;
    return fs::is_regular_file(path, error) ? path : std::string();
}

bool FileUtils::isFileExist(const std::string& filename) {
    std::error_code error;
    // An absolute path goes straight to the disk, past the asset folder check and the observer.
    if (fs::path(filename).is_absolute()) return fs::is_regular_file(filename, error);
    return !fullPathForFilename(filename).empty();
}

std::optional<std::string> FileUtils::getStringFromFile(const std::string& filename) {
    const std::string path = fullPathForFilename(filename);
    if (path.empty()) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file gives an empty string, not nullopt.
    return text.str();
}

void FileUtils::setLookupObserver(std::function<void(const std::string& path)> observer) {
    lookupObserver_ = std::move(observer);
}

}  // namespace engine
