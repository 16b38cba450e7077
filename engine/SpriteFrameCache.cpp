/*
 * Turns property-list atlases into named frames and hands them out by name, making placeholders
 * for names it lacks. Loading marks the atlas, reads its text, then walks the frame entries: each
 * is checked, built on the one shared texture and stored. The frame map owns one reference per
 * entry, so a reference count of 1 means that nobody else holds the frame. A second map remembers
 * which atlas a frame came from, so that removing the frame also clears that atlas's loaded mark
 * and lets it be read again.
 */
#include "engine/SpriteFrameCache.h"

#include <optional>
#include <sstream>

#include <pugixml.hpp>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"

namespace engine {

namespace {

// The numbers of a plist geometry string such as "{{1,2},{3,4}}" or "{5,6}";
// nothing unless it holds exactly `count` numbers.
std::optional<std::vector<float>> parseNumbers(const std::string& text, size_t count) {
    std::string spaced = text;
    for (char& c : spaced) {
        // Braces and commas only separate here, so "{{1,2},{3,4}}" becomes the four numbers 1 2 3
        // 4. How the braces nest is not checked.
        if (c == '{' || c == '}' || c == ',') c = ' ';
    }
    std::istringstream in(spaced);
    // The classic locale keeps '.' as the decimal point whatever locale the program has set.
    in.imbue(std::locale::classic());
    std::vector<float> numbers;
    float value = 0.0f;
    while (in >> value) numbers.push_back(value);
    // The loop stops at the end of the text or at the first thing that is no number. For "{5,6;7}"
    // it stops at the ';' with two numbers read, and only the end-of-text test refuses it.
    if (!in.eof() || numbers.size() != count) return std::nullopt;
    return numbers;
}

// The value element that follows each <key> of a plist <dict>.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* key) {
    // Keys and values are siblings in a plist dict, so the value is whatever node follows the key.
    // The first matching key wins. A null dict or an unknown key gives a null node, which tests
    // false and can itself be searched, so lookups chain without checks.
    for (pugi::xml_node node = dict.child("key"); node; node = node.next_sibling("key")) {
        if (std::string(node.text().get()) == key) return node.next_sibling();
    }
    return {};
}

pugi::xml_node firstValue(const pugi::xml_node& dict, std::initializer_list<const char*> keys) {
    // The order of the keys is their priority when a dict holds both styles.
    for (const char* key : keys) {
        if (pugi::xml_node value = dictValue(dict, key)) return value;
    }
    return {};
}

// The folder part of an asset name, with its trailing '/' ("" when none).
std::string folderOf(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

struct FrameFields {
    Rect rect;
    Vec2 offset;
    Size originalSize;
    bool rotated = false;
};

// One frame dict; nothing (with the reason) when a field is missing or malformed.
std::optional<FrameFields> readFrame(const pugi::xml_node& dict, std::string& problem) {
    FrameFields fields;
    const pugi::xml_node rect = firstValue(dict, {"frame", "textureRect"});
    const auto rectNumbers = rect ? parseNumbers(rect.text().get(), 4) : std::nullopt;
    // Only the rectangle is required. The offset, the source size and the rotation may be absent,
    // but an offset or source size that is present and malformed rejects the whole frame.
    if (!rectNumbers) {
        problem = rect ? "its rectangle is not \"{{x,y},{w,h}}\"" : "it has no frame rectangle";
        return std::nullopt;
    }
    const auto& r = *rectNumbers;
    fields.rect = Rect(r[0], r[1], r[2], r[3]);
    // Without a source size the frame counts as untrimmed: "{{0,0},{30,20}}" alone gives an
    // original size of 30 by 20.
    fields.originalSize = fields.rect.size;

    if (const pugi::xml_node offset = firstValue(dict, {"offset", "spriteOffset"})) {
        const auto numbers = parseNumbers(offset.text().get(), 2);
        if (!numbers) {
            problem = "its offset is not \"{x,y}\"";
            return std::nullopt;
        }
        fields.offset = Vec2((*numbers)[0], (*numbers)[1]);
    }
    if (const pugi::xml_node source = firstValue(dict, {"sourceSize", "spriteSourceSize"})) {
        const auto numbers = parseNumbers(source.text().get(), 2);
        if (!numbers) {
            problem = "its source size is not \"{w,h}\"";
            return std::nullopt;
        }
        fields.originalSize = Size((*numbers)[0], (*numbers)[1]);
    }
    if (const pugi::xml_node rotated = firstValue(dict, {"rotated", "textureRotated"})) {
        // A plist boolean is an empty element, <true/> or <false/>, so the answer is the element's
        // name and not its text.
        fields.rotated = std::string(rotated.name()) == "true";
    }
    return fields;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();  // never destroyed: sprites may outlive main()
    return *cache;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedAtlases_.count(plist) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (plist.empty()) {
        log("SpriteFrameCache: no atlas file name given");
        return false;
    }
    // A repeated call is answered from the marks without touching the file, and gives false again
    // for an atlas that was missing.
    if (isSpriteFramesWithFileLoaded(plist)) return missingAtlases_.count(plist) == 0;
    // Marked before the read, so that a missing file is not looked for at every call.
    loadedAtlases_.insert(plist);
    const std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(plist);
    if (!text) {
        missingAtlases_.insert(plist);
        log("SpriteFrameCache: atlas \"%s\" is missing; the frames asked for stand in as placeholders", plist.c_str());
        return false;
    }
    parseAtlas(plist, *text);
    // True means only that the file was read. A malformed atlas, or one that adds no frames, ends
    // here too.
    return true;
}

void SpriteFrameCache::parseAtlas(const std::string& plist, const std::string& text) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        // pugixml keeps what it read before the fault.
        log("SpriteFrameCache: atlas \"%s\" is malformed XML at byte %lld (%s); reading what precedes it",
            plist.c_str(), static_cast<long long>(parsed.offset), parsed.description());
    }
    const pugi::xml_node root = document.child("plist").child("dict");
    const pugi::xml_node frames = dictValue(root, "frames");
    // Leaves before the texture is asked for, so an atlas without frames adds no picture to the
    // texture cache.
    if (!frames || std::string(frames.name()) != "dict") {
        log("SpriteFrameCache: atlas \"%s\" has no \"frames\" dict; it adds no frames", plist.c_str());
        return;
    }

