#pragma once

#include "engine/Scene.h"

// A new scene holding a new screen layer of type T (made by
// T::create(arguments...)). Null when the scene itself cannot be made; a
// scene without its layer when the layer's init fails, so the director
// always has something to run.
template <class T, class... Arguments>
engine::Scene* CreateScreenScene(Arguments... arguments) {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (T* layer = T::create(arguments...)) scene->addChild(layer);
    return scene;
}
