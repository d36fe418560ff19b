/*
 * Gives each object its handle and empties it on destruction, so refs that outlive the object read
 * null.
 */
#include "engine/scene/Object.h"

namespace jobsite {

Object::Object()
    : handle_(std::make_shared<ObjectHandle>(ObjectHandle{this})) {}

Object::~Object() {
    handle_->target = nullptr;
}

} // namespace jobsite