    std::string texturePath;
    if (const pugi::xml_node metadata = dictValue(root, "metadata")) {
        if (const pugi::xml_node file = firstValue(metadata, {"textureFileName", "realTextureFileName"})) {
            // The texture is named relative to the atlas: "ui/a.plist" with "a.png" gives
            // "ui/a.png".
            if (!std::string(file.text().get()).empty()) texturePath = folderOf(plist) + file.text().get();
        }
    }
    if (texturePath.empty()) {
        // The picture beside the atlas, of the same name.
        const size_t dot = plist.find_last_of('.');
        // The dot must lie past the first character of the file's own name. In "ui/a.plist" it is
        // at 4 and the folder part has 3 characters, so the extension is cut; in "a.b/c" the dot
        // belongs to the folder, and the result is "a.b/c.png".
        const bool hasExtension = dot != std::string::npos && dot > folderOf(plist).size();
        texturePath = (hasExtension ? plist.substr(0, dot) : plist) + ".png";
        log("SpriteFrameCache: atlas \"%s\" names no texture; using \"%s\"", plist.c_str(), texturePath.c_str());
    }
    // A missing picture gives a placeholder texture here, and the frames are still built on it
    // with their own rectangles and sizes.
    Texture2D* texture = TextureCache::getInstance().addImage(texturePath);

