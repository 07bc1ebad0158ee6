/*
 * Decodes the bytes of an NRBF message into a tree of records and checks it on the way. Parse
 * reads the header and then one top-level record after another until the end record; Body picks
 * the method for a record type, and class and array records call Value for their contents, so
 * nesting in the data becomes recursion here. The methods share one read position, one record
 * budget and the tables of classes, libraries and object ids seen so far. Libraries and class
 * descriptions must come before their use, but object references may point forward and are
 * therefore checked after the end record.
 */
#include "frame/nrbf/NrbfReader.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "frame/nrbf/ObjectGraph.h"

namespace nrbf {
namespace {

// Where a record stands decides which record types may appear there.
enum class Place { TopLevel, Member, Element };

// One parse of one buffer. It keeps the data pointer and a reference to the options without
// copying them, so both must outlive it, and its tables are not reset, so it serves a single
// Parse. The reading methods return false after a failure, and callers must then stop, as the
// position may be in the middle of a value.
class Parser {
public:
    Parser(const uint8_t* data, size_t size, const ReadOptions& options)
        : data(data), size(size), options(options) {}

    bool Parse(Message& out);
    const std::string& Error() const { return error; }
    size_t Position() const { return pos; }

private:
    // Reports failAt, the start of the current record, and not the byte where reading stopped. The
    // first message is kept.
    bool Fail(const std::string& what) {
        if (error.empty()) error = "offset " + std::to_string(failAt) + ": " + what;
        return false;
    }
    // Cannot wrap: pos moves forward only after Need has confirmed the bytes, so it does not pass
    // size.
    size_t Left() const { return size - pos; }
    // Compares n with what is left instead of adding it to pos, a sum that could overflow for a
    // huge n.
    bool Need(size_t n, const char* what) {
        if (Left() >= n) return true;
        return Fail(std::string("truncated ") + what + " (needs " + std::to_string(n) + " bytes, " +
                    std::to_string(Left()) + " left)");
    }
    bool U8(uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = data[pos++];
        return true;
    }
    // Reads n bytes, at most 8, with the lowest first and the upper bits zero: 2A 01 00 00 gives
    // 42 + 1 * 256 = 298.
    bool Bits(int n, uint64_t& v, const char* what) {
        if (!Need(static_cast<size_t>(n), what)) return false;
        v = 0;
        for (int i = 0; i < n; ++i) v |= static_cast<uint64_t>(data[pos + i]) << (8 * i);
        pos += static_cast<size_t>(n);
        return true;
    }
    bool I32(int32_t& v, const char* what) {
        uint64_t b;
        if (!Bits(4, b, what)) return false;
        // Going through uint32_t drops the upper half before the sign is applied, so FF FF FF FF
        // becomes -1.
        v = static_cast<int32_t>(static_cast<uint32_t>(b));
        return true;
    }
    // For sizes and counts: a negative one would become enormous when converted to size_t.
    bool Count(int32_t& v, const char* what) {
        if (!I32(v, what)) return false;
        if (v < 0) return Fail(std::string("negative ") + what + " " + std::to_string(v));
        return true;
    }
    // Only zero is refused; negative ids are allowed.
    bool Id(int32_t& v, const char* what) {
        if (!I32(v, what)) return false;
        if (v == 0) return Fail(std::string(what) + " is 0");
        return true;
    }
    bool String(std::string& s, const char* what);
    bool Primitive(PrimitiveType type, PrimitiveValue& v);
    bool PrimitiveTypeByte(PrimitiveType& t);
    bool MemberTypes(ClassInfo& info);
    bool ClassTypeInfo(MemberType& t);

