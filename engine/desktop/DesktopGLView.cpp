/*
 * Runs a desktop window through SDL: it starts the video part, opens a window and renderer, draws
 * a scene through a SceneRenderer and turns SDL events into calls on the dispatcher, the
 * application and the director. open fills the members step by step, and both end and the
 * destructor take them down in reverse, the SceneRenderer ahead of the renderer that made its
 * textures. Drawing and touch input share one mapping between design units and window pixels, so
 * draw and windowToWorld must change together. The minimized and mouse flags keep paired
 * notifications paired.
 */
#include "engine/desktop/DesktopGLView.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <string_view>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Log.h"
#include "engine/desktop/SceneRenderer.h"

namespace engine {
namespace {

constexpr int kMouseTouchId = 0;

// A function-local static holds the reason of the latest failed open; a later success does not
// clear it, so it means something only right after create returned null.
std::string& lastErrorText() {
    static std::string text;
    return text;
}

bool isBackKey(SDL_Keycode key) {
    return key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK;
}

bool sameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Why the video driver SDL started shows no window, or "" when it does. SDL
// falls back to its offscreen or dummy driver when no display is there; a
// window on one of them is a run nobody sees and nobody can close, so it
// counts only when SDL_VIDEODRIVER asked for that driver by name.
std::string invisibleDriverReason() {
    constexpr std::string_view kInvisible[] = {"offscreen", "dummy", "evdev"};
    const char* current = SDL_GetCurrentVideoDriver();
    const std::string_view driver = current ? current : "";
    if (std::none_of(std::begin(kInvisible), std::end(kInvisible),
                     [&](std::string_view name) { return sameName(name, driver); }))
        return {};
    const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    std::string_view asked = hint ? hint : "";
    while (!asked.empty()) {
        // The hint may be a comma-separated list. With "wayland,dummy" and the dummy driver
        // running, the first round compares wayland, the second dummy, and the match means the
        // driver was asked for.
        const size_t comma = std::min(asked.find(','), asked.size());
        if (sameName(asked.substr(0, comma), driver)) return {};
        // After the last name there is no comma, and the cap on the count empties the view, which
        // ends the loop.
        asked.remove_prefix(std::min(comma + 1, asked.size()));
    }
    // A display that is named but does not answer is what went wrong, not
    // the driver SDL fell back to.
    for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
        if (const char* display = std::getenv(variable); display && *display)
            return "the display " + std::string(display) + " named by " + variable +
                   " cannot be reached: SDL found only its " + std::string(driver) + " video driver";
    }
    return "no display: SDL found only its " + std::string(driver) + " video driver, which shows no window";
}

}  // namespace

DesktopGLView* DesktopGLView::create(const std::string& viewName, int width, int height) {
    auto* view = new (std::nothrow) DesktopGLView();
    return detail::finishCreate(view, view != nullptr && view->open(viewName, width, height));
}

std::string DesktopGLView::lastError() {
    return lastErrorText();
}

bool DesktopGLView::canOpenWindow(std::string* reason) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (reason) *reason = SDL_GetError();
        return false;
    }
    // The driver must be asked while the video part is still up. SDL counts the starts of a
    // subsystem, so the quit below does not take it from a window that is already open.
    const std::string invisible = invisibleDriverReason();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
    if (reason) *reason = invisible;
    return invisible.empty();
}

void DesktopGLView::registerAsPlatformView(int width, int height) {
    // The factory captures the size by value, because it can run after this method has returned.
    GLView::setPlatformViewFactory([width, height](const std::string& viewName) -> GLView* {
        if (GLView* window = DesktopGLView::create(viewName, width, height)) return window;
        log("desktop view: cannot open the window (%s); running without one", lastError().c_str());
        return HeadlessGLView::create(viewName, static_cast<float>(width), static_cast<float>(height));
    });
}

// A failure part-way leaves what was already started in the members, where the destructor finds
// it; each step therefore records itself before the next one may fail.
bool DesktopGLView::open(const std::string& viewName, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        lastErrorText() = std::string("no display: ") + SDL_GetError();
        return false;
    }
    sdlStarted_ = true;
    if (std::string invisible = invisibleDriverReason(); !invisible.empty()) {
        lastErrorText() = std::move(invisible);
        return false;
    }
    // Missing text support is logged and does not stop the window from opening.
    if (TTF_Init() != 0) log("desktop view: no text drawing: %s", TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);

    window_ = SDL_CreateWindow(viewName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_SHOWN);
    if (!window_) {
        lastErrorText() = std::string("cannot create the window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        lastErrorText() = std::string("cannot create the renderer: ") + SDL_GetError();
        return false;
    }
    sceneRenderer_ = std::make_unique<SceneRenderer>(renderer_);
    setViewName(viewName);
    // The base version is called because the window already has this size; the override would
    // resize it again.
    GLView::setFrameSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

DesktopGLView::~DesktopGLView() {
    // Textures and fonts go before the renderer and TTF_Quit, which they depend on. After end the
    // pointers are null and only SDL itself is left to shut down.
    sceneRenderer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (sdlStarted_) {
        if (TTF_WasInit()) TTF_Quit();
        IMG_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last part of SDL to go frees what SDL itself still holds.
        if (SDL_WasInit(0) == 0) SDL_Quit();
    }
}

void DesktopGLView::setFrameSize(float width, float height) {
    if (window_) SDL_SetWindowSize(window_, static_cast<int>(width), static_cast<int>(height));
    GLView::setFrameSize(width, height);
}

void DesktopGLView::draw(Node* scene) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    if (!scene) return;
    // World (design units, y up) to window pixels (y down), the design frame
    // scaled by the resolution policy and centred in the window.
    const Size frame = getFrameSize();
    Size design = getDesignResolutionSize();
    if (design.width <= 0.0f || design.height <= 0.0f) design = frame;
    // With an 800 pixel high frame and a design of 300 units at scale 2, the picture is 600 high
    // with 100 left over above and below. ty is 700, so world y 0 lands on pixel 700 and y 300 on
    // pixel 100.
    AffineTransform worldToScreen;
    worldToScreen.a = getScaleX();
    worldToScreen.d = -getScaleY();
    worldToScreen.tx = (frame.width - design.width * getScaleX()) / 2.0f;
    worldToScreen.ty = frame.height - (frame.height - design.height * getScaleY()) / 2.0f;
    sceneRenderer_->draw(scene, worldToScreen);
}

