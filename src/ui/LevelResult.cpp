#include "ui/LevelResult.h"

#include "engine/Node.h"
#include "engine/Time.h"
#include "ui/GameLosePanel.h"
#include "ui/GameWinPanel.h"
#include "ui/UIManager.h"

namespace {
// The clock sums whole steps: allow a rounding's worth so that N steps of 1/N s read as one second.
constexpr double kStepRounding = 0.0005;
}  // namespace

bool LevelResult::ScreenUp() {
    UIManager* ui = UIManager::Existing();
    UIBase* win = ui ? ui->UIisExist<GameWinPanel>() : nullptr;
    UIBase* lose = ui ? ui->UIisExist<GameLosePanel>() : nullptr;
    return (win && win->node()->ActiveInHierarchy()) || (lose && lose->node()->ActiveInHierarchy());
}

bool LevelResult::ShownFor(float seconds) {
    if (!ScreenUp()) {
        shownAt_ = -1;
        return false;
    }
    if (shownAt_ < 0) shownAt_ = mc::Time::unscaledTime;
    return mc::Time::unscaledTime - shownAt_ >= seconds - kStepRounding;
}