    // Libraries and bare values count as well as full records, so maxRecords limits how many items
    // the whole message can create. Exactly maxRecords is still accepted.
    bool CountRecord() {
        if (++records <= options.maxRecords) return true;
        return Fail("more than " + std::to_string(options.maxRecords) + " records");
    }
    // Room to set aside for up to n more records: never more than the bytes left or the record budget.
    size_t Room(uint64_t n) const {
        // The comparison keeps the subtraction from wrapping. With 1000000 items announced, 200
        // bytes left and a budget of 5000, the result is 200.
        uint64_t budget = options.maxRecords > records ? options.maxRecords - records : 0;
        return static_cast<size_t>(std::min<uint64_t>({n, Left(), budget}));
    }
    // Strings, classes and arrays share one set of ids, so a string cannot reuse the id of an
    // array.
    bool DefineObject(int32_t id) {
        if (definedIds.insert(id).second) return true;
        return Fail("object id " + std::to_string(id) + " defined twice");
    }
    bool CheckLibrary(int32_t id) {
        if (libraryIds.count(id)) return true;
        return Fail("library id " + std::to_string(id) + " is not defined");
    }
    // Without an allowClass function every name passes. A ClassWithId needs no check of its own,
    // because the class it points to passed this one.
    bool CheckClassName(const std::string& name) {
        if (!options.allowClass || options.allowClass(name)) return true;
        return Fail("class '" + name + "' is not allowed");
    }

    bool Library(Record& out);
    // Reads one record, with any library records before it, at the given place.
    bool Value(Place place, int depth, Record& out);
    // Expects the type byte to have been read already, with failAt at its offset.
    bool Body(uint8_t type, Place place, int depth, Record& out);
    bool ClassRecord(RecordType type, int depth, Record& out);
    bool Members(int depth, Record& out);
    bool ArrayRecord(RecordType type, int depth, Record& out);
    bool Elements(int64_t count, const MemberType& elementType, int depth, Record& out);

