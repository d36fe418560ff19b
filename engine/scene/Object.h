#pragma once
// Base of everything a Ref can point at: scene objects and components. Each object owns a
// small shared handle; refs hold the handle, so a destroyed object reads as empty through them.
#include <memory>

namespace jobsite {

class Object;

struct ObjectHandle {
    Object* target = nullptr; // null once the object is gone
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<ObjectHandle>& handle() const { return handle_; }

    // Marked by destroy(); the object goes at the end of the frame.
    bool destroyRequested() const { return destroyRequested_; }

protected:
    friend class Scene;
    bool destroyRequested_ = false;

private:
    std::shared_ptr<ObjectHandle> handle_;
};

} // namespace jobsite
