#pragma once

#include "engine/Scene.h"

// A new scene holding a new screen layer of type T (made by T::create()).
// Null when the scene itself cannot be made; a scene without its layer when
// the layer's init fails, so the director always has something to run.
template <class T>
engine::Scene* CreateScreenScene() {
    engine::Scene* scene = engine::Scene::create();
    if (scene == nullptr) return nullptr;
    if (T* layer = T::create()) scene->addChild(layer);
    return scene;
}
