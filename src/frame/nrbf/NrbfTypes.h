#pragma once
// The enumerations and small value types of the MS-NRBF binary object-graph format (the format of the
// save file and the table file), shared by the reader, the writer, the object writer and the JSON form.
#include <cstdint>
#include <string>
#include <vector>

namespace nrbf {

// Record type byte at the start of every record.
enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    // Not a stream record: a primitive value written bare, as class members of primitive type and the
    // elements of primitive arrays are.
    InlinePrimitive = 0xFF,
};

// How a member's type is described in a class record.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// True for the primitive types that carry a value (everything but None, Null and String).
bool IsValuePrimitive(PrimitiveType type);
// Bytes taken by a fixed-size primitive; 0 for Char and Decimal (variable size) and for invalid types.
int PrimitiveSize(PrimitiveType type);

// The type of one member as the class record describes it.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    int32_t libraryId = 0;                          // Class

    bool operator==(const MemberType&) const = default;
};

// One primitive value. Fixed-size values keep their little-endian bits zero-extended in `bits`, so that
// writing them back gives the same bytes; Char keeps its UTF-8 bytes and Decimal its text in `text`.
struct PrimitiveValue {
    PrimitiveType type = PrimitiveType::None;
    uint64_t bits = 0;
    std::string text;

    static PrimitiveValue Boolean(bool v) { return {PrimitiveType::Boolean, v ? 1u : 0u, {}}; }
    static PrimitiveValue Int32(int32_t v) { return {PrimitiveType::Int32, static_cast<uint32_t>(v), {}}; }
    static PrimitiveValue Single(float v);
    // A date-time from its stored form: ticks in the low 62 bits, the kind in the top two.
    static PrimitiveValue DateTime(uint64_t raw) { return {PrimitiveType::DateTime, raw, {}}; }

    int32_t AsInt32() const { return static_cast<int32_t>(static_cast<uint32_t>(bits)); }
    float AsSingle() const;

    bool operator==(const PrimitiveValue&) const = default;
};

// The shared part of a class record: name, members and their types, library. A class-with-id record
// points at the metadata of an earlier record of the same class.
struct ClassInfo {
    std::string name;
    std::vector<std::string> memberNames;
    bool hasTypes = true;                 // false for the two record kinds without member types
    std::vector<MemberType> memberTypes;  // one per member when hasTypes
    bool system = false;                  // a class of the system library (no library id)
    int32_t libraryId = 0;                // when !system

    int MemberIndex(const std::string& member) const;  // -1 when absent
};

}  // namespace nrbf
