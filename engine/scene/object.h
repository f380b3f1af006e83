#pragma once

#include "engine/time/life_token.h"

namespace bw {

// Base of everything that lives in the world and can be removed: scene objects and components.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const Life& life() const { return life_; }
    // True once removal has been requested; the object stays usable until the end of the frame.
    bool removalPending() const { return removalPending_; }

private:
    friend class World;
    Life life_;
    bool removalPending_ = false;
};

}  // namespace bw
