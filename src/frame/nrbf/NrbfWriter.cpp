/*
 * Serializes a message tree into bytes by walking its records depth first. Write emits the stream
 * header, hands each top-level record to an Emitter, and closes with the end record. The Emitter's
 * Record method writes the type byte and fixed fields, then calls itself through Members and Array
 * for nested records. All output is appended to one shared vector, so the order of calls is the
 * order of the bytes. Nothing is validated here: counts, ids and types are written as the records
 * hold them.
 */
#include "frame/nrbf/NrbfWriter.h"

#include <string>

namespace nrbf {
namespace {

class Emitter {
public:
    explicit Emitter(std::vector<uint8_t>& out) : out(out) {}

    void U8(uint8_t v) { out.push_back(v); }
    // Appends the low n bytes of v, lowest first, whatever the host's byte order: 0x0102 with n =
    // 2 gives 02 01. n must not exceed 8, and 0 appends nothing.
    void Bits(uint64_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { Bits(static_cast<uint32_t>(v), 4); }
    void String(const std::string& s) {
        uint32_t len = static_cast<uint32_t>(s.size());
        // The length goes out seven bits at a time, low group first, with the high bit set while
        // more follow: 300 becomes AC 02. The loop runs at least once, so an empty string still
        // gets its single zero length byte.
        do {
            uint8_t b = len & 0x7F;
            len >>= 7;
            U8(len ? static_cast<uint8_t>(b | 0x80) : b);
        } while (len);
        out.insert(out.end(), s.begin(), s.end());
    }
    void Primitive(const PrimitiveValue& v) {
        if (v.type == PrimitiveType::Decimal) {
            String(v.text);
        } else if (v.type == PrimitiveType::Char) {
            // Char bytes go out with no length prefix, since UTF-8's lead byte tells how many
            // follow.
            out.insert(out.end(), v.text.begin(), v.text.end());
        } else {
            Bits(v.bits, PrimitiveSize(v.type));
        }
    }
    void TypeInfo(const MemberType& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                String(t.className);
                break;
            case BinaryType::Class:
                String(t.className);
                I32(t.libraryId);
                break;
            // The remaining kinds are fully described by their binary type byte and add nothing.
            default:
                break;
        }
    }

    // Writes one record and everything nested in it, so the call depth follows the nesting of the
    // tree. The type is spelled nrbf::Record because this method's name hides it inside the class.
    void Record(const nrbf::Record& r) {
        // Libraries precede the record they are attached to, so that a class naming a library id
        // comes after its definition.
        for (const Library& lib : r.libraries) {
            U8(static_cast<uint8_t>(RecordType::BinaryLibrary));
            I32(lib.id);
            String(lib.name);
        }
        // A bare value has no type byte; the reader knows its type from the member or element type
        // already written.
        if (r.type == RecordType::InlinePrimitive) {
            Primitive(r.primitive);
            return;
        }
        U8(static_cast<uint8_t>(r.type));
        switch (r.type) {
            case RecordType::ClassWithId:
                I32(r.objectId);
                // No names or types follow here: the members are laid out as in the earlier record
                // that metadataId points to.
                I32(r.metadataId);
                Members(r);
                break;
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                ClassHeader(r);
                Members(r);
                break;
            case RecordType::BinaryObjectString:
                I32(r.objectId);
                String(r.text);
                break;
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                Array(r);
                break;
            case RecordType::MemberPrimitiveTyped:
                U8(static_cast<uint8_t>(r.primitive.type));
                Primitive(r.primitive);
                break;
            case RecordType::MemberReference:
                I32(r.idRef);
                break;
            case RecordType::ObjectNullMultiple256:
                // One byte holds the count, so runs above 255 need ObjectNullMultiple.
                U8(static_cast<uint8_t>(r.nullCount));
                break;
            case RecordType::ObjectNullMultiple:
                I32(r.nullCount);
                break;
            // ObjectNull, for one, is complete with its type byte.
            default:
                break;
        }
    }

private:
    void ClassHeader(const nrbf::Record& r) {
        static const ClassInfo kEmpty;
        // A record without class info is written with an empty name, no member names and library
        // id 0.
        const ClassInfo& info = r.classInfo ? *r.classInfo : kEmpty;
        I32(r.objectId);
        String(info.name);
        I32(static_cast<int32_t>(info.memberNames.size()));
        for (const std::string& name : info.memberNames) String(name);
        bool typed = r.type == RecordType::SystemClassWithMembersAndTypes ||
                     r.type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            // All binary type bytes come first, then all the extra type details, so the two loops
            // cannot be merged. A member without a stored type is written as Object, which has no
            // details, and so the second loop may stop early.
            for (size_t i = 0; i < info.memberNames.size(); ++i)
                U8(static_cast<uint8_t>(i < info.memberTypes.size() ? info.memberTypes[i].binaryType
                                                                    : BinaryType::Object));
            for (size_t i = 0; i < info.memberNames.size() && i < info.memberTypes.size(); ++i)
                TypeInfo(info.memberTypes[i]);
        }
        // The library id closes the header, after any type details; the system class kinds have
        // none.
        if (r.type == RecordType::ClassWithMembers || r.type == RecordType::ClassWithMembersAndTypes)
            I32(info.libraryId);
    }
    // Children must be in member order, because no name or count is written with the values.
    void Members(const nrbf::Record& r) {
        for (const nrbf::Record& v : r.children) Record(v);
    }
    void Array(const nrbf::Record& r) {
        static const ArrayShape kEmpty;
        const ArrayShape& a = r.array ? *r.array : kEmpty;
        I32(r.objectId);
        if (r.type == RecordType::BinaryArray) {
            U8(static_cast<uint8_t>(a.arrayType));
            I32(static_cast<int32_t>(a.lengths.size()));
            for (int32_t len : a.lengths) I32(len);
            // Relies on the three offset kinds having the highest enumerator values. One bound per
            // dimension is expected, as no separate count is written.
            if (a.arrayType >= BinaryArrayType::SingleOffset)
                for (int32_t lb : a.lowerBounds) I32(lb);
            U8(static_cast<uint8_t>(a.elementType.binaryType));
            TypeInfo(a.elementType);
        } else {
            // The single-array kinds have one dimension, so only the first length is used.
            I32(a.lengths.empty() ? 0 : a.lengths[0]);
            if (r.type == RecordType::ArraySinglePrimitive) U8(static_cast<uint8_t>(a.elementType.primitive));
        }
        // The length above comes from the shape, not from the number of children, since one
        // null-run record can stand for several elements.
        for (const nrbf::Record& v : r.children) Record(v);
    }

    std::vector<uint8_t>& out;
};

}  // namespace

// Appends to out without clearing it, so bytes already there stay in front of the message.
void NrbfWriter::Write(const Message& message, std::vector<uint8_t>& out) {
    Emitter e(out);
    e.U8(static_cast<uint8_t>(RecordType::SerializedStreamHeader));
    e.I32(message.rootId);
    e.I32(message.headerId);
    e.I32(message.majorVersion);
    e.I32(message.minorVersion);
    for (const Record& r : message.records) e.Record(r);
    e.U8(static_cast<uint8_t>(RecordType::MessageEnd));
}

}  // namespace nrbf
