/*
 * Builds node trees from JSON and writes them back to it. A tree is built asleep, its links are
 * resolved once all its nodes exist, and only then is it activated, so components wake with their
 * fields and links in place. TemplateBuilder holds the state of one such run: the errors, the
 * pending links and the name of the source being read. Components list their fields to a visitor,
 * which either reads them from JSON or writes them out; cloning does both, with links carried as
 * indexes into a pointer table. Content errors are collected and logged at the end, while the rest
 * of the tree is still built.
 */
#include "engine/Templates.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/ComponentRegistry.h"
#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/World.h"

using nlohmann::json;

namespace mc {

// Builds node trees from JSON; a friend of Node so it can keep a tree inactive while building it.
class TemplateBuilder {
public:
    // A link read from JSON, kept until the tree is complete because its target may be built later
    // than the node that holds it. The assign function refers to the component's own field, so the
    // component must stay alive until the links are resolved.
    struct PendingLink {
        std::string path;     // a node's name or path (see Find), or empty with ptr set
        Node* ptr = nullptr;  // clone mode: the original's link target
        bool byPtr = false;
        Node* owner = nullptr;  // the node whose component holds the link
        std::function<void(Node*)> assign;
        // Copied when the link is read, since source has moved on to another name by the time
        // links are resolved.
        std::string file;  // the file the link is written in
        std::string where;
    };
    // Put in front of each error; Build changes it while it is inside a referenced template.
    std::string source;
    std::vector<std::string> errors;
    std::vector<PendingLink> links;
    // Set by Clone only. Without it a "$ptr" object in a content file is refused as a link.
    std::vector<Node*>* ptrTable = nullptr;  // clone mode
    // Levels of Build now open. A template reference takes two, one for the referring node and one
    // for the template's root.
    int depth = 0;

    void Error(const std::string& msg) { errors.push_back(source + ": " + msg); }
    void LinkError(const PendingLink& l, const std::string& msg) {
        errors.push_back(l.file + ": " + l.where + ": " + msg);
    }
    // The node a link names among `tops` (one template root, or the roots of a scene); nullptr (an
    // error of the content) when there is none or the name is ambiguous.
    Node* Find(const PendingLink& l, const std::vector<Node*>& tops, const char* within);

    Node* Build(const json& j, Node* parent, const std::string& where);
    void ApplyTransform(const json& j, Node* n, const std::string& where);
    void ApplyComponents(const json& arr, Node* n, const std::string& where);
    void ApplyFieldOverrides(const json& obj, Node* n, const std::string& where);
    void ResolveLinks(Node* root, const std::unordered_map<Node*, Node*>* cloneMap);
    void Report();

    // Writes the flag directly, without the wake-up work that SetActive does, so a half-built tree
    // stays asleep.
    static void SetActiveQuiet(Node* n, bool on) { n->active_ = on; }
};

namespace {

// The caller's array must have room for maxN numbers. Entries past the ones read keep their
// values, which is how callers supply defaults; on failure some may already be overwritten and got
// is not set.
bool ReadNumbers(const json& v, float* out, size_t minN, size_t maxN, size_t& got) {
    if (!v.is_array() || v.size() < minN || v.size() > maxN) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    got = v.size();
    return true;
}

// "#FF8000" gives bytes 255, 128, 0 and the default alpha 255, so the colour is (1, 0.502, 0, 1).
// The colour is written only after every digit has been accepted, so a bad text leaves it as it
// was.
bool ParseHexColor(const std::string& s, Color& c) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    unsigned vals[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        unsigned v = 0;
        for (int k = 0; k < 2; ++k) {
            char ch = s[1 + i * 2 + k];
            v <<= 4;
            if (ch >= '0' && ch <= '9')
                v |= ch - '0';
            else if (ch >= 'a' && ch <= 'f')
                v |= ch - 'a' + 10;
            else if (ch >= 'A' && ch <= 'F')
                v |= ch - 'A' + 10;
            else
                return false;
        }
        vals[i] = v;
    }
    c = {vals[0] / 255.0f, vals[1] / 255.0f, vals[2] / 255.0f, vals[3] / 255.0f};
    return true;
}

// Reads component fields from one JSON object, checking types; unknown members are errors.
class JsonFieldReader : public FieldVisitor {
public:
    // Keeps references to the JSON object and the builder, so both must outlive the reader. The
    // owner is the node from which the links read here are searched first.
    JsonFieldReader(const json& obj, TemplateBuilder& b, std::string where, Node* owner)
        : obj_(obj), b_(b), where_(std::move(where)), owner_(owner) {}
    bool Reading() const override { return true; }

