/*
 * Puts a score text on a pooled node through Place, after which canrecycle decides whether Update
 * runs the clock that hands the node back to its pool.
 */
#include "balls/ScoreText.h"

#include <cstdio>

#include "balls/GameObjectGen.h"
#include "engine/Fields.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "engine/Tweens.h"
#include "frame/TextNumber.h"
#include "path/LevelEngine.h"

void ScoreText::Fields(mc::FieldVisitor& v) {
    v.Field("recycleTime", recycleTime);
    v.Link("score_text", score_text);
}

void ScoreText::Awake() {
    if (!score_text) score_text = node()->FindDeep("Score");
    canrecycle = false;
}

void ScoreText::Place(const std::string& text, mc::Vec3 position) {
    // The caller's z is dropped: a pop-up sits at -2 whatever depth it was given.
    node()->SetPosition(mc::Vec3(position.x, position.y, -2));
    shownText = text;
    LevelEngine::SetText(score_text, text);
    node()->SetActive(true);
}

void ScoreText::Show(float score, mc::Vec3 position) {
    Show(ShortestDecimal(score), position);
}

void ScoreText::Show(const std::string& score, mc::Vec3 position) {
    Place("+" + score, position);
    canrecycle = true;
    totalTime = 0;
    // The target height is read after Place, so the rise of one unit starts from the new position.
    mc::Tweens::LocalMoveY(node(), node()->localPosition.y + 1, recycleTime);
}

void ScoreText::Show(float score, mc::Vec3 position, bool isTest) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(score));
    Place(std::string("+") + buf, position);
    canrecycle = !isTest;
}

void ScoreText::Update() {
    if (!canrecycle) return;
    totalTime += mc::Time::deltaTime;
    if (totalTime >= recycleTime) {
        totalTime = 0;
        // canrecycle is off before the node goes back, so a pooled pop-up does not return itself a
        // second time.
        canrecycle = false;
        GameObjectGen::Instance()->RecycleGameObject(node(), "ScoreText");
    }
}
