#pragma once
// EditorGizmos: what the path editor draws over the level: the HUD areas the track must avoid, the
// pull lines of each quadratic piece, the sampled points, the handles (track points round, pulls
// square, the selected one yellow), the start, end and shooter markers with the shooter's clearance,
// and a red mark wherever a path rule is broken. PathEditor hands it the document it shows.
#include "engine/Renderer.h"
#include "track/PathRules.h"

class LevelEditDoc;

class EditorGizmos : public mc::Renderer {
public:
    MC_COMPONENT(EditorGizmos)

    // What to draw: the document (it must outlive the gizmos or be handed again), the selected
    // handle (-1: the shooter, -2: none) and the latest checks of the document.
    void Show(const LevelEditDoc& doc, int selected, PathRules::Report report);

    float SortDepth(const mc::Affine2D&) const override { return kDepth; }
    void Draw(mc::GeometryBatch& batch, const mc::ScreenMap& map, const mc::Affine2D& world) override;

private:
    static constexpr float kDepth = -3;  // over the track and its markers

    const LevelEditDoc* doc_ = nullptr;
    int selected_ = -2;
    PathRules::Report report_;
};
