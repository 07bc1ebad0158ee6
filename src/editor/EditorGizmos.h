#pragma once
// EditorGizmos: what the path editor draws over the level: the HUD areas the track must avoid, the
// pull lines of each quadratic piece, the sampled points, the handles (track points round, pulls
// square, the selected one yellow), the start, end and shooter markers with the shooter's clearance,
// and a red mark wherever a path rule is broken. Reads the edit session of PathEditor.
#include "engine/Renderer.h"
#include "track/PathRules.h"

class EditorGizmos : public mc::Renderer {
public:
    MC_COMPONENT(EditorGizmos)
    PathRules::Report report;  // the latest checks, set by PathEditor

    float SortDepth(const mc::Affine2D&) const override { return kDepth; }
    void Draw(mc::GeometryBatch& batch, const mc::ScreenMap& map, const mc::Affine2D& world) override;

private:
    static constexpr float kDepth = -3;  // over the track and its markers
};
