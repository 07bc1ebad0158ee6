/*
 * Maps type names to factories in one shared table, created on first use so registration does not
 * depend on static initialisation order.
 */
#include "engine/ComponentRegistry.h"

#include <algorithm>
#include <map>

namespace mc {
namespace {
std::map<std::string, ComponentRegistry::Factory>& Map() {
    static std::map<std::string, ComponentRegistry::Factory> m;
    return m;
}
}  // namespace

void ComponentRegistry::Register(const std::string& name, Factory factory) {
    // Registering a name again replaces its earlier factory.
    Map()[name] = std::move(factory);
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Map().find(name);
    // An unknown name gives nullptr.
    return it == Map().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(const std::string& name) {
    return Map().count(name) != 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Map()) out.push_back(k);
    return out;
}

}  // namespace mc
