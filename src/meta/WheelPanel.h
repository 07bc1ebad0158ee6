#pragma once
// WheelPanel: the lucky wheel, opened from the hall's wheel button and by the pet panel when a food
// runs out. Ten sectors carry the wheel table's rewards; each spin is paid by a rewarded advert (at
// once with adverts off), draws a sector by the table's chances, turns the wheel to it and grants its
// reward through the reward panel.
#include <vector>

#include "ui/ActionUIBase.h"

namespace mc {
class Button;
class Node;
}  // namespace mc

class WheelPanel : public ActionUIBase {
public:
    MC_PANEL(WheelPanel)
    mc::Node* ItemsRoot_Transform = nullptr;  // child k is sector k
    std::vector<float> chance;                // cumulative upper bounds, in percent
    int RewardId = 0;                         // the sector of the last draw
    mc::Button* BtnSpin = nullptr;
    mc::Button* BtnClose = nullptr;
    mc::Node* WheelRotate = nullptr;

    static constexpr float kSpinSeconds = 3;
    // The wheel turns to -(kSpinTurns - kSectorDegrees * sector) degrees: seven full turns and the
    // sector's place, counted from where it stands.
    static constexpr float kSpinTurns = 2520;
    // The angle a spin from `from` degrees ends at for that sector (at least kSpinTurns on).
    static float SpinEnd(float from, int sector);
    static constexpr float kSectorDegrees = 36;

    void Fields(mc::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnEnter() override;

    void SpinOnClick();
    // The sector of a number from 1 to 99 by the cumulative bounds; sector 1 when none fits.
    int GenChance(int num) const;
    void CloseWheel();

    static std::string GetImgNameForType(const std::string& type);
    static std::string GetImgNameForId(int id);
    static void RegisterCalls();

private:
    void Spin();
};
