#pragma once

#include <cassert>
#include <cstddef>
#include <new>
#include <vector>

namespace engine {

// Intrusive reference count. A new object starts with a count of 1, owned by
// whoever created it; autorelease() hands that first reference to the
// autorelease pool, which gives it up at the end of the frame.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        assert(referenceCount_ > 0 && "retain of a freed object");
        ++referenceCount_;
    }
    // Drops one reference; the object deletes itself when none is left.
    void release() {
        assert(referenceCount_ > 0 && "release of a freed object");
        if (--referenceCount_ == 0) delete this;
    }
    // Puts the object in the current autorelease pool and returns it.
    Ref* autorelease();
    unsigned int getReferenceCount() const { return referenceCount_; }

  protected:
    Ref() = default;

  private:
    unsigned int referenceCount_ = 1;
};

// Objects waiting for their autorelease. Director::mainLoop drains it at the
// end of every frame: each entry loses the reference it was given, so what
// nobody retained in the meantime is deleted.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every entry; objects autoreleased while draining wait for the
    // next drain.
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }
    bool isClearing() const { return clearing_; }

  private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
    bool clearing_ = false;
};

namespace detail {
// The second half of create(): autoreleases an object whose init succeeded,
// deletes one whose init failed.
template <class T>
T* finishCreate(T* object, bool initialised) {
    if (object != nullptr && initialised) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}
}  // namespace detail

}  // namespace engine

// static T* create(): new (nothrow) + init(); autoreleased on success, null
// (and nothing leaked) when init() fails.
#define ENGINE_CREATE_FUNC(T)                                                               \
    static T* create() {                                                                    \
        T* object = new (std::nothrow) T();                                                 \
        return ::engine::detail::finishCreate(object, object != nullptr && object->init()); \
    }
