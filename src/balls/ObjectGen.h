#pragma once
// A second factory singleton whose Create makes nothing; no part of the game uses it.
#include "balls/SGen.h"
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"
#include "frame/MonoSingleton.h"

class ObjectGen : public MonoSingleton<ObjectGen>, public SGen<mc::Node> {
public:
    MC_COMPONENT(ObjectGen)
    mc::Node* Create(const std::string&) override { return nullptr; }
};
