#pragma once
// A named scene object: parent, ordered children, local transform, active flag, tag and components.
// Nodes are created through World (or templates) and destroyed at the end of the frame.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace mc {

class Node : public Object {
public:
    std::string name;
    std::string tag;
    int layer = 0;

    Vec3 localPosition;
    Vec3 localEulerAngles;  // degrees; z is the in-plane rotation
    Vec3 localScale{1, 1, 1};

    // Creates a node under parent (or as a root of the active scene).
    static Node* Create(const std::string& name, Node* parent = nullptr);

    // World transform (2D affine with depth: rotation composes about z).
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float RotationZ() const;
    void SetRotationZ(float degreesWorld);
    Vec3 EulerAngles() const;
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformDirection(Vec3 localDir) const;
    Vec3 Right() const;  // world +x of this node
    Vec3 Up() const;     // world +y of this node
    // Turns the node about z so its +x axis points along the given world direction.
    void LookAlong2D(Vec3 worldDir);

    // Hierarchy.
    Node* Parent() const { return parent_; }
    void SetParent(Node* newParent, bool worldPositionStays = true);
    const std::vector<Node*>& Children() const { return children_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int i) const { return i >= 0 && i < ChildCount() ? children_[i] : nullptr; }
    Node* FindChild(const std::string& childName) const;  // direct children only
    // Slash-separated path of direct children ("a/b/c").
    Node* FindPath(const std::string& path) const;
    // A descendant by name or slash path: direct path first, then each child in order searched the
    // same way (depth first). Inactive nodes are found too.
    Node* FindDeep(const std::string& nameOrPath) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    Node* Root();
    bool IsChildOf(const Node* ancestor) const;

    // Activity.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool on);

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto* c = new T(std::forward<Args>(args)...);
        Attach(std::unique_ptr<Component>(c));
        return c;
    }
    Component* AddComponent(std::unique_ptr<Component> c);  // takes ownership, runs Awake/OnEnable
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Node* ch : children_)
            if (includeInactive || ch->active_)
                if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !active_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        for (Node* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    bool IsDestroying() const { return destroying_; }
    bool persistent = false;  // survives scene loads (root nodes only)

    ~Node() override;

private:
    friend class World;
    friend class TemplateBuilder;
    explicit Node(std::string n) : name(std::move(n)) {}
    void Attach(std::unique_ptr<Component> c);
    void Activate(bool parentActive);
    void Deactivate();
    void AwakeAndEnable(Component* c);

    // Adds delta to the updating-behaviour count of this node and of every ancestor.
    void CountUpdaters(int delta);

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // Behaviours (components with Update) on this node and its descendants: the world's update list
    // skips subtrees without any, such as a level path's thousands of point markers.
    int updatersBelow_ = 0;
    bool active_ = true;
    bool destroying_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return node_ ? node_->GetComponent<T>() : nullptr;
}

}  // namespace mc