    // As in the other value overloads, a field that is absent or has the wrong type keeps its
    // current value. This lets the same reader apply defaults, template values and later
    // overrides.
    void Field(const char* name, bool& v) override {
        if (auto* j = Get(name)) {
            if (j->is_boolean())
                v = j->get<bool>();
            else
                Bad(name, "true or false");
        }
    }
    void Field(const char* name, int& v) override {
        if (auto* j = Get(name)) {
            if (j->is_number_integer())
                v = j->get<int>();
            else if (j->is_number_float() && j->get<double>() == static_cast<int>(j->get<double>()))
                v = static_cast<int>(j->get<double>());
            else
                Bad(name, "a whole number");
        }
    }
    void Field(const char* name, float& v) override {
        if (auto* j = Get(name)) {
            if (j->is_number())
                v = j->get<float>();
            else
                Bad(name, "a number");
        }
    }
    void Field(const char* name, std::string& v) override {
        if (auto* j = Get(name)) {
            if (j->is_string())
                v = j->get<std::string>();
            else
                Bad(name, "a text");
        }
    }
    void Field(const char* name, Vec2& v) override {
        if (auto* j = Get(name)) {
            float f[2];
            size_t n;
            if (ReadNumbers(*j, f, 2, 2, n))
                v = {f[0], f[1]};
            else
                Bad(name, "[x, y]");
        }
    }
    void Field(const char* name, Vec3& v) override {
        if (auto* j = Get(name)) {
            // Two numbers are enough and set z to 0; ReadVec3, used for transforms, keeps the old
            // z instead.
            float f[3] = {0, 0, 0};
            size_t n;
            if (ReadNumbers(*j, f, 2, 3, n))
                v = {f[0], f[1], f[2]};
            else
                Bad(name, "[x, y, z]");
        }
    }
    void Field(const char* name, Color& v) override {
        if (auto* j = Get(name)) {
            // Three numbers leave alpha at 1. The numbers are taken as they stand, with no limit
            // to 0..1.
            float f[4] = {1, 1, 1, 1};
            size_t n;
            if (j->is_string()) {
                if (!ParseHexColor(j->get<std::string>(), v)) Bad(name, "a colour \"#RRGGBB[AA]\"");
            } else if (ReadNumbers(*j, f, 3, 4, n)) {
                v = {f[0], f[1], f[2], f[3]};
            } else {
                Bad(name, "a colour [r, g, b, a]");
            }
        }
    }
    void Field(const char* name, std::vector<int>& v) override {
        Array(name, v, "whole numbers", [](const json& e, int& o) {
            if (!e.is_number_integer()) return false;
            o = e.get<int>();
            return true;
        });
    }
    void Field(const char* name, std::vector<float>& v) override {
        Array(name, v, "numbers", [](const json& e, float& o) {
            if (!e.is_number()) return false;
            o = e.get<float>();
            return true;
        });
    }
    void Field(const char* name, std::vector<std::string>& v) override {
        Array(name, v, "texts", [](const json& e, std::string& o) {
            if (!e.is_string()) return false;
            o = e.get<std::string>();
            return true;
        });
    }
    void Field(const char* name, std::vector<Vec3>& v) override {
        Array(name, v, "[x, y, z] points", [](const json& e, Vec3& o) {
            float f[3] = {0, 0, 0};
            size_t n;
            if (!ReadNumbers(e, f, 2, 3, n)) return false;
            o = {f[0], f[1], f[2]};
            return true;
        });
    }
    void Field(const char* name, json& v) override {
        if (auto* j = Get(name)) v = *j;
    }
    void Link(const char* name, Node*& v) override {
        if (auto* j = Get(name)) AddLink(name, *j, [&v](Node* n) { v = n; });
    }
    void Link(const char* name, std::vector<Node*>& v) override {
        if (auto* j = Get(name)) {
            if (!j->is_array()) return Bad(name, "a list of node paths");
            // Each slot exists before its link is resolved, so the list keeps its order and a link
            // that cannot be read leaves a null in its place.
            v.assign(j->size(), nullptr);
            for (size_t i = 0; i < j->size(); ++i)
                AddLink(name, (*j)[i], [&v, i](Node* n) {
                    // An override may have made the list shorter since this link was read: with
                    // three links in the template and two in the override, the template's index 2
                    // no longer has a slot.
                    if (i < v.size()) v[i] = n;
                });
        }
    }
    // Must run after the component's Fields, which is what fills seen_. A field with a wrong type
    // counts as seen, so it gets one error and not two.
    void ReportUnknown(const std::string& typeName) {
        for (auto it = obj_.begin(); it != obj_.end(); ++it)
            if (it.key() != "type" && !seen_.count(it.key()))
                b_.Error(where_ + ": component " + typeName + " has no field '" + it.key() + "'");
    }

protected:
    void LinkComponent(const char* name, Node*, std::function<void(Node*)> assign) override {
        if (auto* j = Get(name)) AddLink(name, *j, std::move(assign));
    }

private:
    // Marks the key as known as soon as it is found, whatever its value turns out to be.
    const json* Get(const char* name) {
        if (std::string_view(name) == "type") return nullptr;  // the key names the component itself
        auto it = obj_.find(name);
        if (it == obj_.end()) return nullptr;
        seen_.insert(name);
        return &*it;
    }
    void Bad(const char* name, const char* expected) {
        b_.Error(where_ + ": field '" + name + "' must be " + expected);
    }
    template <class T, class F>
    void Array(const char* name, std::vector<T>& v, const char* what, F conv) {
        auto* j = Get(name);
        if (!j) return;
        if (!j->is_array()) return Bad(name, (std::string("a list of ") + what).c_str());
        // Elements are converted into a separate list, so one bad element leaves the whole field
        // unchanged.
        std::vector<T> out(j->size());
        for (size_t i = 0; i < j->size(); ++i)
            if (!conv((*j)[i], out[i])) return Bad(name, (std::string("a list of ") + what).c_str());
        v = std::move(out);
    }
    // Accepts a path text or, while cloning, {"$ptr": k} with k an index into the pointer table.
    // Such a pointer is looked up here at once, but still waits with the others so that it can be
    // redirected to the copy.
    void AddLink(const char* name, const json& j, std::function<void(Node*)> assign) {
        TemplateBuilder::PendingLink l;
        l.assign = std::move(assign);
        l.owner = owner_;
        l.file = b_.source;
        l.where = where_ + ": field '" + name + "'";
        if (j.is_null()) {
            l.assign(nullptr);
            return;
        }
        if (j.is_string()) {
            l.path = j.get<std::string>();
        } else if (j.is_object() && j.contains("$ptr") && j["$ptr"].is_number_integer() && b_.ptrTable) {
            auto k = j["$ptr"].get<long long>();
            if (k < 0 || static_cast<size_t>(k) >= b_.ptrTable->size()) return Bad(name, "a node path");
            l.byPtr = true;
            l.ptr = (*b_.ptrTable)[static_cast<size_t>(k)];
        } else {
            return Bad(name, "a node path");
        }
        b_.links.push_back(std::move(l));
    }

