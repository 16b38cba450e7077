/*
 * Holds plain pointers to objects whose first reference is to be given up later: autorelease()
 * appends to one shared list, and clear() releases each entry, so an object added twice loses two
 * references.
 */
#include "engine/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) {
    if (object != nullptr) objects_.push_back(object);
}

void AutoreleasePool::clear() {
    // A destructor run by the loop below may call clear() again, which then does nothing.
    if (clearing_) return;
    clearing_ = true;
    // Destructors may autorelease new objects; those wait for the next drain.
    std::vector<Ref*> draining;
    draining.swap(objects_);
    for (Ref* object : draining) object->release();
    clearing_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
