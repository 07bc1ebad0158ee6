#pragma once
// Component types by name, so templates can name them. Each engine and game area registers its types
// from one explicit function (static registration is dropped by the linker from static libraries).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"

// Inside a component class: its registered name.
#define MC_COMPONENT(Type)                  \
    const char* TypeName() const override { \
        return #Type;                       \
    }

namespace mc {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& name, Factory factory);
    template <class T>
    static void Register(const std::string& name) {
        Register(name, [] { return std::unique_ptr<Component>(new T()); });
    }
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace mc