    const json& obj_;
    TemplateBuilder& b_;
    std::string where_;
    Node* owner_;
    std::set<std::string> seen_;
};

// Writes component fields to JSON; links become indices into a pointer table (or paths when none).
class JsonFieldWriter : public FieldVisitor {
public:
    // With a table, links are written as indexes into it; with null, as plain node names.
    explicit JsonFieldWriter(std::vector<Node*>* ptrs) : ptrs_(ptrs) {}
    json out = json::object();

    void Field(const char* n, bool& v) override { out[n] = v; }
    void Field(const char* n, int& v) override { out[n] = v; }
    void Field(const char* n, float& v) override { out[n] = v; }
    void Field(const char* n, std::string& v) override { out[n] = v; }
    void Field(const char* n, Vec2& v) override { out[n] = {v.x, v.y}; }
    void Field(const char* n, Vec3& v) override { out[n] = {v.x, v.y, v.z}; }
    void Field(const char* n, Color& v) override { out[n] = {v.r, v.g, v.b, v.a}; }
    void Field(const char* n, std::vector<int>& v) override { out[n] = v; }
    void Field(const char* n, std::vector<float>& v) override { out[n] = v; }
    void Field(const char* n, std::vector<std::string>& v) override { out[n] = v; }
    void Field(const char* n, std::vector<Vec3>& v) override {
        json a = json::array();
        for (auto& p : v) a.push_back({p.x, p.y, p.z});
        out[n] = a;
    }
    void Field(const char* n, json& v) override { out[n] = v; }
    void Link(const char* n, Node*& v) override { out[n] = Ptr(v); }
    void Link(const char* n, std::vector<Node*>& v) override {
        json a = json::array();
        for (Node* p : v) a.push_back(Ptr(p));
        out[n] = a;
    }

protected:
    void LinkComponent(const char* n, Node* current, std::function<void(Node*)>) override {
        out[n] = Ptr(current);
    }

private:
    json Ptr(Node* p) {
        if (!p) return nullptr;
        if (!ptrs_) return p->name;
        ptrs_->push_back(p);
        // The index is that of the entry just added: the first link written is 0, the next 1. A
        // node linked twice gets two entries, which does no harm because both hold the same
        // pointer.
        return json{{"$ptr", ptrs_->size() - 1}};
    }
    std::vector<Node*>* ptrs_;
};

// Two numbers leave z alone: [5, 6] over (1, 2, 3) gives (5, 6, 3). An absent key changes nothing,
// so a node that refers to a template overrides only what it names.
void ReadVec3(TemplateBuilder& b, const json& j, const char* key, Vec3& v, const std::string& where) {
    auto it = j.find(key);
    if (it == j.end()) return;
    float f[3] = {0, 0, 0};
    size_t n;
    if (ReadNumbers(*it, f, 2, 3, n))
        v = {f[0], f[1], n == 3 ? f[2] : v.z};
    else
        b.Error(where + ": '" + key + "' must be [x, y, z]");
}

}  // namespace

