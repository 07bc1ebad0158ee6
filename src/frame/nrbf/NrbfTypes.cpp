/*
 * Classifies record and primitive types and converts or measures the small values that records
 * carry. The type tests look at the enumerator alone, so a new one falls into the default branch
 * until it is listed. No state is kept, and a lookup or count that fails returns -1.
 */
#include "frame/nrbf/NrbfTypes.h"

#include <cstring>

#include "frame/nrbf/Record.h"

namespace nrbf {

bool IsValuePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
        case PrimitiveType::Double:
        case PrimitiveType::Int16:
        case PrimitiveType::Int32:
        case PrimitiveType::Int64:
        case PrimitiveType::SByte:
        case PrimitiveType::Single:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return true;
        // A value cast from a raw byte that names no enumerator, such as 4, also ends here.
        default:
            return false;
    }
}

int PrimitiveSize(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
            return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16:
            return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single:
            return 4;
        case PrimitiveType::Int64:
        case PrimitiveType::UInt64:
        case PrimitiveType::Double:
        case PrimitiveType::TimeSpan:
        case PrimitiveType::DateTime:
            return 8;
        // Emitter::Primitive uses this as a byte count, so it must handle Char and Decimal before
        // asking.
        default:
            return 0;
    }
}

PrimitiveValue PrimitiveValue::Single(float v) {
    uint32_t b;
    // Copies the bit pattern instead of converting the number: 1.0f becomes 0x3F800000, and the
    // upper half of bits stays zero.
    std::memcpy(&b, &v, sizeof b);
    return {PrimitiveType::Single, b, {}};
}

float PrimitiveValue::AsSingle() const {
    uint32_t b = static_cast<uint32_t>(bits);
    float v;
    std::memcpy(&v, &b, sizeof v);
    return v;
}

int ClassInfo::MemberIndex(const std::string& member) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

int64_t ArrayShape::ElementCount() const {
    // With no lengths the product stays 1; a zero length makes it 0.
    int64_t n = 1;
    for (int32_t len : lengths) {
        if (len < 0) return -1;
        n *= len;
        // Checking after each factor keeps the next 64-bit product from overflowing. Lengths {3,
        // 4} give 12, while {65536, 65536} reach 4294967296 and give -1.
        if (n > INT32_MAX) return -1;
    }
    return n;
}

bool Record::IsClass() const {
    switch (type) {
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
            return true;
        default:
            return false;
    }
}

bool Record::IsArray() const {
    switch (type) {
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString:
            return true;
        default:
            return false;
    }
}

}  // namespace nrbf
