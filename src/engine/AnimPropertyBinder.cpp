/*
 * Turns a property name into closures that write or read numbers or text on a node. A lookup tries
 * a map of ready-made entries first; a dotted name not found there is parsed into a type, a field
 * and an optional component letter, and the result joins the map. Component fields are reached by
 * sending a visitor through the component's Fields, while position, scale, rotation and the active
 * flag are accessed on the node directly.
 */
#include "engine/AnimPropertyBinder.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/Fields.h"
#include "engine/Node.h"

namespace mc {
namespace {

// Reads or writes one named template field of a component, whatever its type.
class FieldAccess : public FieldVisitor {
public:
    enum class Mode { Set, Get, SetText };
    FieldAccess(const std::string& field, int comp, Mode mode) : field_(field), comp_(comp), mode_(mode) {}
    const float* in = nullptr;
    float* out = nullptr;
    int n = 0;
    const std::string* text = nullptr;
    // Set by the first field that accepts the access; Match then refuses later fields of the same
    // name.
    bool found = false;

    void Field(const char* name, bool& v) override {
        // A scalar has no parts, so a name with a component suffix finds nothing here.
        if (!Match(name) || comp_ >= 0) return;
        if (mode_ == Mode::Set && n >= 1) v = in[0] >= 0.5f;
        if (mode_ == Mode::Get && n >= 1) out[0] = v ? 1.0f : 0.0f;
        // A text key on a number counts as not found, so the setter reports false.
        found = mode_ != Mode::SetText;
    }
    void Field(const char* name, int& v) override {
        if (!Match(name) || comp_ >= 0) return;
        // Rounds to the nearest whole number, halves away from zero: 2.5 gives 3, where a plain
        // cast would give 2.
        if (mode_ == Mode::Set && n >= 1) v = static_cast<int>(std::lround(in[0]));
        if (mode_ == Mode::Get && n >= 1) out[0] = static_cast<float>(v);
        found = mode_ != Mode::SetText;
    }
    void Field(const char* name, float& v) override {
        if (!Match(name) || comp_ >= 0) return;
        if (mode_ == Mode::Set && n >= 1) v = in[0];
        if (mode_ == Mode::Get && n >= 1) out[0] = v;
        found = mode_ != Mode::SetText;
    }
    void Field(const char* name, std::string& v) override {
        // Text can be written but not read: a Get leaves found false for a string field.
        if (!Match(name) || mode_ != Mode::SetText || !text) return;
        v = *text;
        found = true;
    }
    void Field(const char* name, Vec2& v) override { Floats(name, &v.x, 2); }
    void Field(const char* name, Vec3& v) override { Floats(name, &v.x, 3); }
    void Field(const char* name, Color& v) override { Floats(name, &v.r, 4); }
    void Field(const char*, std::vector<int>&) override {}
    void Field(const char*, std::vector<float>&) override {}
    void Field(const char*, std::vector<std::string>&) override {}
    void Field(const char*, std::vector<Vec3>&) override {}
    void Field(const char*, nlohmann::json&) override {}
    void Link(const char*, Node*&) override {}
    void Link(const char*, std::vector<Node*>&) override {}

protected:
    void LinkComponent(const char*, Node*, std::function<void(Node*)>) override {}

private:
    bool Match(const char* name) const { return !found && field_ == name; }
    void Floats(const char* name, float* f, int count) {
        if (!Match(name) || mode_ == Mode::SetText) return;
        // A part the type lacks, such as z (2) of a Vec2, is a miss rather than an access past its
        // end.
        if (comp_ >= count) return;
        // With a component, one float at that offset is used: "a" of a colour is f + 3. Without
        // one the loop covers the field but stops at n, so three numbers written to a colour leave
        // its alpha as it was.
        float* dst = comp_ >= 0 ? f + comp_ : f;
        int m = comp_ >= 0 ? 1 : count;
        for (int i = 0; i < m && i < n; ++i) {
            if (mode_ == Mode::Set)
                dst[i] = in[i];
            else
                out[i] = dst[i];
        }
        found = true;
    }
    std::string field_;
    int comp_;
    Mode mode_;
};

int ComponentIndex(const std::string& s) {
    if (s == "x" || s == "r") return 0;
    if (s == "y" || s == "g") return 1;
    if (s == "z" || s == "b") return 2;
    if (s == "w" || s == "a") return 3;
    return -1;
}

// A field on the first component of the given type ("" = the first component having the field).
AnimProperty FieldProperty(const std::string& type, const std::string& field, int comp, int components) {
    // With a type, the first live component of that type decides the result; with an empty type, a
    // refusal moves on to the next component.
    auto each = [type](Node& n, const std::function<bool(Component&)>& f) {
        for (auto& c : n.Components()) {
            if (c->IsDestroying()) continue;
            if (!type.empty() && type != c->TypeName()) continue;
            if (f(*c)) return true;
            if (!type.empty()) return false;
        }
        return false;
    };
    AnimProperty p;
    p.components = components;
    // Captures by value because the closures outlive this call. The component is searched for on
    // each call, so no pointer to one is kept.
    p.set = [=](Node& n, const float* v, int count) {
        return each(n, [&](Component& c) {
            FieldAccess a(field, comp, FieldAccess::Mode::Set);
            a.in = v;
            a.n = count;
            c.Fields(a);
            return a.found;
        });
    };
    p.get = [=](Node& n, float* v, int count) {
        return each(n, [&](Component& c) {
            FieldAccess a(field, comp, FieldAccess::Mode::Get);
            a.out = v;
            a.n = count;
            c.Fields(a);
            return a.found;
        });
    };
    p.setText = [=](Node& n, const std::string& s) {
        return each(n, [&](Component& c) {
            FieldAccess a(field, comp, FieldAccess::Mode::SetText);
            a.text = &s;
            c.Fields(a);
            return a.found;
        });
    };
    return p;
}

AnimProperty VecProperty(Vec3 Node::*member, int comp) {
    AnimProperty p;
    p.components = comp < 0 ? 3 : 1;
    p.set = [member, comp](Node& n, const float* v, int count) {
        Vec3& t = n.*member;
        float* f = &t.x;
        // A single number on the whole scale is spread over the axes, so 2 gives (2, 2, 2); on the
        // whole position it changes x alone.
        if (comp >= 0)
            f[comp] = v[0];
        else if (count == 1 && member == &Node::localScale)
            t = {v[0], v[0], v[0]};
        else
            for (int i = 0; i < count && i < 3; ++i) f[i] = v[i];
        return true;
    };
    p.get = [member, comp](Node& n, float* v, int count) {
        const float* f = &(n.*member).x;
        if (comp >= 0)
            v[0] = f[comp];
        else
            for (int i = 0; i < count && i < 3; ++i) v[i] = f[i];
        return true;
    };
    return p;
}

struct Registry {
    std::map<std::string, std::unique_ptr<AnimProperty>> props;
    Registry() {
        const char* axes[] = {"x", "y", "z"};
        Add("position", VecProperty(&Node::localPosition, -1));
        Add("scale", VecProperty(&Node::localScale, -1));
        for (int i = 0; i < 3; ++i) {
            Add(std::string("position.") + axes[i], VecProperty(&Node::localPosition, i));
            Add(std::string("scale.") + axes[i], VecProperty(&Node::localScale, i));
        }
        Add("rotation", VecProperty(&Node::localEulerAngles, 2));
        AnimProperty active;
        active.components = 1;
        active.set = [](Node& n, const float* v, int) {
            n.SetActive(v[0] >= 0.5f);
            return true;
        };
        active.get = [](Node& n, float* v, int) {
            v[0] = n.ActiveSelf() ? 1.0f : 0.0f;
            return true;
        };
        Add("active", active);
        // Offset 3 is the alpha, so red, green and blue keep their values.
        Add("alpha", FieldProperty("", "color", 3, 1));
        Add("color", FieldProperty("", "color", -1, 4));
        AnimProperty sprite = FieldProperty("", "sprite", -1, 0);
        Add("sprite", sprite);
    }
    // Replacing an entry destroys the property held before, which ends the life of pointers Find
    // returned for that name.
    void Add(const std::string& name, AnimProperty p) {
        props[name] = std::make_unique<AnimProperty>(std::move(p));
    }
};
// Built on first use, so registration also works from static initialisers, whatever order they run
// in.
Registry& R() {
    static Registry r;
    return r;
}

}  // namespace

void AnimPropertyBinder::Register(const std::string& name, AnimProperty property) {
    R().Add(name, std::move(property));
}

const AnimProperty* AnimPropertyBinder::Find(const std::string& name) {
    auto& r = R();
    // The direct match must come first: "position.x" also has the shape of Type.field.
    if (auto it = r.props.find(name); it != r.props.end()) return it->second.get();
    // "Type.field" or "Type.field.c": made once, then kept.
    size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 >= name.size()) return nullptr;
    std::string type = name.substr(0, dot);
    std::string field = name.substr(dot + 1);
    int comp = -1;
    // "SpriteRenderer.color.a" arrives here as field "color.a" and becomes field "color" with comp
    // 3. An unknown suffix rejects the whole name.
    if (size_t d2 = field.find('.'); d2 != std::string::npos) {
        comp = ComponentIndex(field.substr(d2 + 1));
        if (comp < 0) return nullptr;
        field = field.substr(0, d2);
    }
    // Catches names such as "Image..x", whose field part is empty after the second split.
    if (field.empty()) return nullptr;
    // The number of values is whatever the keys give; 4 is the most a field holds.
    r.Add(name, FieldProperty(type, field, comp, comp >= 0 ? 1 : 4));
    return r.props[name].get();
}

}  // namespace mc
