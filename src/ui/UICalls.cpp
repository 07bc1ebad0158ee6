/*
 * Turns a button's call text into a method call on a live component. Registration fills a table
 * from type and method name to a function; Call splits the text, checks the table, looks for a
 * target and runs the function on it. Install connects the engine's buttons to Call, with the
 * button's own node as the starting point.
 */
#include "ui/UICalls.h"

#include <map>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "frame/CommonExtension.h"
#include "frame/GameLog.h"
#include "ui/UIManager.h"

namespace {

// A local static is built on first use, so a registration can run at any time, even during program
// start.
std::map<std::string, std::map<std::string, UICalls::Method>>& Table() {
    static std::map<std::string, std::map<std::string, UICalls::Method>> t;
    return t;
}

mc::Component* OfType(mc::Node* n, const std::string& type) {
    for (auto& c : n->Components())
        if (!c->IsDestroying() && type == c->TypeName()) return c.get();
    return nullptr;
}

// Searches depth first, the node itself before its children; a node being destroyed is skipped
// with its whole subtree.
mc::Component* FindInTree(mc::Node* n, const std::string& type) {
    if (n->IsDestroying()) return nullptr;
    if (mc::Component* c = OfType(n, type)) return c;
    for (mc::Node* ch : n->Children())
        if (mc::Component* c = FindInTree(ch, type)) return c;
    return nullptr;
}

}  // namespace

void UICalls::Register(const std::string& type, const std::string& method, Method m) {
    Table()[type][method] = std::move(m);
}

int UICalls::IntArg(const std::string& arg) {
    // Text that is not a number, including an empty argument, counts as 0.
    return CommonExtension::TryIntParse(arg).value_or(0);
}

bool UICalls::Has(const std::string& type, const std::string& method) {
    auto t = Table().find(type);
    return t != Table().end() && t->second.count(method) != 0;
}

bool UICalls::Call(mc::Node* from, const std::string& call) {
    // "Type.Method" or "Type.Method(arg)".
    std::string text = call, arg;
    // "GameMainPanel.Button_Skill(2)" gives the argument "2" and leaves
    // "GameMainPanel.Button_Skill". Without a closing bracket, the rest of the text is the
    // argument.
    if (size_t open = text.find('('); open != std::string::npos) {
        size_t close = text.rfind(')');
        arg = text.substr(open + 1,
                          close != std::string::npos && close > open ? close - open - 1 : std::string::npos);
        text = text.substr(0, open);
    }
    size_t dot = text.find('.');
    if (dot == std::string::npos) {
        GameLog::PrintError("Button call \"" + call + "\" is not Type.Method");
        return false;
    }
    std::string type = text.substr(0, dot), method = text.substr(dot + 1);
    auto t = Table().find(type);
    if (t == Table().end() || !t->second.count(method)) {
        GameLog::PrintError("Button call \"" + call + "\": no such method");
        return false;
    }
    mc::Component* target = nullptr;
    // The nearest match upwards wins, so a button inside a panel reaches its own panel before
    // another of the same type.
    for (mc::Node* n = from; n && !target; n = n->Parent()) target = OfType(n, type);
    if (!target)
        if (UIBase* p = UIManager::Instance()->GetRegistered(type)) target = p;
    if (!target)
        for (mc::Node* r : mc::World::Get().Roots())
            if ((target = FindInTree(r, type))) break;
    if (!target) {
        GameLog::PrintError("Button call \"" + call + "\": no " + type + " in the scene");
        return false;
    }
    // A copy: the method may register further calls.
    Method m = t->second[method];
    m(*target, arg);
    return true;
}

void UICalls::Install() {
    mc::Button::SetCallHandler([](mc::Button& b, const std::string& call) { Call(b.node(), call); });
}
