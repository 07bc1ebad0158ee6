/*
 * Opens, stacks and closes the panels on the shared screen canvas. uiDict finds a panel by name,
 * and uiMoveList holds the opening order with the top panel last. OpenUI reuses a live panel or
 * makes one from its template, pauses the panel it covers and then enters it. Both records hold
 * references that turn null when a scene takes its panels away, so gone entries are dropped before
 * the stack is used for opening.
 */
#include "ui/UIManager.h"

#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/ReferenceScreen.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameLog.h"
#include "frame/GameRoot.h"
#include "frame/ResourceManager.h"

namespace {
const char* const kCanvasName = "GameUI";
}

// Finds the canvas by name, or builds it if the scene has none. Its reference size is the shared
// reference screen, so panels keep their layout at other window sizes.
mc::Node* UIManager::UICanvasTran() {
    if (mc::Node* n = mc::World::Get().Find(kCanvasName)) return n;
    mc::Node* n = mc::Node::Create(kCanvasName);
    n->AddComponent<mc::RectTransform>();
    auto* canvas = n->AddComponent<mc::Canvas>();
    canvas->renderMode = mc::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->referenceResolution = {mc::kReferenceScreenWidth, mc::kReferenceScreenHeight};
    canvas->scaleWithScreenSize = true;
    canvas->receivesInput = true;
    return n;
}

mc::RectTransform* UIManager::UICanvasRect() {
    return mc::RectTransform::Of(UICanvasTran());
}

void UIManager::DropGoneEntries() {
    // Panels of an unloaded scene can never be shown again; they leave the stack.
    for (int i = uiMoveList.Count() - 1; i >= 0; --i)
        if (!uiMoveList[i]) uiMoveList.RemoveAt(i);
}

UIBase* UIManager::Registered(const std::string& uiname) {
    auto it = uiDict.find(uiname);
    return it == uiDict.end() ? nullptr : it->second.get();
}

UIBase* UIManager::Top() {
    DropGoneEntries();
    return uiMoveList.Empty() ? nullptr : uiMoveList.Last().get();
}

// Copies the template and picks its panel component: one whose type name equals the template's
// name is preferred, else whatever UIBase the node has. A copy without a panel is destroyed again
// and null is returned.
UIBase* UIManager::MakePanel(const std::string& uiname) {
    mc::Node* copy = ResourceManager::Instance()->Instantiate(uiname, UICanvasTran());
    if (!copy) return nullptr;
    copy->name = uiname;
    UIBase* panel = nullptr;
    for (auto& c : copy->Components())
        if (auto* p = dynamic_cast<UIBase*>(c.get()); p && uiname == p->TypeName()) panel = p;
    if (!panel) panel = copy->GetComponent<UIBase>();
    if (!panel) {
        GameLog::PrintError("Template " + uiname + " has no panel component");
        mc::World::Get().Destroy(copy);
    }
    return panel;
}

// Makes the panel the last entry and pauses the one it covers. With A, B, C on the stack, opening
// A pauses C and leaves B, C, A. Reopening the top panel pauses nothing.
void UIManager::StackStep(UIBase* p) {
    mc::Ref<UIBase> ref(p);
    if (uiMoveList.Contains(ref)) {
        if (uiMoveList.Count() > 1)
            if (UIBase* top = uiMoveList.Last().get(); top && top != p) top->OnPasue();
        uiMoveList.Move(ref, uiMoveList.Count() - 1);
    } else {
        if (!uiMoveList.Empty())
            if (UIBase* top = uiMoveList.Last().get()) top->OnPasue();
        uiMoveList.Add(ref);
    }
}

UIBase* UIManager::OpenUI(const std::string& uiname) {
    UICanvasRect();
    DropGoneEntries();
    auto it = uiDict.find(uiname);
    if (it != uiDict.end()) {
        if (UIBase* p = it->second.get()) {
            p->node()->SetAsLastSibling();
            StackStep(p);
            p->OnEnter();
            return p;
        }
        // The entry's panel went with its scene, so it must be cleared before a new one is made.
        uiDict.erase(it);
    }
    UIBase* p = MakePanel(uiname);
    if (!p) return nullptr;
    p->node()->SetAsLastSibling();
    // Registered and stacked before OnEnter, so code run from there can already find the panel by
    // name and sees it on top.
    AddUI(p);
    StackStep(p);
    p->OnEnter();
    return p;
}

