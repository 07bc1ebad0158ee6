#pragma once
// Base of everything that can be destroyed (nodes and components): carries the life token that Ref<T>
// handles check, so code can ask "does this still exist" after a deferred destroy has run.
#include <cstdint>
#include <memory>

namespace mc {

struct LifeToken {
    bool alive = true;
};

class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()), instanceId_(++nextId_) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life_->alive = false; }

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    uint64_t InstanceId() const { return instanceId_; }

private:
    std::shared_ptr<LifeToken> life_;
    uint64_t instanceId_;
    static inline uint64_t nextId_ = 0;
};

}  // namespace mc
