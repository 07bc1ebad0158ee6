/*
 * Records each request for a hall screen in a shared journal, then opens the screen. The cat and
 * props panels prefer an installed function, which receives the value; otherwise the panel opens
 * by name and the value stays only in the journal.
 */
#include "ui/MetaCalls.h"

#include "frame/GameLog.h"
#include "frame/ResourceManager.h"
#include "ui/UIManager.h"

namespace {
MetaCalls::Journal journal;

// Opens a hall panel when its template is there; until the hall's screens exist the call is only
// recorded.
UIBase* Open(const char* name) {
    auto* rm = ResourceManager::Instance();
    // Comes before the search because resDictContainer is read directly here.
    rm->LoadAllRes();
    auto it = rm->resDictContainer.find(name);
    if (it == rm->resDictContainer.end() || it->second->kind != mc::ResourceKind::Template) {
        GameLog::PrintCom(std::string("MetaCalls: no template ") + name + " yet");
        return nullptr;
    }
    return UIManager::Instance()->OpenUI(name);
}
}  // namespace

MetaCalls::Journal& MetaCalls::Log() {
    return journal;
}
void MetaCalls::Reset() {
    // Clears the records only; the installed functions stay.
    journal = Journal{};
}

void MetaCalls::OpenCatPanel(int coinNum) {
    // Recorded before opening, so the call counts even when no template is found.
    journal.catDeposits.push_back(coinNum);
    if (openCatPanel)
        openCatPanel(coinNum);
    else
        Open("CatPanel");
}

void MetaCalls::OpenPropsPanel(int index) {
    journal.propsPages.push_back(index);
    if (openPropsPanel)
        openPropsPanel(index);
    else
        Open("PropsPanel");
}

void MetaCalls::OpenBuyLifePanel() {
    ++journal.buyLifeOpened;
    Open("BuyLifePanel");
}

void MetaCalls::OpenGetCoinPanel() {
    ++journal.getCoinOpened;
    Open("GetCoinPanel");
}
