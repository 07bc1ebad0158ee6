#pragma once
// A sprite held by name: components keep the name as a plain field (templates and game code set
// it) and resolve it here only when it changes.
#include <memory>
#include <string>

#include "engine/Sprite.h"

namespace mc {

class SpriteRef {
public:
    Sprite* Resolve(const std::string& name) {
        if (!resolved_ || name != name_) {
            resolved_ = true;
            name_ = name;
            sprite_ = name.empty() ? nullptr : Sprite::Get(name);
        }
        return sprite_.get();
    }
    // Sets a sprite directly; `nameField` is updated so the next Resolve keeps it.
    void Set(std::shared_ptr<Sprite> s, std::string& nameField) {
        sprite_ = std::move(s);
        name_ = nameField = sprite_ ? sprite_->Name() : std::string();
        resolved_ = true;
    }
    const std::shared_ptr<Sprite>& Shared() const { return sprite_; }

private:
    std::string name_;
    std::shared_ptr<Sprite> sprite_;
    bool resolved_ = false;
};

}  // namespace mc
