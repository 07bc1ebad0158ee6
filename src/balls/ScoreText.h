#pragma once
// The floating score pop-up ("+20", "Combo x2\n+200"): shown at a world position, it rises one unit over
// 0.75 s and then gives itself back to the pool "ScoreText". Its text is the child "Score".
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "frame/TextNumber.h"

class ScoreText : public mc::Behaviour {
public:
    MC_COMPONENT(ScoreText)

    mc::Node* score_text = nullptr;  // the child "Score"
    float recycleTime = 0.75f;
    bool canrecycle = true;
    float totalTime = 0;
    // The text shown last (also readable when there is no text part).
    std::string shownText;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    // "+" and the score in its shortest decimal form (10 -> +10, 12.5 -> +12.5).
    void Show(float score, mc::Vec3 position);
    // "+" and the text unchanged.
    void Show(const std::string& score, mc::Vec3 position);
    // Authoring label: "+" and the score with two decimals; stays until recycled by hand when isTest.
    void Show(float score, mc::Vec3 position, bool isTest);

    // A number as the pop-up writes it: its shortest decimal form ("10", "12.5", "0.1").
    static std::string ShortestNumber(float v) { return ShortestDecimal(v); }

private:
    void Place(const std::string& text, mc::Vec3 position);
};