// Runs twice for a node made from a template: first with the template's own JSON, then with that
// of the referring node, whose keys win.
void TemplateBuilder::ApplyTransform(const json& j, Node* n, const std::string& where) {
    ReadVec3(*this, j, "position", n->localPosition, where);
    ReadVec3(*this, j, "rotation", n->localEulerAngles, where);
    ReadVec3(*this, j, "scale", n->localScale, where);
    if (auto it = j.find("tag"); it != j.end()) {
        if (it->is_string())
            n->tag = it->get<std::string>();
        else
            Error(where + ": 'tag' must be a text");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_number_integer())
            n->layer = it->get<int>();
        else
            Error(where + ": 'layer' must be a whole number");
    }
}

// A bad entry is reported and skipped, and the remaining components are still added.
void TemplateBuilder::ApplyComponents(const json& arr, Node* n, const std::string& where) {
    if (!arr.is_array()) return Error(where + ": 'components' must be a list");
    for (size_t i = 0; i < arr.size(); ++i) {
        const json& cj = arr[i];
        std::string cwhere = where + ": components[" + std::to_string(i) + "]";
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            Error(cwhere + ": needs a \"type\" text");
            continue;
        }
        std::string type = cj["type"].get<std::string>();
        auto comp = ComponentRegistry::Create(type);
        if (!comp) {
            Error(cwhere + ": unknown component '" + type + "'");
            continue;
        }
        // The links read here refer to fields inside the component. Handing its pointer to the
        // node afterwards does not move the component itself, so those references stay valid.
        JsonFieldReader reader(cj, *this, cwhere + " (" + type + ")", n);
        comp->Fields(reader);
        reader.ReportUnknown(type);
        n->AddComponent(std::move(comp));  // inactive while building: no Awake yet
    }
}

