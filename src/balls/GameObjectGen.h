#pragma once
// GameObjectGen: the one factory of scene objects made from templates by name, fresh or from named
// pools (one GameObjectPool per template name, made on first use), and the placer of short-lived
// effects. Fresh objects whose name contains "Ball" are numbered with one running counter (Ball0,
// Ball1, ShootBall2). One per scene; it does not register as a singleton.
#include <array>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "balls/EffectType.h"
#include "balls/GameObjectPool.h"
#include "balls/SGen.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "frame/MonoSingleton.h"

class GameObjectGen : public MonoSingleton<GameObjectGen>, public SGen<mc::Node> {
public:
    MC_COMPONENT(GameObjectGen)

    std::map<std::string, std::unique_ptr<GameObjectPool<mc::Node>>> dictPool;
    int index = 0;
    // Break effects by colour number - 1.
    std::array<std::string, 5> effectBallBroken{"qiusui_red", "qiusui_green", "qiusui_yellow",
                                                "qiusui_violet", "qiusui_blue"};

    void Awake() override {}
    // A fresh copy of the template at the scene root, named as above; nullptr when there is no template.
    mc::Node* Create(const std::string& objName) override;
    // A pooled object, made a child of parent (world position kept) and activated.
    mc::Node* CreateGameObjectRepeat(const std::string& objName, mc::Node* parent = nullptr);
    mc::Node* CreateGameObject(const std::string& name);
    mc::Node* CreateGameObject(const std::string& name, mc::Node* parent);
    // Gives the object to the pool of that name and deactivates it; nothing without such a pool.
    void RecycleGameObject(mc::Node* recyleObj, const std::string& objName);
    // Gives the object to the pool named like it (the caller has deactivated it).
    void RecycleGameObject(mc::Node* recyleObj);
    // A break effect (effectId = colour number 1 to 5), the light-ball explosion or fireworks, pooled, as a
    // child of the path controller's object at pos.
    void CreateEffect(EffectType effectType, mc::Vec3 pos, int effectId);

    // The pool of that name, or nullptr (tests).
    GameObjectPool<mc::Node>* Pool(const std::string& name);
};
