// Stand-in until the action system, textures and sprite frames land; replaced by the real header.
#pragma once
#include <string>
#include <map>
#include "engine/SpriteFrame.h"
namespace engine { class SpriteFrameCache { public: static SpriteFrameCache& getInstance() { static SpriteFrameCache c; return c; } SpriteFrame* getSpriteFrameByName(const std::string& n) { auto*& f = m[n]; if (!f) { f = new SpriteFrame(); f->name = n; } return f; } void removeSpriteFrames() {} void removeUnusedSpriteFrames() {} std::map<std::string, SpriteFrame*> m; }; }
