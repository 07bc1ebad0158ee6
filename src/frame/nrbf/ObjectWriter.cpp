/*
 * Flattens an Instance graph into a list of records with a work queue. Write gives the root its id
 * and queues it; Object then builds one record at a time, and Member queues each referenced
 * instance when its id is first handed out, so shared and cyclic references end. Ids for objects,
 * strings, libraries and nested value types all come from the single counter nextId, so the order
 * in which the methods ask for ids decides the bytes. One GraphWriter serves one message, because
 * its tables and counter carry on.
 */
#include "frame/nrbf/ObjectWriter.h"

#include <cstdint>
#include <deque>
#include <map>
#include <tuple>
#include <utility>

namespace nrbf {
namespace {

// What an id is handed out for: an instance, a string (by text when equal strings are shared, else
// by a serial number that never repeats) or a library name.
struct Key {
    // The kind is compared first, so a shared string and a library with the same text stay
    // separate entries with separate ids.
    enum Kind : uint8_t { Object, SharedString, UniqueString, LibraryName } kind = Object;
    uintptr_t object = 0;
    uint64_t serial = 0;
    std::string text;

    bool operator<(const Key& o) const {
        return std::tie(kind, object, serial, text) < std::tie(o.kind, o.object, o.serial, o.text);
    }
    bool operator==(const Key& o) const {
        return kind == o.kind && object == o.object && serial == o.serial && text == o.text;
    }
};

class GraphWriter {
public:
    explicit GraphWriter(const WriteOptions& options) : options(options) {}

    // The root must not be null, because it is dereferenced when it leaves the queue. Its id is
    // asked for before any other, which is what makes it 1.
    Message Write(const InstancePtr& root) {
        Message m;
        bool isNew;
        m.rootId = GetId(ObjectKey(root.get()), isNew);
        m.headerId = -1;
        queue.emplace_back(root, m.rootId);
        while (!queue.empty()) {
            // The entry is moved out before the pop, since building the record can append to the
            // queue.
            auto [inst, id] = std::move(queue.front());
            queue.pop_front();
            m.records.push_back(Object(*inst, id));
        }
        return m;
    }

private:
    // Identity is the instance's address, so two instances with equal contents get two ids and are
    // both written.
    static Key ObjectKey(const Instance* i) { return {Key::Object, reinterpret_cast<uintptr_t>(i), 0, {}}; }

    // The serialiser's id counter moves on for every object it is asked about, known or new, except
    // when asked about the same object twice in a row.
    int32_t GetId(const Key& key, bool& isNew) {
        if (hasPrevious && key == previousKey) {
            isNew = false;
            return previousId;
        }
        auto it = known.find(key);
        int32_t id;
        if (it == known.end()) {
            id = nextId;
            known.emplace(key, id);
            isNew = true;
        } else {
            id = it->second;
            isNew = false;
        }
        // Say ids 1 to 4 are taken and 4 was the last one named. Asking for 2 returns 2 but moves
        // nextId from 5 to 6, so the next new object gets 6. Asking for 2 again at once returns
        // early and leaves the counter alone.
        ++nextId;
        previousKey = key;
        previousId = id;
        hasPrevious = true;
        return id;
    }
    // Takes its number from the shared counter, so with nextId at 7 the value gets -7 and the next
    // new object 8. The id is not entered in known, and previousKey stays as it was.
    int32_t ValueTypeId() { return -(nextId++); }

    int32_t LibraryId(const std::string& name, Record& before) {
        if (name.empty()) return 0;
        auto it = libraries.find(name);
        // Known libraries are answered here without going through GetId, so using a library again
        // neither uses up an id nor changes which key was asked for last.
        if (it != libraries.end()) return it->second;
        bool isNew;
        int32_t id = GetId({Key::LibraryName, 0, 0, name}, isNew);
        libraries.emplace(name, id);
        before.libraries.push_back({id, name});
        return id;
    }

    MemberType Resolve(const TypeRef& t, Record& before) {
        MemberType m;
        m.binaryType = t.binaryType;
        m.primitive = t.primitive;
        m.className = t.className;
        if (t.binaryType == BinaryType::Class) m.libraryId = LibraryId(t.library, before);
        return m;
    }

    Record Object(const Instance& inst, int32_t id) {
        return inst.isArray ? Array(inst, id) : Class(inst, id);
    }

    Record Class(const Instance& inst, int32_t id) {
        Record r;
        r.objectId = id;
        // The line break keeps the two names apart, so that different pairs do not run together
        // into one key.
        std::string metaKey = inst.typeName + '\n' + inst.library;
        auto meta = metadata.find(metaKey);
        if (meta != metadata.end()) {
            r.type = RecordType::ClassWithId;
            // The id of the first object written with this class; it is negative when that object
            // was a nested value type. The class record is shared, so later instances must list
            // their values in the first one's member order.
            r.metadataId = meta->second.first;
            r.classInfo = meta->second.second;
        } else {
            auto info = std::make_shared<ClassInfo>();
            info->name = inst.typeName;
            info->memberNames = inst.memberNames;
            info->system = inst.library.empty();
            // The class's own library is resolved before those of its member types, so it gets the
            // lower id and comes first in the record's library list.
            info->libraryId = LibraryId(inst.library, r);
            for (const TypeRef& t : inst.memberTypes) info->memberTypes.push_back(Resolve(t, r));
            r.type = info->system ? RecordType::SystemClassWithMembersAndTypes
                                  : RecordType::ClassWithMembersAndTypes;
            r.classInfo = info;
            // Registered before the member values are built, because value types nested in them
            // follow this class record in the stream and may point back at it.
            metadata.emplace(metaKey, std::make_pair(id, std::shared_ptr<const ClassInfo>(info)));
        }
        for (size_t i = 0; i < inst.values.size(); ++i) {
            const TypeRef* declared = i < inst.memberTypes.size() ? &inst.memberTypes[i] : nullptr;
            if (declared && declared->binaryType == BinaryType::Primitive) {
                Record v;
                v.type = RecordType::InlinePrimitive;
                v.primitive = inst.values[i].primitive;
                // An inline primitive carries no type of its own in the stream; a reader goes by
                // the class record. The declared type therefore replaces whatever the value says.
                v.primitive.type = declared->primitive;
                r.children.push_back(std::move(v));
            } else {
                r.children.push_back(Member(inst.values[i]));
            }
        }
        return r;
    }