    const uint8_t* data;
    size_t size;
    size_t pos = 0;
    // Offset of the record or bare value being read, for error texts; it has to be set before each
    // one.
    size_t failAt = 0;
    const ReadOptions& options;
    std::string error;
    size_t records = 0;
    // Class descriptions by the object id of the record that defined them, shared with later
    // ClassWithId records.
    std::unordered_map<int32_t, std::shared_ptr<const ClassInfo>> metadata;
    std::unordered_set<int32_t> libraryIds;
    std::unordered_set<int32_t> definedIds;
    std::vector<std::pair<int32_t, size_t>> references;  // id and the offset where it was named
};

// Reads a length and then that many bytes, which are stored as they are, without a check that they
// are UTF-8.
bool Parser::String(std::string& s, const char* what) {
    // Length prefix: 7 bits per byte, low bits first, at most five bytes.
    uint32_t len = 0;
    for (int i = 0;; ++i) {
        uint8_t b;
        if (!U8(b, what)) return false;
        // The fifth byte supplies bits 28 and up, so only its low three bits fit a length below
        // 2^31. Its continuation bit is also above 0x07, so a sixth byte is refused here.
        if (i == 4 && b > 0x07) return Fail(std::string("length of ") + what + " overflows");
        // Bytes AC 02 give 44 + 2 * 128 = 300.
        len |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
        if (i == 4) return Fail(std::string("length of ") + what + " overflows");
    }
    // Checked before the copy, so a huge length in a short message allocates nothing.
    if (!Need(len, what)) return false;
    s.assign(reinterpret_cast<const char*>(data + pos), len);
    pos += len;
    return true;
}

bool Parser::PrimitiveTypeByte(PrimitiveType& t) {
    uint8_t b;
    if (!U8(b, "primitive type")) return false;
    t = static_cast<PrimitiveType>(b);
    if (!IsValuePrimitive(t)) return Fail("invalid primitive type " + std::to_string(b));
    return true;
}

// Leaves text in v.text for Decimal and Char, and little-endian bits in v.bits for the types of
// fixed size.
bool Parser::Primitive(PrimitiveType type, PrimitiveValue& v) {
    v.type = type;
    if (type == PrimitiveType::Decimal) return String(v.text, "decimal");
    if (type == PrimitiveType::Char) {
        // One UTF-16 unit written as UTF-8: one to three bytes.
        uint8_t lead;
        if (!U8(lead, "char")) return false;
        // The lead byte tells how many bytes follow: 41 has none, E2 has two. Four-byte forms are
        // refused because a single UTF-16 unit never needs one; 9 only marks an invalid lead.
        size_t extra = lead < 0x80                      ? 0
                       : (lead >= 0xC2 && lead <= 0xDF) ? 1
                       : (lead >= 0xE0 && lead <= 0xEF) ? 2
                                                        : 9;
        if (extra == 9) return Fail("invalid char");
        if (!Need(extra, "char")) return false;
        v.text.assign(1, static_cast<char>(lead));
        for (size_t i = 0; i < extra; ++i) {
            uint8_t b = data[pos++];
            if ((b & 0xC0) != 0x80) return Fail("invalid char");
            v.text.push_back(static_cast<char>(b));
        }
        return true;
    }
    int n = PrimitiveSize(type);
    // A size of 0 means that the type has no fixed width, and the two types stored as text were
    // dealt with above.
    if (n == 0) return Fail("invalid primitive type " + std::to_string(static_cast<int>(type)));
    return Bits(n, v.bits, "primitive value");
}

bool Parser::ClassTypeInfo(MemberType& t) {
    if (!String(t.className, "class name")) return false;
    if (!I32(t.libraryId, "library id")) return false;
    return CheckLibrary(t.libraryId);
}

// The format puts one type byte for every member first and the extra details afterwards in the
// same order, hence two loops. For Int32, String and Class members the bytes are 0, 1, 4, then 8
// for Int32, then the class name and library id.
bool Parser::MemberTypes(ClassInfo& info) {
    size_t n = info.memberNames.size();
    // Covers the direct reads of the first loop, one byte per member, and comes before the resize.
    if (!Need(n, "member types")) return false;
    info.memberTypes.resize(n);
    for (size_t i = 0; i < n; ++i) {
        uint8_t b = data[pos++];
        if (b > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            return Fail("invalid member type " + std::to_string(b));
        info.memberTypes[i].binaryType = static_cast<BinaryType>(b);
    }
    for (MemberType& t : info.memberTypes) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                if (!PrimitiveTypeByte(t.primitive)) return false;
                break;
            case BinaryType::SystemClass:
                if (!String(t.className, "class name")) return false;
                break;
            case BinaryType::Class:
                if (!ClassTypeInfo(t)) return false;
                break;
            // String, Object, ObjectArray and StringArray have no details to read.
            default:
                break;
        }
    }
    return true;
}

// Adds the library to the record that follows it, so its place in the message is kept.
bool Parser::Library(Record& out) {
    // Needs the namespace, because inside Parser the plain name means this method.
    nrbf::Library lib;
    if (!Id(lib.id, "library id") || !String(lib.name, "library name")) return false;
    if (!libraryIds.insert(lib.id).second)
        return Fail("library id " + std::to_string(lib.id) + " defined twice");
    if (!CountRecord()) return false;
    out.libraries.push_back(std::move(lib));
    return true;
}

bool Parser::Value(Place place, int depth, Record& out) {
    for (;;) {
        // Set again on each turn, so an error is reported at the library or record it belongs to.
        failAt = pos;
        uint8_t type;
        if (!U8(type, "record")) return false;
        if (type != static_cast<uint8_t>(RecordType::BinaryLibrary)) return Body(type, place, depth, out);
        if (!Library(out)) return false;
    }
}

bool Parser::Body(uint8_t typeByte, Place place, int depth, Record& out) {
    // Tested before anything of the record is read, which bounds the recursion through Members and
    // Elements. Top-level records have depth 0.
    if (depth > options.maxDepth)
        return Fail("records nested more than " + std::to_string(options.maxDepth) + " deep");
    if (!CountRecord()) return false;
    RecordType type = static_cast<RecordType>(typeByte);
    out.type = type;
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return ClassRecord(type, depth, out);
        case RecordType::BinaryObjectString:
            if (!Id(out.objectId, "object id") || !String(out.text, "string")) return false;
            return DefineObject(out.objectId);
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return ArrayRecord(type, depth, out);
        default:
            break;
    }
    // These types fill a slot in an object or array and have no object id of their own.
    bool memberOnly = type == RecordType::MemberPrimitiveTyped || type == RecordType::MemberReference ||
                      type == RecordType::ObjectNull || type == RecordType::ObjectNullMultiple256 ||
                      type == RecordType::ObjectNullMultiple;
    if (type == RecordType::MessageEnd) return Fail("end record inside an object");
    if (!memberOnly) return Fail("unknown record type " + std::to_string(typeByte));
    if (place == Place::TopLevel)
        return Fail("record type " + std::to_string(typeByte) + " cannot stand at the top level");
    switch (type) {
        case RecordType::MemberPrimitiveTyped: {
            PrimitiveType t;
            return PrimitiveTypeByte(t) && Primitive(t, out.primitive);
        }
        case RecordType::MemberReference:
            if (!Id(out.idRef, "reference")) return false;
            // The object may still be to come, so Parse checks the id at the end; the offset is
            // kept to report this place.
            references.emplace_back(out.idRef, failAt);
            return true;
        case RecordType::ObjectNull:
            out.nullCount = 1;
            return true;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            // A run covers several slots of an array, whereas Members expects exactly one record
            // for each member.
            if (place != Place::Element) return Fail("null run outside an array");
            if (type == RecordType::ObjectNullMultiple256) {
                uint8_t n;
                if (!U8(n, "null count")) return false;
                out.nullCount = n;
            } else if (!Count(out.nullCount, "null count")) {
                return false;
            }
            // Each element record must fill at least one slot, or the loop in Elements would take
            // a record without getting any further.
            if (out.nullCount == 0) return Fail("empty null run");
            return true;
        }
        default:
            return Fail("unknown record type " + std::to_string(typeByte));
    }
}

