#pragma once

#include <map>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

namespace engine {

class SpriteFrame;

// The named frames of the loaded atlases (property lists of the asset
// folder: a dict "frames" of name -> frame dict, and "metadata" with the
// "textureFileName"). Both key styles of the frame dict are read:
// frame/offset/rotated/sourceSize and textureRect/spriteOffset/
// textureRotated/spriteSourceSize.
//
// Missing pictures never stop the game:
// - an atlas file that is missing is still marked loaded;
// - a name no loaded atlas has resolves to a placeholder frame (the same
//   object each time it is asked, until it is removed). It is logged when no
//   missing atlas explains it, since then the name itself is likely wrong;
// - a malformed atlas logs a clear line and keeps the frames it could read.
// Every name asked of getSpriteFrameByName is recorded (once, in the order
// first asked), so tests can check the names the game uses.
class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();
    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Loads the atlas once; false when its file is missing or unreadable
    // (it is marked loaded all the same).
    bool addSpriteFramesWithFile(const std::string& plist);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    // Adds (or replaces) one frame under a name.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // Never null for a non-empty name (see above); null for "".
    SpriteFrame* getSpriteFrameByName(const std::string& name);
    // The frame if one is stored under the name; records nothing, makes no placeholder.
    SpriteFrame* findSpriteFrame(const std::string& name) const;

    // Every frame and every atlas mark.
    void removeSpriteFrames();
    // Only the frames nobody else holds. Atlases that lost frames this way
    // may be loaded again; frames still in use stay the same objects.
    void removeUnusedSpriteFrames();
    void removeSpriteFrameByName(const std::string& name);

    size_t getSpriteFrameCount() const { return frames_.size(); }
    const std::vector<std::string>& requestedFrameNames() const { return requested_; }
    void clearRequestedFrameNames();

  private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void parseAtlas(const std::string& plist, const std::string& text);
    void storeFrame(SpriteFrame* frame, const std::string& plist);

    std::map<std::string, SpriteFrame*> frames_;     // held
    std::map<std::string, std::string> frameAtlas_;  // frame name -> atlas it came from
    std::set<std::string> loadedAtlases_;
    std::set<std::string> missingAtlases_;
    std::vector<std::string> requested_;
    std::unordered_set<std::string> requestedSet_;
};

}  // namespace engine
