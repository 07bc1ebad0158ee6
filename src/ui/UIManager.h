#pragma once
// UIManager: opens panels by class name under the screen canvas "GameUI", keeps one panel of each
// class (uiDict) and a stack of the panels in the order they were opened (uiMoveList, top last), and
// closes them top first. Survives scene loads; the panels of a scene go with it, and a registration
// whose panel has gone is replaced by a new copy at the next OpenUI. Also plays the flying-item effect
// of the reward screens.
#include <map>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "frame/MonoSingleton.h"
#include "ui/MoveList.h"
#include "ui/UIBase.h"

namespace mc {
class RectTransform;
}

class UIManager : public MonoSingleton<UIManager> {
public:
    MC_COMPONENT(UIManager)
    std::map<std::string, mc::Ref<UIBase>> uiDict;
    MoveList<mc::Ref<UIBase>> uiMoveList;

    // The scene's canvas node "GameUI", made (overlay, 640 x 1136 reference, taking input) when missing.
    mc::Node* UICanvasTran();
    mc::RectTransform* UICanvasRect();

    // Shows the panel on top (made from its template on first use in the scene).
    UIBase* OpenUI(const std::string& uiname);
    template <class T>
    T* OpenUI() {
        return dynamic_cast<T*>(OpenUI(T::ClassName()));
    }
    // Makes the panel hidden, just under the top of the stack; nothing when it is registered already.
    UIBase* OpenUIForGet(const std::string& uiname);
    // The registered panel of class T, else one made hidden by OpenUIForGet.
    template <class T>
    T* GetUI() {
        if (UIBase* p = Registered(T::ClassName())) return dynamic_cast<T*>(p);
        return dynamic_cast<T*>(OpenUIForGet(T::ClassName()));
    }
    // The registered panel of class T, or nullptr; makes nothing.
    template <class T>
    T* UIisExist() {
        return dynamic_cast<T*>(Registered(T::ClassName()));
    }
    UIBase* GetRegistered(const std::string& uiname) { return Registered(uiname); }

    void CloseUI(const std::string& uiName);
    void CloseUI(UIBase* uIBase);
    template <class T>
    void CloseUI() {
        CloseUI(std::string(T::ClassName()));
    }
    void CloseAllUI();
    void AddUI(UIBase* uIBase);
    void RemoveUI(UIBase* uIBase);

    // Flies item icons from start to end under genRoot; returns when the last one arrives (seconds),
    // 0 when nothing is shown.
    float FlyItemAnim(int imgid, int num, mc::Vec3 start, mc::Vec3 end, mc::Node* genRoot);

    // Places a screen-canvas node at a world point of the canvas (screen pixels). A node that was never
    // laid out takes its template place first, so the new place is not overwritten by it.
    static void PlaceOnCanvas(mc::Node* n, mc::Vec3 position);

    // The panel on top of the stack (nullptr when empty or gone).
    UIBase* Top();

private:
    UIBase* Registered(const std::string& uiname);
    UIBase* MakePanel(const std::string& uiname);
    void StackStep(UIBase* p);
    void DropGoneEntries();
};