    // A non-primitive member value or array element.
    Record Member(const Value& v) {
        Record r;
        switch (v.kind) {
            case Value::Kind::Null:
                r.type = RecordType::ObjectNull;
                r.nullCount = 1;
                break;
            case Value::Kind::Primitive:
                r.type = RecordType::MemberPrimitiveTyped;
                r.primitive = v.primitive;
                break;
            case Value::Kind::String: {
                // A unique string gets a fresh serial each time, so GetId finds it new and it is
                // written out in full.
                Key key = options.shareEqualStrings ? Key{Key::SharedString, 0, 0, v.text}
                                                    : Key{Key::UniqueString, 0, ++stringSerial, {}};
                bool isNew;
                int32_t id = GetId(key, isNew);
                if (isNew) {
                    r.type = RecordType::BinaryObjectString;
                    r.objectId = id;
                    r.text = v.text;
                } else {
                    r.type = RecordType::MemberReference;
                    r.idRef = id;
                }
                break;
            }
            case Value::Kind::Object:
                if (!v.object) {
                    r.type = RecordType::ObjectNull;
                    r.nullCount = 1;
                } else if (v.object->valueType) {
                    // A value type is built in place, recursively, and is not remembered: an
                    // instance met twice is written twice under two ids.
                    r = Object(*v.object, ValueTypeId());
                } else {
                    bool isNew;
                    int32_t id = GetId(ObjectKey(v.object.get()), isNew);
                    // Only a new object is queued, so each is written once; the reference may come
                    // before the object it names.
                    if (isNew) queue.emplace_back(v.object, id);
                    r.type = RecordType::MemberReference;
                    r.idRef = id;
                }
                break;
        }
        return r;
    }

    Record Array(const Instance& inst, int32_t id) {
        Record r;
        r.objectId = id;
        auto shape = std::make_shared<ArrayShape>();
        shape->lengths = {static_cast<int32_t>(inst.elements.size())};
        shape->elementType = Resolve(inst.elementType, r);
        switch (inst.elementType.binaryType) {
            case BinaryType::Primitive:
                r.type = RecordType::ArraySinglePrimitive;
                break;
            case BinaryType::String:
                r.type = RecordType::ArraySingleString;
                break;
            case BinaryType::Object:
                r.type = RecordType::ArraySingleObject;
                break;
            default:
                r.type = RecordType::BinaryArray;
                break;
        }
        r.array = shape;
        // Primitive arrays return early: their elements are stored without records of their own,
        // so there are no nulls to pack.
        if (r.type == RecordType::ArraySinglePrimitive) {
            for (const Value& e : inst.elements) {
                Record v;
                v.type = RecordType::InlinePrimitive;
                v.primitive = e.primitive;
                v.primitive.type = inst.elementType.primitive;
                r.children.push_back(std::move(v));
            }
            return r;
        }
        int32_t nulls = 0;
        auto flushNulls = [&] {
            if (nulls == 0) return;
            Record n;
            // The 256 form stores its count in one byte: a run of 255 still fits, while 256 needs
            // the wider record.
            n.type = nulls == 1    ? RecordType::ObjectNull
                     : nulls < 256 ? RecordType::ObjectNullMultiple256
                                   : RecordType::ObjectNullMultiple;
            n.nullCount = nulls;
            r.children.push_back(std::move(n));
            nulls = 0;
        };
        for (const Value& e : inst.elements) {
            if (e.kind == Value::Kind::Null || (e.kind == Value::Kind::Object && !e.object)) {
                ++nulls;
                continue;
            }
            // The pending run has to go out before this element to keep the order. Elements null,
            // null, "a", null become a run of two, the string and a single null, while the array
            // length stays 4.
            flushNulls();
            r.children.push_back(Member(e));
        }
        // Writes a run that reaches the end of the array.
        flushNulls();
        return r;
    }

    // Held by reference, so the options must outlive the writer; ObjectWriter::Write uses both
    // within one call.
    const WriteOptions& options;
    int32_t nextId = 1;
    bool hasPrevious = false;
    Key previousKey;
    int32_t previousId = 0;
    uint64_t stringSerial = 0;
    std::map<Key, int32_t> known;
    std::map<std::string, int32_t> libraries;
    std::map<std::string, std::pair<int32_t, std::shared_ptr<const ClassInfo>>> metadata;
    std::deque<std::pair<InstancePtr, int32_t>> queue;
};

}  // namespace

Message ObjectWriter::Write(const InstancePtr& root, const WriteOptions& options) {
    GraphWriter w(options);
    return w.Write(root);
}

}  // namespace nrbf