// Reads the class description, or finds it for a ClassWithId, and then the values, which cannot be
// read without it.
bool Parser::ClassRecord(RecordType type, int depth, Record& out) {
    if (!Id(out.objectId, "object id")) return false;
    if (type == RecordType::ClassWithId) {
        if (!Id(out.metadataId, "metadata id")) return false;
        // The class has to be defined earlier in the message, because its member types are needed
        // right away to read the values.
        auto it = metadata.find(out.metadataId);
        if (it == metadata.end())
            return Fail("class metadata of object " + std::to_string(out.metadataId) + " is not defined");
        out.classInfo = it->second;
    } else {
        auto info = std::make_shared<ClassInfo>();
        if (!String(info->name, "class name")) return false;
        if (!CheckClassName(info->name)) return false;
        int32_t n;
        if (!Count(n, "member count")) return false;
        // A name takes at least one byte for its length, so a larger count cannot be right. This
        // comes before the resize so that a false count does not allocate memory.
        if (static_cast<size_t>(n) > Left())
            return Fail("member count " + std::to_string(n) + " exceeds the bytes left");
        info->memberNames.resize(static_cast<size_t>(n));
        for (std::string& name : info->memberNames)
            if (!String(name, "member name")) return false;
        info->hasTypes = type == RecordType::SystemClassWithMembersAndTypes ||
                         type == RecordType::ClassWithMembersAndTypes;
        if (info->hasTypes && !MemberTypes(*info)) return false;
        info->system =
            type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
        // The library id follows the names and types in the bytes, so it can only be read here.
        // System classes have none.
        if (!info->system) {
            if (!I32(info->libraryId, "library id") || !CheckLibrary(info->libraryId)) return false;
        }
        out.classInfo = info;
        // Entered before the members are read, so that a member can be another object of this same
        // class. A repeated id would keep the older entry, but DefineObject then fails the read.
        metadata.emplace(out.objectId, info);
    }
    if (!DefineObject(out.objectId)) return false;
    return Members(depth, out);
}

bool Parser::Members(int depth, Record& out) {
    const ClassInfo& info = *out.classInfo;
    size_t n = info.memberNames.size();
    // Only sets memory aside, limited by Room; the loop below can still grow the list.
    out.children.reserve(Room(n));
    for (size_t i = 0; i < n; ++i) {
        out.children.emplace_back();
        Record& v = out.children.back();
        // A member declared as primitive is just its value, without a type byte, so it must not go
        // through Value. In a class without types every value is a full record.
        if (info.hasTypes && info.memberTypes[i].binaryType == BinaryType::Primitive) {
            failAt = pos;
            // Bare values skip Body, where records are counted, so they are counted here.
            if (!CountRecord()) return false;
            v.type = RecordType::InlinePrimitive;
            if (!Primitive(info.memberTypes[i].primitive, v.primitive)) return false;
        } else if (!Value(Place::Member, depth + 1, v)) {
            return false;
        }
    }
    return true;
}

