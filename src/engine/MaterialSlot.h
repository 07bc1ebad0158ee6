#pragma once
// The material of a mesh or line renderer: a shared material (by name, or set by code) and, once
// someone asks for the renderer's own material, a private copy that only this renderer draws with.
// Template fields: material (shared, by name), texture, color, mainTextureOffset, mainTextureScale
// (these four, when given, go into the renderer's own copy).
#include <memory>
#include <string>

#include "engine/Material.h"

namespace mc {

class FieldVisitor;

class MaterialSlot {
public:
    void Fields(FieldVisitor& v);
    // What is drawn: the private copy if there is one, else the shared material (may be null).
    Material* Current() const { return instance_ ? instance_.get() : shared_.get(); }
    // The private copy, made from the shared material (or blank) on first use.
    Material* Instance();
    Material* Shared() const { return shared_.get(); }
    // Puts a material on the renderer; a private copy made earlier is dropped.
    void SetShared(std::shared_ptr<Material> m);

private:
    std::string name_;
    std::shared_ptr<Material> shared_, instance_;
};

}  // namespace mc
