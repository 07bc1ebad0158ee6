/*
 * Indexes the records of a message by object id once, in the constructor, and answers lookups by
 * id from that index afterwards. Index walks nested children as well as top-level records; Find,
 * Resolve and FindCycle then follow ids through byId, while Member picks a child by its position
 * in the class's member list. No record is copied: results point into the message itself.
 */
#include "frame/nrbf/ObjectGraph.h"

#include <utility>
#include <vector>

namespace nrbf {

ObjectGraph::ObjectGraph(const Message& message) : message(message) {
    for (const Record& r : message.records) Index(r);
}

void ObjectGraph::Index(const Record& top) {
    // Iterative so that deeply nested messages cannot exhaust the stack.
    std::vector<const Record*> stack{&top};
    while (!stack.empty()) {
        const Record* r = stack.back();
        stack.pop_back();
        if (r->DefinesObject()) {
            auto [it, added] = byId.emplace(r->objectId, r);
            if (!added && duplicateId == 0) duplicateId = r->objectId;
        }
        // Pushed in reverse so that the stack pops children in stream order, which decides the
        // record that wins when an id repeats. Childless nulls, references and inline primitives
        // are skipped.
        for (auto it = r->children.rbegin(); it != r->children.rend(); ++it)
            if (!it->children.empty() || it->DefinesObject()) stack.push_back(&*it);
    }
}

const Record* ObjectGraph::Find(int32_t id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
}

const Record* ObjectGraph::Resolve(const Record& value) const {
    if (value.type == RecordType::MemberReference) return Find(value.idRef);
    if (value.IsNull()) return nullptr;
    return &value;
}

const Record* ObjectGraph::Member(const Record& object, const std::string& name) {
    if (!object.IsClass() || !object.classInfo) return nullptr;
    int i = object.classInfo->MemberIndex(name);
    if (i < 0 || static_cast<size_t>(i) >= object.children.size()) return nullptr;
    return &object.children[static_cast<size_t>(i)];
}

int32_t ObjectGraph::FindCycle() const {
    // Depth-first search over object records; an edge leads from an object to every object that one of
    // its member values or elements names or nests. A grey object met again closes a cycle.
    enum : uint8_t { kWhite = 0, kGrey = 1, kBlack = 2 };
    std::unordered_map<const Record*, uint8_t> colour;
    struct Frame {
        const Record* node;
        size_t next;
    };
    auto target = [this](const Record& child) -> const Record* {
        if (child.type == RecordType::MemberReference) return Find(child.idRef);
        if (child.DefinesObject()) return &child;
        return nullptr;
    };
    // Every object serves as a start, because a cycle need not be reachable from the root.
    for (auto& [id, start] : byId) {
        if (colour[start] != kWhite) continue;
        std::vector<Frame> stack{{start, 0}};
        colour[start] = kGrey;
        while (!stack.empty()) {
            Frame& f = stack.back();
            if (f.next >= f.node->children.size()) {
                colour[f.node] = kBlack;
                stack.pop_back();
                continue;
            }
            // The index moves on before the search descends, so the parent resumes at its next
            // child. The push_back below may move the frames, so f must not be used after it.
            const Record* t = target(f.node->children[f.next++]);
            if (!t) continue;
            uint8_t& c = colour[t];
            // With 1 referring to 2 and 2 back to 1, a search from 1 greys both, meets 1 again and
            // returns 1.
            if (c == kGrey) return t->objectId;
            if (c == kWhite) {
                c = kGrey;
                stack.push_back({t, 0});
            }
        }
    }
    return 0;
}

}  // namespace nrbf
