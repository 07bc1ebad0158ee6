#pragma once
// Base of effects that rewrite a UI graphic's mesh after the graphic builds it (gradients, shadows,
// outlines; the game adds its own). Effects on the graphic's node apply in component order whenever
// the mesh is rebuilt; enabling or disabling one rebuilds it. An effect whose own fields change
// says so through Changed() (or calls SetDirty()).
#include "engine/ComponentRegistry.h"
#include "engine/UIMesh.h"

namespace mc {

class MeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(UIMesh& mesh) = 0;
    // True once after the effect's settings changed since the last rebuild.
    virtual bool Changed() {
        bool d = dirty_;
        dirty_ = false;
        return d;
    }
    void SetDirty() { dirty_ = true; }

private:
    bool dirty_ = false;
};

}  // namespace mc
