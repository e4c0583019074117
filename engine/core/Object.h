#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when a Ref whose object is gone is dereferenced.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Identity of a live engine object: a slot in the object table and the generation it had when
// the object took it. A slot is reused only after its generation moves on, so stale handles fail.
struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
};

// Base of everything a Ref can point at (game objects and components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    // A stable number for this object while it lives; used by templates and clones.
    uint64_t InstanceId() const { return (uint64_t(handle_.generation) << 32) | handle_.slot; }

    static bool IsAlive(ObjectHandle h);
    // Number of live objects; tests use it to find leaks.
    static size_t LiveCount();

private:
    ObjectHandle handle_;
};

// A weak handle: tests false once its object is destroyed, never dangles.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) handle_ = static_cast<const Object*>(p)->Handle();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return ptr_ && Object::IsAlive(handle_) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Equality follows the engine's null rules: a dead Ref equals nullptr and every other dead Ref.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* Checked() const {
        T* p = Get();
        if (!p) throw MissingReferenceError("The object behind this reference has been destroyed");
        return p;
    }

    T* ptr_ = nullptr;
    ObjectHandle handle_;
};

}  // namespace engine
