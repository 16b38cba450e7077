#pragma once

#include <cstddef>
#include <utility>

#include "engine/Ref.h"

namespace engine {

// Owning handle to a reference-counted object: it retains what it holds and
// releases it when it lets go. Use it for members and for lambda captures that
// outlive the frame, so an object is never reached after its last owner left.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainHeld(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainHeld(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainHeld();
    }
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(const RefPtr& other) {
        reset(other.object_);
        return *this;
    }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseHeld();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        reset(object);
        return *this;
    }

    // Holds `object` instead (retained first, so re-holding the same one is safe).
    void reset(T* object = nullptr) {
        if (object != nullptr) object->retain();
        releaseHeld();
        object_ = object;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

  private:
    void retainHeld() {
        if (object_ != nullptr) object_->retain();
    }
    void releaseHeld() {
        if (object_ != nullptr) object_->release();
    }

    T* object_ = nullptr;
};

}  // namespace engine
