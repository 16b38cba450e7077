/*
 * Paints a scene graph with SDL by walking the nodes depth first and multiplying transforms on the
 * way down. Sprites, progress timers and bitmap glyphs become a Quad, a rectangle in node space
 * paired with a region of a picture, while text without a bitmap font is rasterised from a system
 * font line by line. Pictures, rendered lines and opened fonts are cached, failures included. A
 * sprite without a usable picture becomes a labelled box. The textures belong to the SDL renderer
 * passed in, so this object must be destroyed before it.
 */
#include "engine/desktop/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture2D.h"
#include "engine/desktop/PngPicture.h"

namespace engine {
namespace {

constexpr const char* kLogTag = "desktop view";
constexpr size_t kMaxCachedTexts = 512;
constexpr int kPlaceholderNameSize = 12;
constexpr SDL_Color kPlaceholderFill{120, 160, 220, 40};
constexpr SDL_Color kPlaceholderLine{150, 190, 255, 200};
constexpr SDL_Color kPlaceholderText{210, 225, 255, 230};

SDL_Color colour(const SDL_Color& base, float alpha) {
    return {base.r, base.g, base.b, static_cast<Uint8>(std::lround(base.a * alpha))};
}

SDL_Color tinted(float r, float g, float b, float a) {
    // Clamping comes before rounding, since a value outside 0 to 1 would wrap in the 8-bit
    // channel; 0.5 gives 127.5 and rounds to 128.
    const auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(r), channel(g), channel(b), channel(a)};
}

bool readFileBytes(const std::string& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

SDL_FPoint toPoint(const Vec2& v) {
    return {v.x, v.y};
}

// The lines a label shows now: its laid-out lines, or while a typewriter
// reveals them, the part typed so far.
std::vector<std::string> shownLines(const Label& label) {
    const std::string shown = label.getDisplayedString();
    // The laid-out lines include the wrapping, so they are used only when the whole text shows; a
    // partial text is split at its own newlines.
    if (shown == label.getString() && !label.getLines().empty()) return label.getLines();
    std::vector<std::string> lines;
    size_t at = 0;
    for (size_t end; (end = shown.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(shown.substr(at, end - at));
    // The rest after the last newline is added even when empty, so "ab\n" gives two lines and an
    // empty text one.
    lines.push_back(shown.substr(at));
    return lines;
}

// Where a line of that width starts in the label, by its alignment.
float lineStart(const Label& label, float lineWidth) {
    const float width = label.getContentSize().width;
    switch (label.getTextAlignment()) {
        case TextHAlignment::LEFT:
            return 0.0f;
        case TextHAlignment::CENTER:
            return (width - lineWidth) / 2.0f;
        case TextHAlignment::RIGHT:
            return width - lineWidth;
    }
    return 0.0f;
}

}  // namespace

std::string findFontFile(const std::vector<std::string>& candidates) {
    std::error_code error;
    for (const std::string& file : candidates) {
        if (!file.empty() && std::filesystem::is_regular_file(file, error)) return file;
    }
    return {};
}

std::vector<std::string> systemFontCandidates() {
    return {
        FileUtils::getInstance().fullPathForFilename("fonts/DejaVuSans.ttf"),
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu-sans-fonts/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/DejaVuSans.ttf",
        "/usr/local/share/fonts/DejaVuSans.ttf",
    };
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : renderer_(renderer) {}

SceneRenderer::~SceneRenderer() {
    for (auto& [file, picture] : pictures_) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    }
    for (auto& [key, picture] : texts_) {
        if (picture.texture) SDL_DestroyTexture(picture.texture);
    }
    for (auto& [size, font] : fonts_) {
        if (font) TTF_CloseFont(font);
    }
}

void SceneRenderer::draw(Node* scene, const AffineTransform& worldToScreen) {
    if (!scene) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    visit(scene, worldToScreen);
}

void SceneRenderer::visit(Node* node, const AffineTransform& parentToScreen) {
    if (!node->isVisible()) return;
    const AffineTransform toScreen = parentToScreen * node->getNodeToParentTransform();
    const auto& children = node->getChildren();
    auto child = children.begin();
    // Children with a negative z-order are drawn behind the node and the rest in front. The loop
    // stops at the first one that is not negative, so it relies on the children being sorted by
    // z-order.
    for (; child != children.end() && (*child)->getLocalZOrder() < 0; ++child) visit(*child, toScreen);
    const Color3B& c = node->getColor();
    // No tint is handed down the recursion: each node supplies its own colour and its displayed
    // opacity.
    drawNode(node, toScreen, Tint{c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, node->getDisplayedOpacity() / 255.0f});
    for (; child != children.end(); ++child) visit(*child, toScreen);
}

void SceneRenderer::drawNode(Node* node, const AffineTransform& toScreen, const Tint& tint) {
    // A fully transparent node is skipped here, but visit still goes on to its children.
    if (tint.a <= 0.0f) return;
    if (auto* timer = dynamic_cast<ProgressTimer*>(node)) return drawProgressTimer(timer, toScreen, tint);
    if (auto* sprite = dynamic_cast<Sprite*>(node)) return drawSprite(sprite, toScreen, tint);
    if (auto* label = dynamic_cast<Label*>(node)) return drawLabel(label, toScreen, tint);
}

// Fills the quad with where the picture goes and which part of the sheet it shows. False means
// there is nothing to draw from, and the caller falls back to a placeholder; pic may still be null
// then.
bool SceneRenderer::spriteQuad(Sprite* sprite, Quad& quad, const Picture*& pic) {
    const Size size = sprite->getContentSize();
    quad.area = Rect(0.0f, 0.0f, size.width, size.height);
    if (const SpriteFrame* frame = sprite->getSpriteFrame()) {
        const Texture2D* sheet = frame->getTexture();
        if (frame->isPlaceholder() || !sheet || sheet->isPlaceholder()) return false;
        pic = &picture(sheet->getPath());
        // A trimmed frame sits inside its original size, moved by its offset.
        const Rect& rect = frame->getRect();
        const Size& original = frame->getOriginalSize();
        // For a 60 x 40 frame cut from 100 x 80 with an offset of (5, 0), the left edge is 20 + 5
        // = 25 and the bottom 20.
        quad.area =
            Rect((original.width - rect.size.width) / 2.0f + frame->getOffset().x,
                 (original.height - rect.size.height) / 2.0f + frame->getOffset().y, rect.size.width, rect.size.height);
        quad.source = rect;
        quad.rotated = frame->isRotated();
        return pic->texture != nullptr;
    }
    const Texture2D* texture = sprite->getTexture();
    if (!texture || texture->isPlaceholder()) return false;
    pic = &picture(texture->getPath());
    // The source covers the whole picture in its real pixels, while the area keeps the sprite's
    // content size, so the picture is stretched to it.
    quad.source = Rect(0.0f, 0.0f, static_cast<float>(pic->width), static_cast<float>(pic->height));
    return pic->texture != nullptr;
}

void SceneRenderer::drawSprite(Sprite* sprite, const AffineTransform& toScreen, const Tint& tint) {
    Quad quad;
    const Picture* pic = nullptr;
    if (!spriteQuad(sprite, quad, pic)) {
        const Size size = sprite->getContentSize();
        return drawPlaceholder(Rect(0.0f, 0.0f, size.width, size.height), sprite->getResourceName(), toScreen, tint);
    }
    drawQuad(*pic, quad, toScreen, tint);
}

void SceneRenderer::drawProgressTimer(ProgressTimer* timer, const AffineTransform& toScreen, const Tint& tint) {
    Sprite* sprite = timer->getSprite();
    if (!sprite || timer->getPercentage() <= 0.0f) return;
    const Size size = sprite->getContentSize();
    const bool radial = timer->getType() == ProgressTimer::Type::RADIAL;
    // A radial timer needs the whole rectangle, since drawFan cuts the shape itself; a bar takes
    // its visible rectangle from the timer.
    const Rect shown = radial ? Rect(0.0f, 0.0f, size.width, size.height) : timer->getVisibleRect();
    if (shown.size.width <= 0.0f || shown.size.height <= 0.0f) return;
    Quad quad;
    const Picture* pic = nullptr;
    if (!spriteQuad(sprite, quad, pic)) return drawPlaceholder(shown, sprite->getResourceName(), toScreen, tint);
    if (radial) return drawFan(*pic, quad, timer->getPercentage(), timer->isReverseDirection(), toScreen, tint);

    // The bar: the part of the picture inside the shown rectangle.
    const Rect& whole = quad.area;
    const float left = std::max(whole.getMinX(), shown.getMinX());
    const float right = std::min(whole.getMaxX(), shown.getMaxX());
    const float bottom = std::max(whole.getMinY(), shown.getMinY());
    const float top = std::min(whole.getMaxY(), shown.getMaxY());
    if (right <= left || top <= bottom || whole.size.width <= 0.0f || whole.size.height <= 0.0f) return;
    // Fractions of the area tell texturePoint which part to show: a 200 wide picture with its
    // first 50 units visible gets a shown width of 0.25. whole refers to quad.area, so this must
    // come before the area is cut down.
    quad.shown = Rect((left - whole.origin.x) / whole.size.width, (bottom - whole.origin.y) / whole.size.height,
                      (right - left) / whole.size.width, (top - bottom) / whole.size.height);
    quad.area = Rect(left, bottom, right - left, top - bottom);
    drawQuad(*pic, quad, toScreen, tint);
}

void SceneRenderer::drawLabel(Label* label, const AffineTransform& toScreen, const Tint& tint) {
    if (label->getDisplayedString().empty()) return;
    // drawBitmapText returns false when the label has no font pages or one of them has no picture,
    // and the system font takes over.
    if (!drawBitmapText(label, toScreen, tint)) drawTextLines(label, toScreen, tint);
}

bool SceneRenderer::drawBitmapText(Label* label, const AffineTransform& toScreen, const Tint& tint) {
    const std::vector<std::string>& pageFiles = label->getFontPages();
    if (pageFiles.empty()) return false;
    std::vector<const Picture*> pages;
    for (const std::string& file : pageFiles) {
        const Picture& pic = assetPicture(file);
        if (!pic.texture) return false;
        pages.push_back(&pic);
    }
    // While a typewriter label types, only its first characters show, where
    // the whole text will stand.
    const std::string shown = label->getDisplayedString();
    // glyph.character is compared with a count of code points, not bytes: after typing "né" the
    // count is 2 though the text takes 3 bytes. When the whole text shows, the limit is out of
    // reach.
    const size_t typed =
        shown == label->getString() ? std::numeric_limits<size_t>::max() : utf8ToCodePoints(shown).size();
    for (const Label::Glyph& glyph : label->getGlyphs()) {
        // Stopping instead of skipping relies on the glyphs being ordered by character.
        if (glyph.character >= typed) break;
        if (glyph.page >= pages.size()) continue;
        Quad quad;
        quad.area = glyph.area;
        quad.source = glyph.source;
        drawQuad(*pages[glyph.page], quad, toScreen, tint);
    }
    return true;
}

void SceneRenderer::drawTextLines(Label* label, const AffineTransform& toScreen, const Tint& tint) {
    const float lineHeight = label->getLineHeight() > 0.0f ? label->getLineHeight() : Label::kPlaceholderLineHeight;
    // Rendered at the size it shows on screen, so scaled text stays sharp.
    const float screenScale = std::sqrt(std::abs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
    // The root of the determinant is the geometric mean of the two axis scales, positive under
    // mirroring: scales of 2 and 2 give 2. At 0 the text is flattened to nothing.
    if (screenScale <= 0.0f) return;
    // A line height of 40 gives 28 points at scale 1 and 56 at scale 2. The limits of 6 and 160
    // bound the size of the textures; toNode turns their pixels back into node units, 0.5 in the
    // second case.
    const int pointSize = std::clamp(static_cast<int>(std::lround(lineHeight * 0.7f * screenScale)), 6, 160);
    const float toNode = lineHeight * 0.7f / static_cast<float>(pointSize);
    float top = label->getContentSize().height;
    for (const std::string& line : shownLines(*label)) {
        const Picture& pic = text(line, pointSize);
        if (pic.texture) {
            // Drawn across the width the label laid the line out at, which is
            // where the scene, its dump and its touch areas have it: the
            // system font's own width (narrower than the engine's stand-in
            // metrics) would shift every line that is not centred, the more
            // the longer it is and the larger the label's scale.
            const float laidOut = label->measureWidth(line);
            const float width = laidOut > 0.0f ? laidOut : static_cast<float>(pic.width) * toNode;
            const float height = static_cast<float>(pic.height) * toNode;
            Quad quad;
            // The text is centred in its line: with top 100, line height 40 and height 32 the
            // bottom is 100 - 36 = 64, leaving 4 units above and below.
            quad.area = Rect(lineStart(*label, width), top - (lineHeight + height) / 2.0f, width, height);
            quad.source = Rect(0.0f, 0.0f, static_cast<float>(pic.width), static_cast<float>(pic.height));
            drawQuad(pic, quad, toScreen, tint);
        }
        // The step happens even for a line without a texture, so blank lines keep their space.
        top -= lineHeight;
    }
}

void SceneRenderer::drawPlaceholder(const Rect& area, const std::string& name, const AffineTransform& toScreen,
                                    const Tint& tint) {
    const std::array<Vec2, 4> corners{Vec2(area.getMinX(), area.getMinY()), Vec2(area.getMaxX(), area.getMinY()),
                                      Vec2(area.getMaxX(), area.getMaxY()), Vec2(area.getMinX(), area.getMaxY())};
    std::array<SDL_Vertex, 4> vertices{};
    for (size_t i = 0; i < corners.size(); ++i)
        vertices[i] = {toPoint(toScreen.apply(corners[i])), colour(kPlaceholderFill, tint.a), {0.0f, 0.0f}};
    constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), 4, kIndices.data(), 6);

    std::array<SDL_FPoint, 5> outline{};
    // The fifth point wraps round to the first and closes the outline.
    for (size_t i = 0; i < outline.size(); ++i) outline[i] = vertices[i % 4].position;
    const SDL_Color line = colour(kPlaceholderLine, tint.a);
    SDL_SetRenderDrawColor(renderer_, line.r, line.g, line.b, line.a);
    SDL_RenderDrawLinesF(renderer_, outline.data(), static_cast<int>(outline.size()));

    // The name, upright at the box's centre, so it reads whatever the transform.
    const Picture& label = text(name.empty() ? "?" : name, kPlaceholderNameSize);
    if (!label.texture) return;
    const Vec2 centre = toScreen.apply(Vec2(area.getMidX(), area.getMidY()));
    const SDL_FRect target{centre.x - static_cast<float>(label.width) / 2.0f,
                           centre.y - static_cast<float>(label.height) / 2.0f, static_cast<float>(label.width),
                           static_cast<float>(label.height)};
    const SDL_Color ink = colour(kPlaceholderText, tint.a);
    // The cached texture is white and shared, so the colour and opacity have to be set before each
    // copy.
    SDL_SetTextureColorMod(label.texture, ink.r, ink.g, ink.b);
    SDL_SetTextureAlphaMod(label.texture, ink.a);
    SDL_RenderCopyF(renderer_, label.texture, nullptr, &target);
}

SDL_FPoint SceneRenderer::texturePoint(const Picture& pic, const Quad& quad, float fx, float fy) {
    // The point of the picture at this fraction of the quad: u from its
    // left, v from its top.
    const float u = quad.shown.origin.x + std::clamp(fx, 0.0f, 1.0f) * quad.shown.size.width;
    // The quad counts fractions from the bottom, the picture from the top. With a shown height of
    // 0.25 starting at 0, the upper edge gets v 0.75 and the lower edge v 1, the bottom quarter of
    // the picture.
    const float v = 1.0f - (quad.shown.origin.y + std::clamp(fy, 0.0f, 1.0f) * quad.shown.size.height);
    // For a rotated 30 x 50 frame stored at (10, 20), its upright top left corner (u 0, v 0) is
    // read from (60, 20), the top right of the 50 x 30 area on the sheet.
    const Rect& s = quad.source;
    // A rotated frame lies a quarter turn clockwise on its sheet.
    const Vec2 onSheet = quad.rotated ? Vec2(s.origin.x + (1.0f - v) * s.size.height, s.origin.y + u * s.size.width)
                                      : Vec2(s.origin.x + u * s.size.width, s.origin.y + v * s.size.height);
    return {onSheet.x / static_cast<float>(std::max(1, pic.width)),
            onSheet.y / static_cast<float>(std::max(1, pic.height))};
}

void SceneRenderer::drawQuad(const Picture& pic, const Quad& quad, const AffineTransform& toScreen, const Tint& tint) {
    // Corners in node space, bottom-left first, counter-clockwise, with the
    // fraction of the quad each one stands at.
    const Rect& a = quad.area;
    const std::array<Vec2, 4> corners{Vec2(a.getMinX(), a.getMinY()), Vec2(a.getMaxX(), a.getMinY()),
                                      Vec2(a.getMaxX(), a.getMaxY()), Vec2(a.getMinX(), a.getMaxY())};
    const std::array<Vec2, 4> fractions{Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)};
    // The tint travels in the vertex colours, which SDL multiplies with the texture, so the cached
    // texture's own state stays untouched.
    const SDL_Color shade = tinted(tint.r, tint.g, tint.b, tint.a);
    std::array<SDL_Vertex, 4> vertices{};
    for (size_t i = 0; i < 4; ++i)
        vertices[i] = {toPoint(toScreen.apply(corners[i])), shade,
                       texturePoint(pic, quad, fractions[i].x, fractions[i].y)};
    constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, pic.texture, vertices.data(), 4, kIndices.data(), 6);
}

