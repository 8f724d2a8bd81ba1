#pragma once

#include <cstddef>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// While a hierarchy is being copied, every Ref that is copy-constructed reports itself here so
// that Instantiate can point the copies at the copied objects.
class RefCopyRecorder {
public:
    explicit RefCopyRecorder(std::vector<ObjectHandle*>& sink);
    ~RefCopyRecorder();
    RefCopyRecorder(const RefCopyRecorder&) = delete;
    RefCopyRecorder& operator=(const RefCopyRecorder&) = delete;

    static void Notify(ObjectHandle* copied) {
        if (active_ != nullptr) active_->sink_.push_back(copied);
    }
    // A temporary Ref that dies during the copy must not be remapped later.
    static void Forget(ObjectHandle* gone) {
        if (active_ != nullptr) active_->Erase(gone);
    }

private:
    void Erase(ObjectHandle* gone);
    std::vector<ObjectHandle*>& sink_;
    RefCopyRecorder* previous_;
    static inline RefCopyRecorder* active_ = nullptr;
};

// A weak handle to an Object that reads as null once the object has been destroyed.
// Cheap to copy and to resolve (an index and a generation compare).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? HandleOf(object) : ObjectHandle{}) {
        Object::Retain(handle_);
    }
    Ref(T& object) : handle_(HandleOf(&object)) { Object::Retain(handle_); }
    Ref(const Ref& other) : handle_(other.handle_) {
        Object::Retain(handle_);
        RefCopyRecorder::Notify(&handle_);
    }
    ~Ref() {
        Object::Release(handle_);
        RefCopyRecorder::Forget(&handle_);
    }
    Ref& operator=(const Ref& other) {
        Object::Retain(other.handle_);
        Object::Release(handle_);
        handle_ = other.handle_;
        return *this;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs T derived from engine::Object");
        return static_cast<T*>(Object::Resolve(handle_));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }

    ObjectHandle handle() const { return handle_; }
    void Reset() {
        Object::Release(handle_);
        handle_ = {};
    }
    // For Instantiate: points a recorded copy at the copied object.
    static void Repoint(ObjectHandle* handle, ObjectHandle target) {
        Object::Release(*handle);
        *handle = target;
        Object::Retain(target);
    }

private:
    static ObjectHandle HandleOf(const T* object) {
        return static_cast<const Object*>(object)->handle();
    }
    ObjectHandle handle_;
};

}  // namespace engine