// Changes components the node already has, by type name; with several of one type the first gets
// the fields. Fields that are not named keep what the template gave them.
void TemplateBuilder::ApplyFieldOverrides(const json& obj, Node* n, const std::string& where) {
    if (!obj.is_object()) return Error(where + ": 'fields' must be an object of component names");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        Component* target = nullptr;
        for (auto& c : n->Components())
            if (it.key() == c->TypeName()) {
                target = c.get();
                break;
            }
        if (!target) {
            Error(where + ": fields for '" + it.key() + "' but the node has no such component");
            continue;
        }
        if (!it->is_object()) {
            Error(where + ": fields." + it.key() + " must be an object");
            continue;
        }
        JsonFieldReader reader(*it, *this, where + ": fields." + it.key(), n);
        target->Fields(reader);
        reader.ReportUnknown(it.key());
    }
}

// Returns the node, or null when it could not be made; then nothing is added for it and the caller
// goes on with its siblings. Each way out lowers depth again. For a node with "template", the
// template is built first, then the referring node's name, transform, active flag, fields and
// children are applied on top; "components" is read only for a node without "template".
Node* TemplateBuilder::Build(const json& j, Node* parent, const std::string& where) {
    if (!j.is_object()) {
        Error(where + ": a node must be an object");
        return nullptr;
    }
    // Levels 1 to 64 are allowed. A template that refers to itself would otherwise recurse until
    // the stack ran out.
    if (++depth > 64) {
        Error(where + ": templates nest too deeply (a template that contains itself?)");
        --depth;
        return nullptr;
    }
    Node* n = nullptr;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string()) {
            Error(where + ": 'template' must be a text");
            --depth;
            return nullptr;
        }
        const json* tj = Resources::LoadJson(ResourceKind::Template, t->get<std::string>());
        if (!tj) {
            Error(where + ": template '" + t->get<std::string>() + "' not found or not valid JSON");
            --depth;
            return nullptr;
        }
        // Errors and links met inside the template must name the template's file, so the name is
        // swapped for the nested build and put back even when that fails.
        std::string saved = source;
        source = t->get<std::string>() + ".json";
        n = Build(*tj, parent, "node '" + tj->value("name", t->get<std::string>()) + "'");
        source = saved;
        if (!n) {
            --depth;
            return nullptr;
        }
        if (auto nm = j.find("name"); nm != j.end() && nm->is_string()) n->name = nm->get<std::string>();
    } else {
        std::string name = "Node";
        if (auto nm = j.find("name"); nm != j.end()) {
            if (nm->is_string())
                name = nm->get<std::string>();
            else
                Error(where + ": 'name' must be a text");
        }
        n = World::Get().CreateNode(name, parent);
        // Only the top node needs this, since nodes under an inactive one do not wake. A template
        // nested deeper gets a parent here and is covered by the same top.
        if (!parent) SetActiveQuiet(n, false);  // keep the tree asleep until it is complete
        if (auto c = j.find("components"); c != j.end()) ApplyComponents(*c, n, where);
    }
    ApplyTransform(j, n, where);
    if (auto a = j.find("active"); a != j.end()) {
        if (!a->is_boolean())
            Error(where + ": 'active' must be true or false");
        else if (parent)
            SetActiveQuiet(n, a->get<bool>());  // the top node's flag is applied by the caller
    }
    if (auto f = j.find("fields"); f != j.end()) ApplyFieldOverrides(*f, n, where);
    // Children listed beside a "template" are added to those the template already has; they do not
    // replace them.
    if (auto ch = j.find("children"); ch != j.end()) {
        if (!ch->is_array()) {
            Error(where + ": 'children' must be a list");
        } else {
            for (size_t i = 0; i < ch->size(); ++i) {
                const json& cj = (*ch)[i];
                std::string cname = cj.is_object() && cj.contains("name") && cj["name"].is_string()
                                        ? cj["name"].get<std::string>()
                                        : std::to_string(i);
                Build(cj, n, where + "/" + cname);
            }
        }
    }
    --depth;
    return n;
}

