#pragma once

namespace engine {
class Scene;
}

namespace engine::test {

// Resets the director onto a new headless view of the given frame size,
// whose design resolution is the frame itself (no border).
void ResetHeadlessDirector(float frameWidth = 1334.0f, float frameHeight = 768.0f);

// The same, then runs an empty scene and returns it.
Scene* RunHeadlessScene(float frameWidth = 1334.0f, float frameHeight = 768.0f);

}  // namespace engine::test
