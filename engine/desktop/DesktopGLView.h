#pragma once

#include <memory>
#include <string>

#include "engine/GLView.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class SceneRenderer;

// The game's window: an SDL2 window titled with the view's name whose frame
// size is the window's size in pixels. It draws the scene graph every frame
// (render), turns the mouse into touches (left button down, motion while
// down, up), Escape and Backspace into the back key, minimising and
// restoring into the application's background and foreground handlers, and
// closing the window into Director::end.
class DesktopGLView : public GLView {
  public:
    static constexpr int kDefaultWidth = 1334;
    static constexpr int kDefaultHeight = 768;

    // Opens the window; null (with the reason in lastError) when no window
    // can be opened. Autoreleased.
    static DesktopGLView* create(const std::string& viewName, int width = kDefaultWidth, int height = kDefaultHeight);
    static std::string lastError();
    // True when a display is there to open windows on; else the reason.
    // SDL's offscreen and dummy drivers count only when SDL_VIDEODRIVER
    // names them: without a display SDL would fall back to them unasked.
    static bool canOpenWindow(std::string* reason);

    // Makes GLView::createPlatformView open a window of this size; a
    // window that can't be opened gives a headless view of the same size,
    // with the reason logged.
    static void registerAsPlatformView(int width, int height);

    ~DesktopGLView() override;

    void setFrameSize(float width, float height) override;
    void render(Node* scene) override;
    bool pollEvents() override;
    void end() override;

    // Draws the scene and saves the window's picture as a PNG file. False,
    // with the reason, when it can't be written.
    bool saveScreenshot(const std::string& file, Node* scene, std::string* error);

    // A window pixel (origin at the top left) in world coordinates.
    Vec2 windowToWorld(float x, float y) const;

    bool isMinimized() const { return minimized_; }

  protected:
    DesktopGLView() = default;

  private:
    bool open(const std::string& viewName, int width, int height);
    void draw(Node* scene);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> sceneRenderer_;
    bool sdlStarted_ = false;
    bool minimized_ = false;
    bool mouseDown_ = false;
};

}  // namespace engine
