#pragma once
// Registers the level's component types by name, so templates and the "Game" scene can name them:
// BezierPathController, BezierPoint, CommonBall, ShootBall, BallEndTrigger, BallGen, GameManager,
// BallShoot, GameObjectGen, ObjectGen, AutoRecycle, ScoreText. Called once at start-up.
class LevelComponents {
public:
    static void Register();
};