namespace {
// The distinct nodes that `path` names from some node of the tree under `from`, in search order.
void CollectNamed(Node* from, const std::string& path, std::vector<Node*>& out) {
    // Searches from different starting nodes can reach the same node. Counting it once keeps a
    // unique target from looking ambiguous.
    if (Node* n = from->FindPath(path); n && std::find(out.begin(), out.end(), n) == out.end())
        out.push_back(n);
    for (Node* ch : from->Children()) CollectNamed(ch, path, out);
}

std::string PathOf(const Node* n) {
    std::string p = n->name;
    for (const Node* a = n->Parent(); a; a = a->Parent()) p = a->name + "/" + p;
    return p;
}
}  // namespace

// A link is looked for first under the node that holds it (a slider's "Fill" is its own fill, whatever
// other sliders the template has), then as a path from a root, then by name anywhere, where the name
// must stand for one node: a link that reaches outside its node to one of several same-named nodes
// would be tied to whichever the search met first.
Node* TemplateBuilder::Find(const PendingLink& l, const std::vector<Node*>& tops, const char* within) {
    std::vector<Node*> found;
    if (l.owner) {
        // An exact path from the holder wins at once, even if the same name occurs again deeper
        // down.
        if (Node* n = l.owner->FindPath(l.path)) return n;
        CollectNamed(l.owner, l.path, found);
        if (found.size() == 1) return found.front();
    }
    // Several matches under the holder are already ambiguous and go straight to the error below;
    // the wider search is only for a holder with no match under it.
    if (found.empty()) {
        for (Node* top : tops)
            if (Node* n = top->FindPath(l.path)) return n;
        // In a scene a path may start with the name of its root, the rest as a path or a name under it.
        const std::string first = l.path.substr(0, l.path.find('/'));
        if (first.size() < l.path.size())
            for (Node* top : tops) {
                if (top->name != first) continue;
                const std::string rest = l.path.substr(first.size() + 1);
                if (Node* n = top->FindPath(rest)) return n;
                std::vector<Node*> under;
                CollectNamed(top, rest, under);
                if (under.size() == 1) return under.front();
            }
        for (Node* top : tops) CollectNamed(top, l.path, found);
        if (found.size() == 1) return found.front();
    }
    if (found.empty()) {
        LinkError(l, "no node '" + l.path + "' in the " + within);
        return nullptr;
    }
    // The error lists the full path of each match, so the content can be corrected by copying one
    // of them.
    std::string names;
    for (Node* n : found) names += (names.empty() ? "" : ", ") + PathOf(n);
    LinkError(l, "'" + l.path + "' names " + std::to_string(found.size()) + " nodes (" + names +
                     "); link one of them by its path");
    return nullptr;
}

