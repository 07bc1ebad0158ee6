#pragma once
// The level screens' calls into the hall's screens (piggy bank, prop shop, life shop, coin shop), in one
// place. The hall's screens sit above this layer, so they install the calls that hand their panels a
// value (the deposit, the shop page); without them each panel is only opened by class name. Every
// call is also recorded for tests and state dumps.
#include <functional>
#include <string>
#include <vector>

class MetaCalls {
public:
    // CatPanel: opened and Init(coinNum).
    static void OpenCatPanel(int coinNum);
    // PropsPanel: opened and OpenPanel(index) (skill slot 1 to 4).
    static void OpenPropsPanel(int index);
    // BuyLifePanel, GetCoinPanel: opened.
    static void OpenBuyLifePanel();
    static void OpenGetCoinPanel();

    // Installed by the hall's screens: open CatPanel and Init(coinNum); open PropsPanel and OpenPanel(index).
    static inline std::function<void(int)> openCatPanel;
    static inline std::function<void(int)> openPropsPanel;

    struct Journal {
        std::vector<int> catDeposits;
        std::vector<int> propsPages;
        int buyLifeOpened = 0;
        int getCoinOpened = 0;
    };
    static Journal& Log();
    static void Reset();
};
