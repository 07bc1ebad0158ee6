#include "game/GameComponents.h"

#include "engine/ComponentRegistry.h"
#include "frame/CoroutineMgr.h"
#include "frame/GameRoot.h"
#include "ui/FBMgr.h"
#include "ui/ResourceManager.h"

void RegisterGameComponents() {
    using mc::ComponentRegistry;
    ComponentRegistry::Register<GameRoot>("GameRoot");
    ComponentRegistry::Register<CoroutineMgr>("CoroutineMgr");
    ComponentRegistry::Register<ResourceManager>("ResourceManager");
    ComponentRegistry::Register<FBMgr>("FBMgr");
}
