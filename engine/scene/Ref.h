#pragma once
// Ref<T>: a weak handle to a scene object, a transform or a component. It reads empty when
// never set or when its object has been destroyed; `->` and `*` on an empty ref throw
// MissingReference, which the frame loop logs with the path of the hook that used it.
#include "engine/core/Errors.h"
#include "engine/scene/Object.h"

#include <memory>
#include <type_traits>

namespace jobsite {

class RefBase {
public:
    RefBase() = default;
    explicit RefBase(const Object* o) { set(o); }

    Object* object() const { return handle_ ? handle_->target : nullptr; }
    void set(const Object* o) { handle_ = o ? o->handle() : nullptr; }
    void reset() { handle_.reset(); }
    explicit operator bool() const { return object() != nullptr; }

    [[noreturn]] static void throwMissing(const char* what);

    friend bool operator==(const RefBase& a, const RefBase& b) { return a.object() == b.object(); }

private:
    std::shared_ptr<ObjectHandle> handle_;
};

template <class T> class Ref : public RefBase {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p)
        : RefBase(p) {}
    Ref(T& p)
        : RefBase(&p) {}
    template <class U>
    requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)
        : RefBase(other.get()) {}

    // The target, or null when empty. Set only with T, so the cast is exact.
    T* get() const { return static_cast<T*>(object()); }

    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    Ref& operator=(T* p) {
        set(p);
        return *this;
    }

private:
    T& checked() const {
        T* p = get();
        if (!p) {
            throwMissing("a reference that was never set or whose object was destroyed");
        }
        return *p;
    }
};

} // namespace jobsite