void SceneRenderer::drawFan(const Picture& pic, const Quad& quad, float percentage, bool reverse,
                            const AffineTransform& toScreen, const Tint& tint) {
    // Sweeps from twelve o'clock, clockwise (anticlockwise when reversed).
    const float pi = static_cast<float>(M_PI);
    // 25 percent gives a sweep of pi / 2, ending at three o'clock, or nine o'clock when reversed.
    const float sweep = std::clamp(percentage, 0.0f, 100.0f) / 100.0f * 2.0f * pi;
    const Rect& area = quad.area;
    const Vec2 centre(area.getMidX(), area.getMidY());
    const float halfW = area.size.width / 2.0f;
    const float halfH = area.size.height / 2.0f;
    if (halfW <= 0.0f || halfH <= 0.0f) return;
    // Where the ray at this angle leaves the rectangle.
    const auto edgePoint = [&](float angle) {
        const float dx = std::sin(angle) * (reverse ? -1.0f : 1.0f);
        const float dy = std::cos(angle);
        // The nearer of the two sides limits the ray. Straight up dx is 0, so its limit becomes a
        // huge number and the height decides: the point lies halfH above the centre.
        const float reach = std::min(std::abs(dx) > 1e-6f ? halfW / std::abs(dx) : 1e9f,
                                     std::abs(dy) > 1e-6f ? halfH / std::abs(dy) : 1e9f);
        return centre + Vec2(dx, dy) * reach;
    };
    // The corners swept over keep the outline straight.
    std::vector<float> angles{0.0f};
    // The angle from straight up to the top right corner, pi / 4 for a square. By symmetry the
    // others follow in sweep order, which the fan needs.
    const float corner = std::atan2(halfW, halfH);
    for (float at : {corner, pi - corner, pi + corner, 2.0f * pi - corner}) {
        if (at < sweep) angles.push_back(at);
    }
    angles.push_back(sweep);

    const SDL_Color shade = tinted(tint.r, tint.g, tint.b, tint.a);
    const auto vertex = [&](const Vec2& point) {
        const float fx = (point.x - area.origin.x) / area.size.width;
        const float fy = (point.y - area.origin.y) / area.size.height;
        return SDL_Vertex{toPoint(toScreen.apply(point)), shade, texturePoint(pic, quad, fx, fy)};
    };
    // Vertex 0 is the centre, and each neighbouring pair of edge points makes a triangle with it.
    // A square at 25 percent has edge angles 0, pi / 4 and pi / 2, giving triangles 0-1-2 and
    // 0-2-3.
    std::vector<SDL_Vertex> vertices{vertex(centre)};
    for (float angle : angles) vertices.push_back(vertex(edgePoint(angle)));
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    SDL_RenderGeometry(renderer_, pic.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

const SceneRenderer::Picture& SceneRenderer::picture(const std::string& path) {
    auto found = pictures_.find(path);
    // Failed loads are found here as well, as a Picture without a texture, so the file is not read
    // again every frame.
    if (found != pictures_.end()) return found->second;
    // The path is where the file was found: looking it up in the asset
    // folder again would put the folder in front of it twice.
    Picture loaded;
    std::string reason = path.empty() ? "no file" : "";
    if (!path.empty()) loaded.texture = loadTexture(path, reason);
    if (loaded.texture) {
        SDL_QueryTexture(loaded.texture, nullptr, nullptr, &loaded.width, &loaded.height);
        SDL_SetTextureBlendMode(loaded.texture, SDL_BLENDMODE_BLEND);
    } else {
        platformLog(LogLevel::Warn, kLogTag, "cannot read the picture \"%s\" (%s); a placeholder box stands in",
                    path.c_str(), reason.c_str());
    }
    return pictures_.emplace(path, loaded).first->second;
}

SDL_Texture* SceneRenderer::loadTexture(const std::string& path, std::string& reason) {
    std::string bytes;
    if (!readFileBytes(path, bytes)) {
        reason = "it cannot be read";
        return nullptr;
    }
    PngPixels pixels;
    if (!decodePng(bytes, pixels, reason)) return nullptr;
    // This surface borrows the pixel memory instead of copying it, so pixels must outlive it. The
    // texture made from it holds its own copy.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.rgba.data(), pixels.width, pixels.height, 32,
                                                              pixels.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (!texture) reason = SDL_GetError();
    if (surface) SDL_FreeSurface(surface);
    return texture;
}

const SceneRenderer::Picture& SceneRenderer::assetPicture(const std::string& name) {
    auto known = assetPaths_.find(name);
    // Names and found paths are cached apart: this map saves the search in the asset folder,
    // pictures_ the decoding. An empty path records a name that was not found.
    if (known == assetPaths_.end()) {
        const std::string path = name.empty() ? std::string() : FileUtils::getInstance().fullPathForFilename(name);
        if (path.empty())
            platformLog(LogLevel::Warn, kLogTag, "the asset folder %s has no picture \"%s\"",
                        FileUtils::getInstance().assetRoot().c_str(), name.c_str());
        known = assetPaths_.emplace(name, path).first;
    }
    static const Picture kNone;
    return known->second.empty() ? kNone : picture(known->second);
}

TTF_Font* SceneRenderer::font(int pointSize) {
    if (!fontLookedUp_) {
        // Set before the search, so a failed search is not repeated or logged again.
        fontLookedUp_ = true;
        fontFile_ = findFontFile(systemFontCandidates());
        if (fontFile_.empty()) log("desktop view: no DejaVuSans.ttf found; text without a bitmap font is not drawn");
    }
    if (fontFile_.empty()) return nullptr;
    auto found = fonts_.find(pointSize);
    if (found == fonts_.end()) {
        TTF_Font* opened = TTF_OpenFont(fontFile_.c_str(), pointSize);
        if (!opened) log("desktop view: cannot open the font %s: %s", fontFile_.c_str(), TTF_GetError());
        // A font that failed to open is stored as null, so the attempt and its log line happen
        // once per size.
        found = fonts_.emplace(pointSize, opened).first;
    }
    return found->second;
}

const SceneRenderer::Picture& SceneRenderer::text(const std::string& line, int pointSize) {
    const auto key = std::make_pair(line, pointSize);
    auto found = texts_.find(key);
    if (found != texts_.end()) return found->second;
    // A full cache is emptied at once. This destroys textures behind references returned earlier,
    // so callers must finish with a Picture before asking for the next text.
    if (texts_.size() >= kMaxCachedTexts) {
        for (auto& [cachedKey, cached] : texts_) {
            if (cached.texture) SDL_DestroyTexture(cached.texture);
        }
        texts_.clear();
    }
    Picture rendered;
    if (TTF_Font* ttf = font(pointSize); ttf && !line.empty()) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(ttf, line.c_str(), SDL_Color{255, 255, 255, 255})) {
            rendered.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            rendered.width = surface->w;
            rendered.height = surface->h;
            SDL_FreeSurface(surface);
        }
    }
    return texts_.emplace(key, rendered).first->second;
}

}  // namespace engine
