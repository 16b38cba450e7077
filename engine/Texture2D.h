// Stand-in until the action system, textures and sprite frames land; replaced by the real header.
#pragma once
#include <string>
#include <map>
#include "engine/Ref.h"
#include "engine/Math.h"
namespace engine { class Texture2D : public Ref { public: std::string name; const std::string& getName() const { return name; } Size getContentSize() const { return {100, 50}; } bool isPlaceholder() const { return true; } };
class TextureCache { public: static TextureCache& getInstance() { static TextureCache c; return c; } Texture2D* addImage(const std::string& n) { auto*& t = m[n]; if (!t) { t = new Texture2D(); t->name = n; } return t; } void removeUnusedTextures() {} void removeAllTextures() {} std::map<std::string, Texture2D*> m; }; }
