#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/Math.h"

struct SDL_FPoint;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Label;
class Node;
class ProgressTimer;
class Sprite;

// The first of the candidate font files that exists, or "".
std::string findFontFile(const std::vector<std::string>& candidates);
// Where the system font is looked for: the asset folder's own copy first,
// then the usual places of the DejaVu fonts on Linux systems.
std::vector<std::string> systemFontCandidates();

// Draws a scene graph with an SDL renderer. Each node is drawn with its
// world transform (position, anchor, scale, rotation of it and its
// ancestors), its opacity and colour; hidden nodes and their children are
// skipped; children with a negative z-order are drawn before their parent,
// the others after it. The opacity is the displayed one (menus and buttons
// pass theirs on to what they hold).
class SceneRenderer {
  public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // worldToScreen maps world coordinates to window pixels.
    void draw(Node* scene, const AffineTransform& worldToScreen);

    // A loaded picture.
    struct Picture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

  private:
    struct Tint {
        float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    };
    // A quad of the picture: the node-space rectangle `area` shows the part
    // `shown` (fractions, y up) of the picture's pixel rectangle `source`
    // (rotated: stored a quarter turn clockwise on its sheet).
    struct Quad {
        Rect area;
        Rect source;
        Rect shown{0.0f, 0.0f, 1.0f, 1.0f};
        bool rotated = false;
    };

    void visit(Node* node, const AffineTransform& parentToScreen);
    void drawNode(Node* node, const AffineTransform& toScreen, const Tint& tint);
    void drawSprite(Sprite* sprite, const AffineTransform& toScreen, const Tint& tint);
    void drawLabel(Label* label, const AffineTransform& toScreen, const Tint& tint);
    void drawProgressTimer(ProgressTimer* timer, const AffineTransform& toScreen, const Tint& tint);
    void drawPlaceholder(const Rect& area, const std::string& name, const AffineTransform& toScreen, const Tint& tint);
    // The picture a sprite shows and where it lies in the sprite; false when
    // it has none to show (it draws as a placeholder).
    bool spriteQuad(Sprite* sprite, Quad& quad, const Picture*& picture);
    static SDL_FPoint texturePoint(const Picture& picture, const Quad& quad, float fx, float fy);
    void drawQuad(const Picture& picture, const Quad& quad, const AffineTransform& toScreen, const Tint& tint);
    void drawFan(const Picture& picture, const Quad& quad, float percentage, bool reverse,
                 const AffineTransform& toScreen, const Tint& tint);
    void drawTextLines(Label* label, const AffineTransform& toScreen, const Tint& tint);
    bool drawBitmapText(Label* label, const AffineTransform& toScreen, const Tint& tint);

    // The picture of a file found before (a texture keeps the path it was
    // found at), read once; a null texture when it cannot be read.
    const Picture& picture(const std::string& path);
    // The texture of a PNG file; null, with the reason, when it cannot be
    // read or decoded.
    SDL_Texture* loadTexture(const std::string& path, std::string& reason);
    // The picture of an asset named relative to the asset folder (a bitmap
    // font's pages); a null texture when the folder lacks it.
    const Picture& assetPicture(const std::string& name);
    // A line of text in the system font, white; a null texture without a font.
    const Picture& text(const std::string& line, int pointSize);
    TTF_Font* font(int pointSize);

    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, Picture> pictures_;        // by path
    std::map<std::string, std::string> assetPaths_;  // asset name -> path, "" when missing
    std::map<std::pair<std::string, int>, Picture> texts_;
    std::map<int, TTF_Font*> fonts_;
    std::string fontFile_;
    bool fontLookedUp_ = false;
};

}  // namespace engine
