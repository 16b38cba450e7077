// Stand-in until the action system, textures and sprite frames land; replaced by the real header.
#pragma once
#include <string>
#include "engine/Ref.h"
#include "engine/Math.h"
#include "engine/Texture2D.h"
namespace engine { class SpriteFrame : public Ref { public: std::string name; const std::string& getName() const { return name; } Texture2D* getTexture() const { return TextureCache::getInstance().addImage("atlas.png"); } Size getOriginalSize() const { return {40, 60}; } }; }