Vec2 DesktopGLView::windowToWorld(float x, float y) const {
    const Size frame = getFrameSize();
    Size design = getDesignResolutionSize();
    if (design.width <= 0.0f || design.height <= 0.0f) design = frame;
    // A scale of 0 would divide by zero below, so it counts as 1.
    const float scaleX = getScaleX() > 0.0f ? getScaleX() : 1.0f;
    const float scaleY = getScaleY() > 0.0f ? getScaleY() : 1.0f;
    const float left = (frame.width - design.width * scaleX) / 2.0f;
    const float bottom = (frame.height - design.height * scaleY) / 2.0f;
    // The inverse of the mapping in draw: with an 800 pixel frame, 100 left over below and scale
    // 2, pixel y 700 gives (800 - 700 - 100) / 2 = 0.
    return {(x - left) / scaleX, (frame.height - y - bottom) / scaleY};
}

void DesktopGLView::render(Node* scene) {
    // After end there is no renderer, and a minimized window has nothing to show.
    if (!renderer_ || minimized_) return;
    draw(scene);
    SDL_RenderPresent(renderer_);
}

bool DesktopGLView::saveScreenshot(const std::string& file, Node* scene, std::string* error) {
    const auto fail = [error](std::string reason) {
        if (error) *error = std::move(reason);
        return false;
    };
    if (!renderer_) return fail("the window is closed");
    draw(scene);
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return fail(SDL_GetError());
    // The pixels are read before the present, after which the back buffer's contents are no longer
    // defined.
    bool saved =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
    std::string reason = saved ? "" : SDL_GetError();
    if (saved && IMG_SavePNG(surface, file.c_str()) != 0) {
        saved = false;
        reason = std::string("cannot write it: ") + IMG_GetError();
    }
    SDL_FreeSurface(surface);
    SDL_RenderPresent(renderer_);
    return saved || fail(reason);
}

bool DesktopGLView::pollEvents() {
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    // The queue is drained even after a close request, so director->end runs once, after the loop.
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                open = false;
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                    open = false;
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                    // The flag filters repeated events, and a restore that follows no minimizing
                    // (from a maximized window, say) reports no return to the foreground.
                    minimized_ = true;
                    if (Application* app = Application::getInstance()) app->applicationDidEnterBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                    minimized_ = false;
                    if (Application* app = Application::getInstance()) app->applicationWillEnterForeground();
                } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST && mouseDown_) {
                    // The button's release may never reach us: the touch is cancelled, not left hanging.
                    mouseDown_ = false;
                    if (dispatcher) dispatcher->touchCancelled(kMouseTouchId);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // One touch is open at a time: a press needs the flag clear, and moving, releasing
                // and cancelling need it set, so the dispatcher gets no move or release without a
                // press.
                if (event.button.button == SDL_BUTTON_LEFT && !mouseDown_ && dispatcher) {
                    mouseDown_ = true;
                    dispatcher->touchBegan(
                        windowToWorld(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                        kMouseTouchId);
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_ && dispatcher)
                    dispatcher->touchMoved(
                        windowToWorld(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)),
                        kMouseTouchId);
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && mouseDown_ && dispatcher) {
                    mouseDown_ = false;
                    dispatcher->touchEnded(
                        windowToWorld(static_cast<float>(event.button.x), static_cast<float>(event.button.y)),
                        kMouseTouchId);
                }
                break;
            case SDL_KEYDOWN:
                // A held key repeats its down event; only the first press counts, to match the
                // single release.
                if (isBackKey(event.key.keysym.sym) && !event.key.repeat && dispatcher)
                    dispatcher->keyPressed(KeyCode::KEY_BACK);
                break;
            case SDL_KEYUP:
                if (isBackKey(event.key.keysym.sym) && dispatcher) dispatcher->keyReleased(KeyCode::KEY_BACK);
                break;
            default:
                break;
        }
    }
    if (!open) director->end();
    return open;
}

// Closes the window but leaves SDL running for the destructor, which still sees sdlStarted_. The
// null pointers make later render and saveScreenshot calls return at once and keep the destructor
// from destroying twice.
void DesktopGLView::end() {
    sceneRenderer_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

}  // namespace engine