// Every pending link is assigned, with null when its target was not found. They are handled in the
// order read, so a link from an override comes after the template's own and wins.
void TemplateBuilder::ResolveLinks(Node* root, const std::unordered_map<Node*, Node*>* cloneMap) {
    const std::vector<Node*> tops{root};
    for (auto& l : links) {
        Node* target = nullptr;
        if (l.byPtr) {
            target = l.ptr;
            // A link to a node inside the copied tree moves to that node's copy; one that points
            // outside the tree has no entry in the map and keeps its target.
            if (cloneMap)
                if (auto it = cloneMap->find(l.ptr); it != cloneMap->end()) target = it->second;
        } else if (l.path == "." || l.path.empty()) {
            // An empty path or "." stands for the top node of the tree being built.
            target = root;
        } else {
            target = Find(l, tops, "template");
        }
        l.assign(target);
    }
    links.clear();
}

void TemplateBuilder::Report() {
    for (auto& e : errors) Log::Error(e);
}

namespace {
// Finds the flag that Build leaves to its caller. The referring node's own value wins, then that
// of its template, and so on down the chain; with none given the node is active. It is called only
// for a tree that was built, and Build has by then refused endless references, so this recursion
// ends.
bool TopActive(const json& j) {
    auto a = j.find("active");
    if (a != j.end() && a->is_boolean()) return a->get<bool>();
    if (auto t = j.find("template"); t != j.end() && t->is_string())
        if (const json* tj = Resources::LoadJson(ResourceKind::Template, t->get<std::string>()))
            return TopActive(*tj);
    return true;
}

// The order matters: links are set before anything wakes, and the parent before activation, so
// that components start in their final place with their links filled.
Node* Finish(TemplateBuilder& b, Node* top, Node* parent, const std::unordered_map<Node*, Node*>* cloneMap,
             bool active) {
    b.ResolveLinks(top, cloneMap);
    if (parent) top->SetParent(parent, false);
    top->SetActive(active);  // Awake and OnEnable run now, in tree order
    return top;
}
}  // namespace

// Returns null only when the top node itself could not be built; other errors still give a tree.
// Errors are added to the caller's list, which is not cleared first.
Node* Templates::InstantiateJson(const json& j, const std::string& source, Node* parent,
                                 std::vector<std::string>* errors) {
    TemplateBuilder b;
    b.source = source;
    Node* top = b.Build(
        j, nullptr, "node '" + (j.is_object() ? j.value("name", std::string("?")) : std::string("?")) + "'");
    if (top) Finish(b, top, parent, nullptr, TopActive(j));
    // Comes after Finish so that errors from resolving links are reported too.
    b.Report();
    if (errors) errors->insert(errors->end(), b.errors.begin(), b.errors.end());
    return top;
}

Node* Templates::Instantiate(const std::string& name, Node* parent) {
    const json* j = Resources::LoadJson(ResourceKind::Template, name);
    if (!j) return nullptr;
    return InstantiateJson(*j, name + ".json", parent);
}

namespace {
// One pointer table is shared by the whole tree, so an index is unique across all its nodes.
// Children and components being destroyed are left out.
json NodeToJson(Node* n, std::vector<Node*>& ptrs) {
    json j;
    j["name"] = n->name;
    j["tag"] = n->tag;
    j["layer"] = n->layer;
    j["active"] = n->ActiveSelf();
    j["position"] = {n->localPosition.x, n->localPosition.y, n->localPosition.z};
    j["rotation"] = {n->localEulerAngles.x, n->localEulerAngles.y, n->localEulerAngles.z};
    j["scale"] = {n->localScale.x, n->localScale.y, n->localScale.z};
    json comps = json::array();
    for (auto& c : n->Components()) {
        if (c->IsDestroying()) continue;
        JsonFieldWriter w(&ptrs);
        c->Fields(w);
        // Written after the fields, so the component's type name stands even if a field is also
        // called "type"; the reader skips such a field as well.
        w.out["type"] = c->TypeName();
        comps.push_back(w.out);
    }
    j["components"] = comps;
    json kids = json::array();
    for (Node* ch : n->Children())
        if (!ch->IsDestroying()) kids.push_back(NodeToJson(ch, ptrs));
    j["children"] = kids;
    return j;
}
// Pairs originals with copies by position, so it must leave out the same children as NodeToJson.
// With children A, B and C and B being destroyed, the copy has two children and C is paired with
// index 1.
void MapTrees(Node* a, Node* b, std::unordered_map<Node*, Node*>& m) {
    m[a] = b;
    std::vector<Node*> ak;
    for (Node* ch : a->Children())
        if (!ch->IsDestroying()) ak.push_back(ch);
    for (size_t i = 0; i < ak.size() && i < b->Children().size(); ++i) MapTrees(ak[i], b->Children()[i], m);
}
}  // namespace

