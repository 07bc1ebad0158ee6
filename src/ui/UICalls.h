#pragma once
// UICalls: the button bindings that templates write as call texts ("GameMainPanel.GamePause",
// "GameMainPanel.Button_Skill(2)", "SettingPanel.Btn_Music"). Each class registers the methods its
// templates may name; a call goes to the component of that type on the button or above it, else to
// the registered panel of that name, else to any component of that type in the loaded scenes.
// Install() makes the engine's buttons hand their calls here.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ComponentRegistry.h"

namespace mc {
class Node;
}

// Inside a component class whose methods buttons may call: its registered name and ClassName().
#define MC_CALLABLE(Type)            \
    MC_COMPONENT(Type)               \
    static const char* ClassName() { \
        return #Type;                \
    }

class UICalls {
public:
    using Method = std::function<void(mc::Component&, const std::string& arg)>;

    static void Register(const std::string& type, const std::string& method, Method m);
    template <class T>
    static void Register(const std::string& method, void (T::*fn)()) {
        Register(T::ClassName(), method, [fn](mc::Component& c, const std::string&) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*fn)();
        });
    }
    template <class T>
    static void Register(const std::string& method, void (T::*fn)(int)) {
        Register(T::ClassName(), method, [fn](mc::Component& c, const std::string& arg) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*fn)(IntArg(arg));
        });
    }
    template <class T>
    static void Register(const std::string& method, void (T::*fn)(bool)) {
        Register(T::ClassName(), method, [fn](mc::Component& c, const std::string& arg) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*fn)(arg == "true" || arg == "1");
        });
    }

    // Runs one call text on behalf of a node; false (logged) when the type, method or target is unknown.
    static bool Call(mc::Node* from, const std::string& call);
    // True when the type registered the method.
    static bool Has(const std::string& type, const std::string& method);
    // Makes every button send its template calls here.
    static void Install();

    static int IntArg(const std::string& arg);
};
