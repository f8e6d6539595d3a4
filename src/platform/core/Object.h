#pragma once
// Base of everything the scene owns (objects and components), and the weak reference to it.
// Each live Object holds a slot in one table; a slot's generation changes when its Object dies,
// so a Ref made earlier answers that its target is gone instead of dangling.
#include <cstdint>

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    struct Handle {
        uint32_t index = 0;
        uint32_t generation = 0;  // 0 never names a live Object
        bool operator==(const Handle&) const = default;
    };
    Handle handle() const { return handle_; }
    static Object* Resolve(Handle h);

  private:
    Handle handle_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(T* target) : handle_(target ? target->handle() : Object::Handle{}) {}
    Ref(T& target) : handle_(target.handle()) {}

    T* get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }

  private:
    Object::Handle handle_;
};