    size_t skipped = 0;
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().get();
        const pugi::xml_node dict = key.next_sibling();
        // The reason used when no dict follows the key; readFrame overwrites it with a closer one
        // when it fails.
        std::string problem = "its entry is no dict";
        std::optional<FrameFields> fields;
        if (dict && std::string(dict.name()) == "dict") fields = readFrame(dict, problem);
        if (name.empty() || !fields) {
            log("SpriteFrameCache: atlas \"%s\": frame \"%s\" is skipped: %s", plist.c_str(), name.c_str(),
                name.empty() ? "it has no name" : problem.c_str());
            ++skipped;
            continue;
        }
        // A frame someone already shows keeps its object.
        const SpriteFrame* existing = findSpriteFrame(name);
        // The first real frame of a name wins, within one atlas and between atlases, so loading an
        // atlas again only fills the gaps. A placeholder is replaced in the map, but whoever holds
        // it keeps the old object.
        if (existing != nullptr && !existing->isPlaceholder()) continue;
        SpriteFrame* frame =
            SpriteFrame::create(name, texture, fields->rect, fields->rotated, fields->offset, fields->originalSize);
        if (frame != nullptr) storeFrame(frame, plist);
    }
    if (skipped > 0) log("SpriteFrameCache: atlas \"%s\": %zu frames skipped", plist.c_str(), skipped);
}

void SpriteFrameCache::storeFrame(SpriteFrame* frame, const std::string& plist) {
    // Retained before the old entry is released: if both are the same object, the other order
    // could destroy it in between.
    frame->retain();
    auto it = frames_.find(frame->getName());
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(frame->getName(), frame);
    }
    frameAtlas_[frame->getName()] = plist;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr || name.empty()) return;
    // The same order as in storeFrame, for the same reason. The key here is the given name, which
    // may differ from the frame's own.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
    // A frame added by hand belongs to no atlas, so removing it later must not clear the mark of
    // the atlas that had this name before.
    frameAtlas_.erase(name);
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) {
    if (name.empty()) {
        log("SpriteFrameCache: no frame name given");
        return nullptr;
    }
    // Recorded before the lookup, so names that end as placeholders are listed too. The set tells
    // whether the name is new, and the vector keeps the order.
    if (requestedSet_.insert(name).second) requested_.push_back(name);
    if (SpriteFrame* frame = findSpriteFrame(name)) return frame;
    if (missingAtlases_.empty()) {
        log("SpriteFrameCache: no loaded atlas has the frame \"%s\"; a placeholder stands in", name.c_str());
    }
    SpriteFrame* placeholder = SpriteFrame::createPlaceholder(name);
    if (placeholder != nullptr) {
        placeholder->retain();
        // Stored without an atlas entry, since none supplied it. A later atlas that has the name
        // can take its place.
        frames_.emplace(name, placeholder);
    }
    return placeholder;
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> frames;
    // The map is emptied before the first release, so nothing that runs while a frame is destroyed
    // can find a released entry. The requested names are kept.
    frames.swap(frames_);
    frameAtlas_.clear();
    loadedAtlases_.clear();
    missingAtlases_.clear();
    for (auto& [name, frame] : frames) frame->release();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::vector<SpriteFrame*> unused;
    for (auto it = frames_.begin(); it != frames_.end();) {
        // The one reference is the map's own. Placeholders and frames added by hand go the same
        // way, only without an atlas mark to clear.
        if (it->second->getReferenceCount() == 1) {
            auto atlas = frameAtlas_.find(it->first);
            if (atlas != frameAtlas_.end()) {
                loadedAtlases_.erase(atlas->second);  // may be loaded again for the frames it lost
                frameAtlas_.erase(atlas);
            }
            unused.push_back(it->second);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
    // Released after the walk, so no frame is destroyed while the map is being iterated.
    for (SpriteFrame* frame : unused) frame->release();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = frames_.find(name);
    if (it == frames_.end()) return;
    SpriteFrame* frame = it->second;
    frames_.erase(it);
    auto atlas = frameAtlas_.find(name);
    if (atlas != frameAtlas_.end()) {
        loadedAtlases_.erase(atlas->second);
        frameAtlas_.erase(atlas);
    }
    // Released last, because the name passed in may be a reference to the frame's own name, which
    // would die with it.
    frame->release();
}

void SpriteFrameCache::clearRequestedFrameNames() {
    // Both go together: a name left in the set would never be listed again.
    requested_.clear();
    requestedSet_.clear();
}

}  // namespace engine