// Prepares a panel without showing it: the node is inactive and OnEnter is not called. It returns
// null if a live panel of that name exists, so it does not serve as a lookup.
UIBase* UIManager::OpenUIForGet(const std::string& uiname) {
    UICanvasRect();
    DropGoneEntries();
    auto it = uiDict.find(uiname);
    if (it != uiDict.end()) {
        if (it->second) return nullptr;
        uiDict.erase(it);  // its scene has gone: make a new one
    }
    UIBase* p = MakePanel(uiname);
    if (!p) return nullptr;
    p->node()->SetAsFirstSibling();
    p->node()->SetActive(false);
    AddUI(p);
    uiMoveList.Add(mc::Ref<UIBase>(p));
    // The hidden panel goes just below the top: A, B becomes A, C, B, and B stays the top panel.
    if (uiMoveList.Count() > 1) uiMoveList.Move(uiMoveList.Count() - 1, uiMoveList.Count() - 2);
    return p;
}

void UIManager::CloseUI(const std::string& uiName) {
    UIBase* p = Registered(uiName);
    if (!p) return;
    p->OnExit();
    DropGoneEntries();
    if (!uiMoveList.Empty()) {
        uiMoveList.RemoveAt(uiMoveList.Count() - 1);
        if (!uiMoveList.Empty())
            if (UIBase* top = uiMoveList.Last().get()) top->OnResume();
    }
}

void UIManager::CloseUI(UIBase* uIBase) {
    if (uIBase) CloseUI(std::string(uIBase->TypeName()));
}

// Leaves from the top down. The panels underneath get no OnResume, as they are about to exit too.
void UIManager::CloseAllUI() {
    while (!uiMoveList.Empty()) {
        if (UIBase* p = uiMoveList.Last().get()) p->OnExit();
        uiMoveList.RemoveAt(uiMoveList.Count() - 1);
    }
}

void UIManager::AddUI(UIBase* uIBase) {
    if (!uIBase) return;
    auto it = uiDict.find(uIBase->TypeName());
    // A live entry is kept; one whose panel has gone is replaced.
    if (it != uiDict.end() && it->second) return;
    uiDict[uIBase->TypeName()] = mc::Ref<UIBase>(uIBase);
}

void UIManager::RemoveUI(UIBase* uIBase) {
    if (uIBase) uiDict.erase(uIBase->TypeName());
}

void UIManager::PlaceOnCanvas(mc::Node* n, mc::Vec3 position) {
    mc::RectTransform::PlaceAt(n, position);
}

// Sends reward icons from start to end and returns the flight time of the last one in seconds:
// 0.075 * 9 + 0.6 = 1.275 for coins, 0.1 * 2 + 0.6 = 0.8 for three of another item. It returns 0
// when there is nothing to fly, no root, or an id missing from the image table.
float UIManager::FlyItemAnim(int imgid, int num, mc::Vec3 start, mc::Vec3 end, mc::Node* genRoot) {
    if (num <= 0 || !genRoot) return 0;
    bool known = false;
    for (auto& row : GameRoot::Instance()->ExcelData().imgMappings)
        if (row.id == imgid) known = true;
    if (!known) return 0;
    // Coins always fly as a handful; other items one icon each.
    const bool coins = imgid == 1;
    const float step = coins ? 0.075f : 0.1f;
    const int count = coins ? 10 : num;
    const std::string sprite = CommonExtension::GetImgNameForId(imgid);
    for (int i = 0; i < count; ++i) {
        mc::Node* icon = ResourceManager::Instance()->Instantiate("FlyReward", genRoot);
        if (!icon) break;
        icon->name = "FlyReward";
        icon->SetActive(true);
        if (auto* img = icon->GetComponentInChildren<mc::Image>(true)) img->SetSprite(sprite);
        PlaceOnCanvas(icon, start);
        icon->localScale = {0, 0, 0};
        // The icons set off together, but each flies one step longer than the one before, so they
        // arrive one after another.
        const float flight = step * static_cast<float>(i) + 0.6f;
        // The tweens finish later, when the icon may already be gone; the reference lets the
        // callbacks notice that, where a plain pointer could not.
        mc::Ref<mc::Node> ref(icon);
        mc::Tweens::Scale(icon, 1.0f, 0.2f).OnComplete([ref, end, flight] {
            mc::Node* n = ref.get();
            if (!n) return;
            mc::Tweens::LocalRotate(n, 180.0f, flight);
            mc::Tweens::Move(n, end, flight).OnComplete([ref] {
                if (mc::Node* m = ref.get()) mc::Tweens::Scale(m, 0.0f, 0.2f);
            });
        });
    }
    return step * static_cast<float>(count - 1) + 0.6f;
}
