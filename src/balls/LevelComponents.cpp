/*
 * Binds each component class of a level to the text name the engine's registry stores it under.
 * Register keeps no state and makes one call per class, covering the path, the balls, the
 * factories, the pet, the bot and the run statistics.
 */
#include "balls/LevelComponents.h"

#include "balls/AutoRecycle.h"
#include "balls/AutoplayBot.h"
#include "balls/BallEndTrigger.h"
#include "balls/BallGen.h"
#include "balls/BallShoot.h"
#include "balls/CommonBall.h"
#include "balls/EgyptianFox.h"
#include "balls/GameManager.h"
#include "balls/GameObjectGen.h"
#include "balls/ObjectGen.h"
#include "balls/PetBase.h"
#include "balls/ScoreText.h"
#include "balls/ShootBall.h"
#include "balls/Skill.h"
#include "engine/ComponentRegistry.h"
#include "path/BezierPathController.h"
#include "path/BezierPoint.h"
#include "path/LevelRunStats.h"

void LevelComponents::Register() {
    // The quoted text is the key and is independent of the C++ type name. Renaming a class is
    // harmless while its string stays, but changing a string breaks the data that uses the old
    // one.
    mc::ComponentRegistry::Register<BezierPathController>("BezierPathController");
    mc::ComponentRegistry::Register<BezierPoint>("BezierPoint");
    mc::ComponentRegistry::Register<CommonBall>("CommonBall");
    mc::ComponentRegistry::Register<ShootBall>("ShootBall");
    mc::ComponentRegistry::Register<BallEndTrigger>("BallEndTrigger");
    mc::ComponentRegistry::Register<BallGen>("BallGen");
    mc::ComponentRegistry::Register<GameManager>("GameManager");
    mc::ComponentRegistry::Register<BallShoot>("BallShoot");
    mc::ComponentRegistry::Register<GameObjectGen>("GameObjectGen");
    mc::ComponentRegistry::Register<Skill>("Skill");
    // The base pet and the fox are registered separately, since a registration covers just the
    // type it names.
    mc::ComponentRegistry::Register<PetBase>("PetBase");
    mc::ComponentRegistry::Register<EgyptianFox>("EgyptianFox");
    mc::ComponentRegistry::Register<ObjectGen>("ObjectGen");
    mc::ComponentRegistry::Register<AutoRecycle>("AutoRecycle");
    mc::ComponentRegistry::Register<ScoreText>("ScoreText");
    mc::ComponentRegistry::Register<AutoplayBot>("AutoplayBot");
    mc::ComponentRegistry::Register<LevelRunStats>("LevelRunStats");
}
