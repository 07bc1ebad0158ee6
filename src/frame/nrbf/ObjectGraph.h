#pragma once
// ObjectGraph: an index over a parsed message that finds objects by id and follows references, used to
// turn a message into the game's records. It holds pointers into the message, which must outlive it and
// stay unchanged.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "frame/nrbf/Record.h"

namespace nrbf {

class ObjectGraph {
public:
    // Indexes every record that defines an object (top-level and nested). The first record wins when
    // an id repeats; DuplicateId() names such an id.
    explicit ObjectGraph(const Message& message);

    const Message& GetMessage() const { return message; }
    const Record* Root() const { return Find(message.rootId); }
    const Record* Find(int32_t id) const;
    // A member value or array element with a reference followed: the object it names, or the record
    // itself when it is no reference; nullptr for nulls and for references to unknown ids.
    const Record* Resolve(const Record& value) const;
    // The stored value of a class record's member (unresolved), or nullptr when it has no such member.
    static const Record* Member(const Record& object, const std::string& name);

    // An object id defined more than once, or 0.
    int32_t DuplicateId() const { return duplicateId; }
    // The id of an object that reaches itself through references and nesting, or 0 when there is none.
    int32_t FindCycle() const;

private:
    void Index(const Record& record);

    const Message& message;
    std::unordered_map<int32_t, const Record*> byId;
    int32_t duplicateId = 0;
};

}  // namespace nrbf