Node* Templates::Clone(Node* original, Node* parent) {
    if (!original) return nullptr;
    std::vector<Node*> ptrs;
    json j = NodeToJson(original, ptrs);
    TemplateBuilder b;
    b.source = "copy of " + original->name;
    b.ptrTable = &ptrs;
    Node* top = b.Build(j, nullptr, "node '" + original->name + "'");
    if (!top) {
        b.Report();
        return nullptr;
    }
    std::unordered_map<Node*, Node*> map;
    MapTrees(original, top, map);
    // Build does not apply the top node's active flag, so the original's own flag is passed on
    // here. The copy of an inactive node therefore stays asleep.
    Finish(b, top, parent, &map, original->ActiveSelf());
    b.Report();
    return top;
}

// Returns false only when the scene has no usable "roots" list. Roots that fail are left out and
// link errors are reported, but the rest of the scene still loads and the result is true.
bool Templates::LoadSceneJson(const json& scene, const std::string& source,
                              std::vector<std::string>* errors) {
    TemplateBuilder b;
    b.source = source;
    if (!scene.is_object() || !scene.contains("roots") || !scene["roots"].is_array()) {
        b.Error("a scene must be an object with a \"roots\" list");
        b.Report();
        if (errors) errors->insert(errors->end(), b.errors.begin(), b.errors.end());
        return false;
    }
    // Roots are built first, then links resolve against a scene-wide search, then everything wakes.
    std::vector<std::pair<Node*, bool>> built;
    const json& roots = scene["roots"];
    for (size_t i = 0; i < roots.size(); ++i) {
        const json& rj = roots[i];
        std::string nm = rj.is_object() && rj.contains("name") && rj["name"].is_string()
                             ? rj["name"].get<std::string>()
                             : std::to_string(i);
        if (Node* n = b.Build(rj, nullptr, "root '" + nm + "'")) built.emplace_back(n, TopActive(rj));
    }
    std::vector<Node*> tops;
    for (auto& [root, act] : built) tops.push_back(root);
    // A link that is exactly a root's name goes to the first root so named, before the holder's
    // own subtree is searched. Other paths use the same search as templates, with all the roots as
    // starting points.
    for (auto& l : b.links) {
        Node* target = nullptr;
        for (Node* root : tops)
            if (!target && root->name == l.path) target = root;
        if (!target) target = b.Find(l, tops, "scene");
        l.assign(target);
    }
    b.links.clear();
    // A component that wakes in one root can already follow links into roots that come later in
    // the list.
    for (auto& [root, act] : built) root->SetActive(act);
    b.Report();
    if (errors) errors->insert(errors->end(), b.errors.begin(), b.errors.end());
    return true;
}

bool Templates::LoadScene(const std::string& sceneName, std::vector<std::string>* errors) {
    const json* j = Resources::LoadJson(ResourceKind::Scene, sceneName);
    if (!j) return false;
    return LoadSceneJson(*j, sceneName + ".json", errors);
}

// There is no pointer table here, so links come out as node names, and the component's type is not
// added.
json Templates::FieldsToJson(Component& c) {
    JsonFieldWriter w(nullptr);
    c.Fields(w);
    return w.out;
}

}  // namespace mc
