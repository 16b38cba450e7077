#include "engine/Recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <typeindex>
#include <unordered_map>

#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/ProgressTimer.h"
#include "engine/SceneDump.h"
#include "engine/Sprite.h"
#include "engine/TypewriterLabel.h"

namespace engine {

namespace {

// Tenths of a unit, hundredths of a scale: what a line shows.
int tenths(float value) {
    return static_cast<int>(std::lround(static_cast<double>(value) * 10.0));
}
int hundredths(float value) {
    return static_cast<int>(std::lround(static_cast<double>(value) * 100.0));
}

// A rounded number as text, trailing zeros dropped: 125 tenths -> "12.5".
std::string decimal(int value, int places) {
    const int unit = places == 1 ? 10 : 100;
    const bool negative = value < 0;
    const int whole = std::abs(value) / unit;
    int part = std::abs(value) % unit;
    std::string text = (negative ? "-" : "") + std::to_string(whole);
    if (part == 0) return text;
    char digits[4];
    std::snprintf(digits, sizeof digits, places == 1 ? "%01d" : "%02d", part);
    std::string fraction = digits;
    while (fraction.back() == '0') fraction.pop_back();
    return text + "." + fraction;
}

std::string pair(int a, int b, int places) {
    return "(" + decimal(a, places) + "," + decimal(b, places) + ")";
}

const std::string& className(const Node* node) {
    static std::unordered_map<std::type_index, std::string> names;
    const std::type_index type(typeid(*node));
    auto found = names.find(type);
    if (found == names.end()) found = names.emplace(type, classNameOf(node)).first;
    return found->second;
}

// A button's pictures and a typewriter label's letters are part of it.
bool isPartOfParent(const Node* child, const Node* parent) {
    if (dynamic_cast<const TypewriterLabel::Letter*>(child) != nullptr) return true;
    auto* item = dynamic_cast<const MenuItemSprite*>(parent);
    return item != nullptr &&
           (child == item->getNormalImage() || child == item->getSelectedImage() || child == item->getDisabledImage());
}

// A text as one line of the recording: a line break, a backslash and a quote
// are escaped, so that a label of two lines stays one line that compares.
std::string quotedText(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\\' || c == '"') {
            out += '\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// The text that names a label in a path: its first letters.
std::string textIdentity(const std::string& text) {
    constexpr size_t kWords = 20;  // letters, in bytes
    std::string words = text;
    if (words.size() > kWords) {
        size_t cut = kWords;
        while (cut > 0 && (static_cast<unsigned char>(words[cut]) & 0xC0) == 0x80) --cut;  // not inside a letter
        words = words.substr(0, cut) + "..";
    }
    // A path has no space in it: a line's words stay its words.
    std::replace(words.begin(), words.end(), ' ', '_');
    return words;
}

// The step of a path, before its number among equals: the class, then
// 'name' where the node has one, #tag when set, and for a node without a
// name what it shows when it is first seen: (picture) for a sprite or a
// button, "text" for a label.
std::string stepOf(const Node* node) {
    std::string step = className(node);
    if (!node->getName().empty()) step += "'" + node->getName() + "'";
    if (node->getTag() != Node::INVALID_TAG) step += "#" + std::to_string(node->getTag());
    if (!node->getName().empty()) return step;
    if (auto* label = dynamic_cast<const Label*>(node)) {
        if (!label->getString().empty()) step += quotedText(textIdentity(label->getString()));
        return step;
    }
    const std::string picture = pictureOf(node);
    if (!picture.empty()) step += "(" + picture + ")";
    return step;
}

}  // namespace

// The fields that move in animations: pos, scale, rot, opacity, percent,
// shows, and z (a fighter's drawing order follows its height). A node that keeps changing the same of them in the same
// direction from frame to frame gives one line for the whole stretch.
enum Motion : unsigned { kPos = 1, kScale = 2, kRotation = 4, kOpacity = 8, kPercent = 16, kShows = 32, kZ = 64 };
constexpr int kMotionValues = 12;
// Frames a stretch may pause without ending.
constexpr long kStretchPause = 3;

// A stretch of frames in which a node moved, not told yet.
struct Stretch {
    long first = -1;  // -1: none
    long last = 0;
    unsigned fields = 0;
    int from[kMotionValues] = {};
    int to[kMotionValues] = {};
    int direction[kMotionValues] = {};
};

// What one node showed at the end of the last frame.
struct NodeShot {
    unsigned long serial = 0;
    const Node* parent = nullptr;
    unsigned long after = 0;  // the serial of the sibling drawn just before, 0 for the first
    std::string afterStep;
    std::string picture;
    std::string text;
    std::string font;  // a label's bitmap font file
    bool hasText = false;
    bool sized = false;
    int anchorX = 0, anchorY = 0;
    // x, y, scale x, scale y, rotation, opacity, percent, the part shown (x, y, width, height), z
    int motion[kMotionValues] = {0, 0, 100, 100, 0, 255, 0, 0, 0, 0, 0, 0};
    Color3B colour = Color3B::WHITE;
    bool visible = true;
    int enabled = -1;  // -1 for a node that is not a button or a menu
    bool bar = false;
    std::string path;
    std::string stepKey;  // the last step of its path, kept while its parent is,
    int stepNumber = 0;   // and its number among the siblings of that step
    long walked = 0;      // its place in the walk of the frame it was last seen in
    long frame = 0;
    Stretch stretch;
};

struct Recorder::Shots {
    std::unordered_map<const Node*, NodeShot> byNode;
    long walk = 0;
};

namespace {

// A node's step with its number among equals: none for the first, [k] for
// the others.
std::string numbered(const std::string& key, int number) {
    return number == 0 ? key : key + "[" + std::to_string(number) + "]";
}

// The children of a node in drawing order, with their steps (a button's
// pictures and a typewriter label's letters are left out). A child seen
// under the same parent before keeps its step; a new one gets its step with
// the lowest number no sibling of that step holds, so that a new sibling
// renames none of the others.
struct NumberedChildren {
    std::vector<const Node*> nodes;
    std::vector<std::string> keys;
    std::vector<int> numbers;
};
NumberedChildren numberedChildren(const Node* parent, const std::unordered_map<const Node*, NodeShot>& known) {
    NumberedChildren out;
    std::unordered_map<std::string, std::set<int>> taken;
    std::vector<size_t> fresh;
    for (const Node* child : parent->getChildren()) {
        if (isPartOfParent(child, parent)) continue;
        const auto found = known.find(child);
        const bool seen = found != known.end() && found->second.serial == child->getSerial() &&
                          found->second.parent == parent && !found->second.stepKey.empty();
        out.nodes.push_back(child);
        out.keys.push_back(seen ? found->second.stepKey : stepOf(child));
        out.numbers.push_back(seen ? found->second.stepNumber : -1);
        if (seen)
            taken[out.keys.back()].insert(out.numbers.back());
        else
            fresh.push_back(out.nodes.size() - 1);
    }
    for (const size_t i : fresh) {
        std::set<int>& numbers = taken[out.keys[i]];
        int number = 0;
        while (numbers.count(number) != 0) ++number;
        numbers.insert(number);
        out.numbers[i] = number;
    }
    return out;
}

}  // namespace

namespace {

// Which of a motion field's values are where.
struct MotionField {
    Motion field;
    const char* name;
    int first;
    int count;
    int places;
};
constexpr MotionField kMotionFields[] = {
    {kPos, "pos", 0, 2, 1},
    {kScale, "scale", 2, 2, 2},
    {kRotation, "rot", 4, 1, 1},
    {kOpacity, "opacity", 5, 1, 0},
    {kPercent, "percent", 6, 1, 1},
    {kShows, "shows", 7, 4, 1},
    {kZ, "z", 11, 1, 0},
};

NodeShot shoot(const Node* node, const Node* previous) {
    NodeShot shot;
    shot.serial = node->getSerial();
    shot.parent = node->getParent();
    shot.after = previous != nullptr ? previous->getSerial() : 0;
    shot.picture = pictureOf(node);
    if (auto* label = dynamic_cast<const Label*>(node)) {
        shot.hasText = true;
        shot.text = label->getDisplayedString();
        shot.font = label->getBMFontFilePath();
    }
    shot.sized = node->getContentSize().width > 0.0f || node->getContentSize().height > 0.0f;
    shot.anchorX = hundredths(node->getAnchorPoint().x);
    shot.anchorY = hundredths(node->getAnchorPoint().y);
    int* m = shot.motion;
    m[0] = tenths(node->getPositionX());
    m[1] = tenths(node->getPositionY());
    m[2] = hundredths(node->getScaleX());
    m[3] = hundredths(node->getScaleY());
    m[4] = tenths(node->getRotation());
    m[5] = node->getOpacity();
    shot.colour = node->getColor();
    shot.visible = node->isVisible();
    m[11] = node->getLocalZOrder();
    if (auto* item = dynamic_cast<const MenuItem*>(node)) shot.enabled = item->isEnabled() ? 1 : 0;
    if (auto* menu = dynamic_cast<const Menu*>(node)) shot.enabled = menu->isEnabled() ? 1 : 0;
    if (auto* bar = dynamic_cast<const ProgressTimer*>(node)) {
        shot.bar = true;
        m[6] = tenths(bar->getPercentage());
        const Rect shows = bar->getVisibleRect();
        m[7] = tenths(shows.origin.x);
        m[8] = tenths(shows.origin.y);
        m[9] = tenths(shows.size.width);
        m[10] = tenths(shows.size.height);
    }
    return shot;
}

// Keeps the look `before` showed: everything but the node's place in the
// tree, its own visibility and whether it can be pressed.
void keepLook(NodeShot& now, const NodeShot& before) {
    now.picture = before.picture;
    now.text = before.text;
    now.font = before.font;
    now.anchorX = before.anchorX;
    now.anchorY = before.anchorY;
    std::copy(std::begin(before.motion), std::end(before.motion), std::begin(now.motion));
    now.colour = before.colour;
}

std::string colourText(const Color3B& c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

std::string motionValue(const MotionField& f, const int* values) {
    const int* v = values + f.first;
    if (f.places == 0) return std::to_string(v[0]);
    if (f.count == 1) return decimal(v[0], f.places);
    if (f.count == 2) return pair(v[0], v[1], f.places);
    return pair(v[0], v[1], f.places) + "+" + pair(v[2], v[3], f.places);
}

// The motion fields a node changed from `before` to `now`.
unsigned movedFields(const NodeShot& now, const NodeShot& before) {
    unsigned moved = 0;
    for (const MotionField& f : kMotionFields) {
        if (!std::equal(now.motion + f.first, now.motion + f.first + f.count, before.motion + f.first))
            moved |= f.field;
    }
    return moved;
}

// The motion fields of a new node worth telling (those off their plain value).
unsigned shownFields(const NodeShot& now) {
    unsigned shown = kPos;
    if (now.motion[2] != 100 || now.motion[3] != 100) shown |= kScale;
    if (now.motion[4] != 0) shown |= kRotation;
    if (now.motion[5] != 255) shown |= kOpacity;
    if (now.bar) shown |= kPercent | kShows;
    if (now.motion[11] != 0) shown |= kZ;
    return shown;
}

std::string motionText(unsigned fields, const int* from, const int* to) {
    std::string out;
    for (const MotionField& f : kMotionFields) {
        if (!(fields & f.field)) continue;
        out += std::string(" ") + f.name + "=";
        if (from != nullptr) out += motionValue(f, from) + "..";
        out += motionValue(f, to);
    }
    return out;
}

// The fields other than motion that differ from `before`; for a new node
// (no `before`) those off their plain value.
std::string steadyFields(const NodeShot& now, const NodeShot* before) {
    std::string out;
    const auto add = [&out](const std::string& field) { out += " " + field; };
    const bool all = before == nullptr;
    if (all ? !now.picture.empty() : now.picture != before->picture) add("pic=" + now.picture);
    if (all ? now.hasText : now.text != before->text) add("text=" + quotedText(now.text));
    if (all ? now.hasText : now.font != before->font) add("font=" + now.font);
    if (all ? now.sized : now.anchorX != before->anchorX || now.anchorY != before->anchorY)
        add("anchor=" + pair(now.anchorX, now.anchorY, 2));
    if (all ? !(now.colour == Color3B::WHITE) : !(now.colour == before->colour))
        add("colour=" + colourText(now.colour));
    if (all ? !now.visible : now.visible != before->visible) add(now.visible ? "visible=1" : "visible=0");
    if (all ? now.after != 0 : now.after != before->after) add("after=" + (now.after ? now.afterStep : "^"));
    if (now.enabled >= 0 && (all || now.enabled != before->enabled)) add("enabled=" + std::to_string(now.enabled));
    return out;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

// Whether moving to `now` carries the stretch on: each value going the way
// it went, soon enough after the last frame of it.
bool carriesOn(const Stretch& stretch, const int* now, long frame) {
    if (stretch.first < 0 || frame - stretch.last > kStretchPause + 1) return false;
    for (int i = 0; i < kMotionValues; ++i) {
        const int step = sign(now[i] - stretch.to[i]);
        if (step != 0 && stretch.direction[i] != 0 && step != stretch.direction[i]) return false;
    }
    return true;
}

}  // namespace

Recorder::Recorder() : shots_(std::make_unique<Shots>()) {}
Recorder::~Recorder() = default;

void Recorder::start() {
    delete active_;
    active_ = new Recorder();
}

std::vector<std::string> Recorder::stop() {
    std::vector<std::string> lines;
    if (active_ == nullptr) return lines;
    Recorder& recorder = *active_;
    std::vector<NodeShot*> moving;
    for (auto& [node, shot] : recorder.shots_->byNode) moving.push_back(&shot);
    std::sort(moving.begin(), moving.end(), [](const NodeShot* a, const NodeShot* b) { return a->walked < b->walked; });
    for (NodeShot* shot : moving) recorder.endStretch(*shot);
    // Stretches are told when they end, so the lines are put back in the
    // order of the frames they start in.
    std::stable_sort(recorder.lines_.begin(), recorder.lines_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [frame, text] : recorder.lines_)
        lines.push_back(std::to_string(frame) + (text.starts_with("..") ? "" : " ") + text);
    delete active_;
    active_ = nullptr;
    return lines;
}

void Recorder::note(const std::string& what) {
    lines_.emplace_back(frame_ + 1, what);
}

void Recorder::endStretch(NodeShot& shot) {
    const Stretch& stretch = shot.stretch;
    if (stretch.first < 0) return;
    if (stretch.first == stretch.last)
        lines_.emplace_back(stretch.first, shot.path + motionText(stretch.fields, nullptr, stretch.to));
    else
        lines_.emplace_back(stretch.first, ".." + std::to_string(stretch.last) + " " + shot.path +
                                               motionText(stretch.fields, stretch.from, stretch.to));
    shot.stretch.first = -1;
}

void Recorder::frameEnded(const Node* scene) {
    ++frame_;
    Shots& shots = *shots_;
    const auto visit = [&](const auto& self, const Node* node, const Node* previous, bool hiddenAbove,
                           const std::string& key, int number, const std::string& path,
                           const std::string& previousStep) -> void {
        NodeShot now = shoot(node, previous);
        now.stepKey = key;
        now.stepNumber = number;
        const bool drawn = !hiddenAbove && now.visible;
        now.walked = shots.walk++;
        now.frame = frame_;
        auto found = shots.byNode.find(node);
        if (found != shots.byNode.end() && found->second.serial != now.serial) {
            // A freed node's address, taken by a new one: the old one left.
            endStretch(found->second);
            lines_.emplace_back(frame_, found->second.path + " -");
            shots.byNode.erase(found);
            found = shots.byNode.end();
        }
        if (now.after != 0) now.afterStep = previousStep;
        if (found == shots.byNode.end()) {
            now.path = path;
            const std::string steady = steadyFields(now, nullptr);
            // The picture and text first, then where it stands, then the rest.
            const size_t look = steady.find(" anchor=");
            const std::string motion = motionText(shownFields(now), nullptr, now.motion);
            lines_.emplace_back(
                frame_, now.path + " +" +
                            (look == std::string::npos ? steady + motion
                                                       : steady.substr(0, look) + motion + steady.substr(look)));
            shots.byNode.emplace(node, std::move(now));
        } else {
            NodeShot& before = found->second;
            // What is not drawn moves unseen: the line that shows it again
            // tells where it went.
            if (!drawn) keepLook(now, before);
            std::string steady = steadyFields(now, &before);
            if (now.parent != before.parent) steady = " from=" + before.path + steady;
            const unsigned moved = movedFields(now, before);
            now.stretch = before.stretch;
            now.path = std::move(before.path);
            if (!steady.empty() || moved != 0) {
                if (path != now.path || !steady.empty()) endStretch(now);
                now.path = path;
            }
            if (!steady.empty()) {
                lines_.emplace_back(frame_, now.path + steady + motionText(moved, nullptr, now.motion));
            } else if (moved != 0) {
                Stretch& stretch = now.stretch;
                if (carriesOn(stretch, now.motion, frame_)) {
                    stretch.fields |= moved;
                    for (int i = 0; i < kMotionValues; ++i) {
                        const int step = sign(now.motion[i] - stretch.to[i]);
                        if (step != 0) stretch.direction[i] = step;
                        stretch.to[i] = now.motion[i];
                    }
                    stretch.last = frame_;
                } else {
                    endStretch(now);
                    stretch.first = stretch.last = frame_;
                    stretch.fields = moved;
                    for (int i = 0; i < kMotionValues; ++i) {
                        stretch.from[i] = stretch.to[i] = now.motion[i];
                        stretch.direction[i] = sign(now.motion[i] - before.motion[i]);
                    }
                }
            }
            before = std::move(now);
        }
        const NumberedChildren children = numberedChildren(node, shots.byNode);
        std::string previousChild;
        for (size_t i = 0; i < children.nodes.size(); ++i) {
            std::string step = numbered(children.keys[i], children.numbers[i]);
            self(self, children.nodes[i], i > 0 ? children.nodes[i - 1] : nullptr, !drawn, children.keys[i],
                 children.numbers[i], path + "/" + step, previousChild);
            previousChild = std::move(step);
        }
    };
    if (scene != nullptr) visit(visit, scene, nullptr, false, stepOf(scene), 0, stepOf(scene), std::string());

    // What was not seen this frame has left; a subtree is told by its top.
    std::vector<NodeShot*> gone;
    for (auto& [node, shot] : shots.byNode)
        if (shot.frame != frame_) gone.push_back(&shot);
    std::sort(gone.begin(), gone.end(), [](const NodeShot* a, const NodeShot* b) { return a->walked < b->walked; });
    for (NodeShot* shot : gone) {
        endStretch(*shot);
        const auto parent = shots.byNode.find(shot->parent);
        if (parent == shots.byNode.end() || parent->second.frame == frame_)
            lines_.emplace_back(frame_, shot->path + " -");
    }
    std::erase_if(shots.byNode, [this](const auto& entry) { return entry.second.frame != frame_; });
}

}  // namespace engine
