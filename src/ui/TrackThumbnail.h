#pragma once
// TrackThumbnail: a level's own track drawn small in a UI rect, for the level-start screen. The rect
// stands for the play field as the camera shows it (the reference screen, 100 pixels a world unit),
// so the track, its end hole and the shooter sit where the level puts them. Reads the level's path
// file (LevelPath<N>) when SetLevel is called; a level without a readable path shows no track.
//
// Template fields: edgeColor, laneColor, holeColor, shooterColor and those of a graphic.
#include <vector>

#include "engine/Graphic.h"

class TrackThumbnail : public mc::Graphic {
public:
    MC_COMPONENT(TrackThumbnail)
    mc::Color edgeColor{1, 0.95f, 0.82f, 1};
    mc::Color laneColor{0.45f, 0.29f, 0.17f, 1};
    mc::Color holeColor{0.12f, 0.06f, 0.2f, 1};
    mc::Color shooterColor{0.3f, 0.75f, 0.45f, 1};

    // World widths of the drawn track: its dark edge and its light lane (a ball is 0.5 across).
    static constexpr float kEdgeWidth = 0.62f;
    static constexpr float kLaneWidth = 0.4f;
    static constexpr float kHoleRadius = 0.42f;
    static constexpr float kShooterRadius = 0.36f;
    static constexpr int kSamplesPerPiece = 8;

    // Shows level N's track (and shooter); false when its path file does not read.
    bool SetLevel(int level);
    // The sampled track in world units (empty without one).
    const std::vector<mc::Vec3>& Points() const { return points_; }
    // The half extent of the play field in world units that the rect stands for.
    static mc::Vec2 FieldHalfSize();

    void Fields(mc::FieldVisitor& v) override;

protected:
    void PopulateMesh(mc::UIMesh& mesh, const mc::MeshContext& ctx) override;

private:
    std::vector<mc::Vec3> points_;
    mc::Vec3 shooter_;
    bool hasShooter_ = false;
};
