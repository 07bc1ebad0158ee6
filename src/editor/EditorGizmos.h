#pragma once
// EditorGizmos: what the path editor draws over the level: the screen's edge and the HUD areas the
// track must avoid, the grid when snapping, the pull lines of each quadratic piece, the sampled points,
// the handles (track points round, a ring round the smooth ones and a bar across the aligned ones,
// pulls square, the selection yellow), the start, end and shooter markers with the shooter's
// clearance, the box of a selection being dragged out, and a mark wherever a path rule is broken.
// Handles keep their size on screen whatever the zoom. PathEditor hands it the session it shows.
#include "engine/Renderer.h"
#include "track/PathRules.h"

class EditSession;
class PathEditor;

class EditorGizmos : public mc::Renderer {
public:
    MC_COMPONENT(EditorGizmos)

    // What to draw: the session's level and selection (it must outlive the gizmos or be handed
    // again), the latest checks of its document, and the editor whose box selection to show.
    void Show(const EditSession& session, PathRules::Report report, const PathEditor* editor);

    float SortDepth(const mc::Affine2D&) const override { return kDepth; }
    void Draw(mc::GeometryBatch& batch, const mc::ScreenMap& map, const mc::Affine2D& world) override;

private:
    static constexpr float kDepth = -3;  // over the track and its markers

    const EditSession* session_ = nullptr;
    const PathEditor* editor_ = nullptr;
    PathRules::Report report_;
};
