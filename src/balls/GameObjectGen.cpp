/*
 * Makes scene objects from named templates, either fresh or through one pool per name kept in
 * dictPool. A pooled request goes to the pool, which hands back a waiting object or calls Create
 * here for a new one. Recycling puts the object back under the same name, so the name used to take
 * it and the name used to return it must match. CreateEffect turns an effect kind into a template
 * name and takes the pooled route.
 */
#include "balls/GameObjectGen.h"

#include "engine/Resources.h"
#include "frame/ResourceManager.h"
#include "path/BezierPathController.h"

mc::Node* GameObjectGen::Create(const std::string& objName) {
    mc::Node* obj = ResourceManager::Instance()->Instantiate(objName);
    if (!obj) return nullptr;
    // The counter is shared by all names containing "Ball": after Ball0, a ShootBall becomes
    // ShootBall1. Such a name no longer equals its pool's key, so numbered objects go back through
    // the overload that takes the pool name.
    if (objName.find("Ball") != std::string::npos) {
        obj->name = objName + std::to_string(index);
        ++index;
    } else {
        obj->name = objName;
    }
    return obj;
}

mc::Node* GameObjectGen::CreateGameObjectRepeat(const std::string& objName, mc::Node* parent) {
    // Indexing adds an empty entry for a new name, which the next line fills; the pool gets this
    // object as its factory.
    auto& pool = dictPool[objName];
    if (!pool) pool = std::make_unique<GameObjectPool<mc::Node>>(this);
    mc::Node* obj = pool->Allocate(objName);
    if (!obj) return nullptr;
    if (parent) obj->SetParent(parent, true);
    obj->SetActive(true);
    return obj;
}

mc::Node* GameObjectGen::CreateGameObject(const std::string& name) {
    mc::Node* obj = ResourceManager::Instance()->Instantiate(name);
    if (obj) obj->name = name;
    return obj;
}

mc::Node* GameObjectGen::CreateGameObject(const std::string& name, mc::Node* parent) {
    mc::Node* obj = ResourceManager::Instance()->Instantiate(name, parent);
    if (obj) obj->name = name;
    return obj;
}

void GameObjectGen::RecycleGameObject(mc::Node* recyleObj, const std::string& objName) {
    if (!recyleObj) return;
    auto it = dictPool.find(objName);
    if (it == dictPool.end()) return;
    it->second->Recyle(recyleObj);
    recyleObj->SetActive(false);
}

void GameObjectGen::RecycleGameObject(mc::Node* recyleObj) {
    if (!recyleObj) return;
    auto it = dictPool.find(recyleObj->name);
    if (it == dictPool.end()) return;
    it->second->Recyle(recyleObj);
}

void GameObjectGen::CreateEffect(EffectType effectType, mc::Vec3 pos, int effectId) {
    std::string name;
    switch (effectType) {
        case EffectType::Yanhua:
            name = "yan_hua";
            break;
        case EffectType::LightBallBomb:
            name = "light_bomb";
            break;
        case EffectType::BallBroken:
            // Dragonflies and stones have no break effect.
            if (effectId < 1 || effectId > 5) return;
            // Colour number 1 reads entry 0 and 5 reads entry 4; the range check above keeps the
            // index inside the array.
            name = effectBallBroken[effectId - 1];
            break;
    }
    BezierPathController* path = BezierPathController::Existing();
    mc::Node* fx = CreateGameObjectRepeat(name, path ? path->node() : nullptr);
    if (fx) fx->SetPosition(pos);
}

GameObjectPool<mc::Node>* GameObjectGen::Pool(const std::string& name) {
    // Uses find rather than indexing, so that asking for an unknown name does not leave an empty
    // entry behind.
    auto it = dictPool.find(name);
    return it == dictPool.end() ? nullptr : it->second.get();
}
