#pragma once
// Field binding: a component lists its public fields once in Fields(FieldVisitor&); templates set them
// from JSON, and cloning copies them. Links to other nodes are paths inside the template ("Body/Eye").
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

namespace mc {

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    // True while fields are being set from data (a member left alone was not in the data).
    virtual bool Reading() const { return false; }
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    virtual void Field(const char* name, std::vector<int>& v) = 0;
    virtual void Field(const char* name, std::vector<float>& v) = 0;
    virtual void Field(const char* name, std::vector<std::string>& v) = 0;
    virtual void Field(const char* name, std::vector<Vec3>& v) = 0;
    // Free-form data (animation tables and the like).
    virtual void Field(const char* name, nlohmann::json& v) = 0;
    template <class E>
    requires std::is_enum_v<E>
    void Field(const char* name, E& e) {
        int i = static_cast<int>(e);
        Field(name, i);
        e = static_cast<E>(i);
    }

    virtual void Link(const char* name, Node*& v) = 0;
    virtual void Link(const char* name, std::vector<Node*>& v) = 0;
    // A link to a component: the node at the path, then its first component of type T.
    template <class T>
    requires std::is_base_of_v<Component, T>
    void Link(const char* name, T*& comp) {
        LinkComponent(name, comp ? comp->node() : nullptr,
                      [&comp](Node* n) { comp = n ? n->GetComponent<T>() : nullptr; });
    }

protected:
    virtual void LinkComponent(const char* name, Node* current, std::function<void(Node*)> assign) = 0;
};

}  // namespace mc