// Reads the shape in the order of the bytes: for a BinaryArray the kind, rank, lengths, lower
// bounds if any, and element type. The other array records have just a length, and a type byte if
// primitive.
bool Parser::ArrayRecord(RecordType type, int depth, Record& out) {
    auto shape = std::make_shared<ArrayShape>();
    if (!Id(out.objectId, "object id")) return false;
    if (type == RecordType::BinaryArray) {
        uint8_t at;
        if (!U8(at, "array type")) return false;
        if (at > static_cast<uint8_t>(BinaryArrayType::RectangularOffset))
            return Fail("invalid array type " + std::to_string(at));
        shape->arrayType = static_cast<BinaryArrayType>(at);
        int32_t rank;
        if (!Count(rank, "rank")) return false;
        // Limits the rank before the lists of lengths and bounds are sized by it.
        if (rank < 1 || rank > 32) return Fail("invalid rank " + std::to_string(rank));
        bool single =
            shape->arrayType == BinaryArrayType::Single || shape->arrayType == BinaryArrayType::SingleOffset;
        if (single && rank != 1) return Fail("single array of rank " + std::to_string(rank));
        shape->lengths.resize(static_cast<size_t>(rank));
        for (int32_t& len : shape->lengths)
            if (!Count(len, "array length")) return false;
        // The kinds from SingleOffset upward carry one lower bound per dimension, which may be
        // negative, so I32 is used and not Count.
        bool offset = at >= static_cast<uint8_t>(BinaryArrayType::SingleOffset);
        if (offset) {
            shape->lowerBounds.resize(static_cast<size_t>(rank));
            for (int32_t& lb : shape->lowerBounds)
                if (!I32(lb, "lower bound")) return false;
        }
        uint8_t bt;
        if (!U8(bt, "element type")) return false;
        if (bt > static_cast<uint8_t>(BinaryType::PrimitiveArray))
            return Fail("invalid element type " + std::to_string(bt));
        MemberType& et = shape->elementType;
        et.binaryType = static_cast<BinaryType>(bt);
        if (et.binaryType == BinaryType::Primitive || et.binaryType == BinaryType::PrimitiveArray) {
            if (!PrimitiveTypeByte(et.primitive)) return false;
        } else if (et.binaryType == BinaryType::SystemClass) {
            if (!String(et.className, "class name")) return false;
        } else if (et.binaryType == BinaryType::Class) {
            if (!ClassTypeInfo(et)) return false;
        }
    } else {
        int32_t len;
        if (!Count(len, "array length")) return false;
        shape->lengths = {len};
        if (type == RecordType::ArraySinglePrimitive) {
            shape->elementType.binaryType = BinaryType::Primitive;
            if (!PrimitiveTypeByte(shape->elementType.primitive)) return false;
        } else {
            // The record type alone gives the element type here; there is no byte for it.
            shape->elementType.binaryType =
                type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
        }
    }
    // A negative result stands for too many elements, so it must be caught before Elements
    // converts the count to an unsigned size.
    int64_t count = shape->ElementCount();
    if (count < 0) return Fail("array has more than 2^31 elements");
    if (!DefineObject(out.objectId)) return false;
    out.array = shape;
    return Elements(count, shape->elementType, depth, out);
}

