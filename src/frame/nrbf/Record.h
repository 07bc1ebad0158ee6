#pragma once
// One parsed MS-NRBF message, record by record in stream order. A class record holds its member values
// and an array its elements as child records, exactly as they were written (inline primitives, strings,
// references, nulls and null runs, nested records), so that a message read from bytes writes back to
// the same bytes, and the mctool dump/pack pair is exact.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/nrbf/NrbfTypes.h"

namespace nrbf {

struct Library {
    int32_t id = 0;
    std::string name;
};

// The shape of an array record.
struct ArrayShape {
    BinaryArrayType arrayType = BinaryArrayType::Single;  // BinaryArray only
    std::vector<int32_t> lengths;                         // one per rank (one for the single-array records)
    std::vector<int32_t> lowerBounds;                     // BinaryArray with an offset array type
    MemberType elementType;  // BinaryArray; for ArraySinglePrimitive only elementType.primitive is used

    int64_t ElementCount() const;  // product of lengths
};

struct Record {
    RecordType type = RecordType::ObjectNull;
    // Library records that stood right before this record in the stream.
    std::vector<Library> libraries;

    int32_t objectId = 0;    // class records, BinaryObjectString, arrays
    int32_t metadataId = 0;  // ClassWithId: the object whose class record carries the metadata
    int32_t idRef = 0;       // MemberReference
    int32_t nullCount = 0;   // ObjectNull (1), ObjectNullMultiple256, ObjectNullMultiple

    std::shared_ptr<const ClassInfo> classInfo;  // class records (ClassWithId shares its metadata's)
    std::shared_ptr<const ArrayShape> array;     // array records
    PrimitiveValue primitive;                    // InlinePrimitive, MemberPrimitiveTyped
    std::string text;                            // BinaryObjectString

    std::vector<Record> children;  // class member values in member order, or array elements

    bool IsClass() const;
    bool IsArray() const;
    bool IsNull() const {
        return type == RecordType::ObjectNull || type == RecordType::ObjectNullMultiple256 ||
               type == RecordType::ObjectNullMultiple;
    }
    // Records that define an object id (class records, strings, arrays).
    bool DefinesObject() const { return IsClass() || IsArray() || type == RecordType::BinaryObjectString; }
};

struct Message {
    int32_t rootId = 1;
    int32_t headerId = -1;
    int32_t majorVersion = 1;
    int32_t minorVersion = 0;
    std::vector<Record> records;  // top-level records in stream order, without the end record
};

}  // namespace nrbf
