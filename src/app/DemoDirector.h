#pragma once
// The engine demo scene's driver: rolls and tweens the sample balls, counts with a routine and answers
// the button. It shows the whole path from content to screen before the game's own scenes exist.
#include "engine/ComponentRegistry.h"
#include "engine/Node.h"

namespace mc {
class Text;
class Button;
}  // namespace mc

class DemoDirector : public mc::Behaviour {
public:
    MC_COMPONENT(DemoDirector)
    mc::Node* mover = nullptr;
    std::vector<mc::Node*> rollers;
    mc::Text* counter = nullptr;
    mc::Button* button = nullptr;
    float rollSpeed = 1.5f;  // ball rotations per second

    void Fields(mc::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    mc::Routine Count();
    int ticks_ = 0;
    int clicks_ = 0;
    float roll_ = 0;
};