// Reads until count slots are filled. Primitive elements are bare values, one per slot; others are
// records, where one null run can fill many slots.
bool Parser::Elements(int64_t count, const MemberType& elementType, int depth, Record& out) {
    if (elementType.binaryType == BinaryType::Primitive) {
        // Bare values: check the whole payload fits before taking any of it.
        int sz = PrimitiveSize(elementType.primitive);
        // 1000 Int32 values need 4000 bytes. Types without a fixed size count as one byte each,
        // the least they can take.
        uint64_t least = static_cast<uint64_t>(count) * static_cast<uint64_t>(sz == 0 ? 1 : sz);
        if (least > Left())
            return Fail("array of " + std::to_string(count) + " values exceeds the bytes left");
        // The count already fits the bytes left, so Room can only be smaller because of the record
        // budget. Checking now avoids creating the list and failing halfway.
        if (static_cast<uint64_t>(count) > Room(static_cast<uint64_t>(count)))
            return Fail("more than " + std::to_string(options.maxRecords) + " records");
        out.children.resize(static_cast<size_t>(count));
        for (Record& v : out.children) {
            failAt = pos;
            if (!CountRecord()) return false;
            v.type = RecordType::InlinePrimitive;
            if (!Primitive(elementType.primitive, v.primitive)) return false;
        }
        return true;
    }
    int64_t filled = 0;
    out.children.reserve(Room(static_cast<uint64_t>(count)));
    // Counts slots, not records: for 10 slots, a null run of 7 and three strings make four
    // children.
    while (filled < count) {
        out.children.emplace_back();
        Record& v = out.children.back();
        if (!Value(Place::Element, depth + 1, v)) return false;
        int64_t slots = v.IsNull() ? v.nullCount : 1;
        // Compared with the slots still open, so filled ends exactly at count.
        if (slots > count - filled) return Fail("null run past the end of the array");
        filled += slots;
    }
    return true;
}

// Runs the checks that need the whole message, on references, the root and cycles, only after the
// end record has been read.
bool Parser::Parse(Message& out) {
    failAt = 0;
    uint8_t type;
    if (!U8(type, "header")) return false;
    if (type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
        return Fail("not an NRBF message (no header record)");
    if (!I32(out.rootId, "header") || !I32(out.headerId, "header") || !I32(out.majorVersion, "header") ||
        !I32(out.minorVersion, "header"))
        return false;
    // Checked before the records, so another version is reported as such and not as a broken
    // record.
    if (out.majorVersion != 1 || out.minorVersion != 0)
        return Fail("unsupported format version " + std::to_string(out.majorVersion) + "." +
                    std::to_string(out.minorVersion));
    // Each turn of the outer loop makes one record; the inner loop first collects the libraries in
    // front of it.
    for (bool end = false; !end;) {
        Record r;
        for (;;) {
            failAt = pos;
            uint8_t t;
            if (Left() == 0) return Fail("no end record");
            if (!U8(t, "record")) return false;
            if (t == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
                if (!Library(r)) return false;
                continue;
            }
            if (t == static_cast<uint8_t>(RecordType::MessageEnd)) {
                // Libraries are kept on the record after them, and here there is none to hold
                // them.
                if (!r.libraries.empty()) return Fail("library record right before the end record");
                end = true;
                break;
            }
            if (!Body(t, Place::TopLevel, 0, r)) return false;
            out.records.push_back(std::move(r));
            break;
        }
    }
    for (auto& [id, at] : references) {
        if (!definedIds.count(id)) {
            // Moves the reported offset back to the record that made the reference.
            failAt = at;
            return Fail("reference to undefined object " + std::to_string(id));
        }
    }
    failAt = pos;
    if (!definedIds.count(out.rootId))
        return Fail("root object " + std::to_string(out.rootId) + " is not defined");
    // Done last because the graph is built from the finished message. Ids of 0 are refused while
    // reading, so 0 from FindCycle can mean that there is no cycle.
    if (options.rejectCycles) {
        ObjectGraph graph(out);
        if (int32_t id = graph.FindCycle()) return Fail("object " + std::to_string(id) + " reaches itself");
    }
    return true;
}

}  // namespace

// Bytes after the end record are not an error: consumed tells the caller where the message
// stopped. It is written only on success, and after a failure out is empty.
bool NrbfReader::Read(const uint8_t* data, size_t size, const ReadOptions& options, Message& out,
                      std::string& error, size_t* consumed) {
    out = Message{};
    Parser parser(data, size, options);
    if (!parser.Parse(out)) {
        error = parser.Error();
        out = Message{};
        return false;
    }
    error.clear();
    if (consumed) *consumed = parser.Position();
    return true;
}

}  // namespace nrbf
