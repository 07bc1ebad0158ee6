/*
 * Turns a message into an ordered JSON tree and rebuilds a message from such a tree. Writing is
 * done by free functions that recurse through RecordJson and ValueJson; reading is done by Loader,
 * which walks the same shape and stops at the first failure with a text that names the place. Both
 * directions use the same name tables. Records must be loaded in message order, because a
 * ClassWithId takes its member names and types from a class record loaded before it. The declared
 * type of a member or element decides whether its JSON is a bare value or a nested record object.
 */
#include "frame/nrbf/NrbfJson.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <utility>

#include "engine/DateTime.h"

namespace nrbf {
namespace {

using Json = nlohmann::ordered_json;

// ---- names of the format's enumerations ----

struct NamedValue {
    // Lookups return the first match, so a number and a name must each occur once in a table to
    // convert both ways.
    int value;
    const char* name;
};

// Numbers 0, 11 and 12 have no row: the header becomes top-level fields, libraries are listed in
// the record that follows them, and the end record is not kept. JSON that names such a record is
// refused by Enum.
constexpr NamedValue kRecordNames[] = {
    {1, "ClassWithId"},
    {2, "SystemClassWithMembers"},
    {3, "ClassWithMembers"},
    {4, "SystemClassWithMembersAndTypes"},
    {5, "ClassWithMembersAndTypes"},
    {6, "BinaryObjectString"},
    {7, "BinaryArray"},
    {8, "MemberPrimitiveTyped"},
    {9, "MemberReference"},
    {10, "ObjectNull"},
    {13, "ObjectNullMultiple256"},
    {14, "ObjectNullMultiple"},
    {15, "ArraySinglePrimitive"},
    {16, "ArraySingleObject"},
    {17, "ArraySingleString"},
};
constexpr NamedValue kBinaryTypeNames[] = {
    {0, "Primitive"}, {1, "String"},      {2, "Object"},      {3, "SystemClass"},
    {4, "Class"},     {5, "ObjectArray"}, {6, "StringArray"}, {7, "PrimitiveArray"},
};
// A number without a row, such as 4, is written as "?", which Enum does not accept when reading.
constexpr NamedValue kPrimitiveNames[] = {
    {1, "Boolean"},   {2, "Byte"},      {3, "Char"},    {5, "Decimal"}, {6, "Double"},
    {7, "Int16"},     {8, "Int32"},     {9, "Int64"},   {10, "SByte"},  {11, "Single"},
    {12, "TimeSpan"}, {13, "DateTime"}, {14, "UInt16"}, {15, "UInt32"}, {16, "UInt64"},
};
// From 3 upward the array also carries lower bounds; RecordJson and ArrayFrom both test for that
// with a comparison against SingleOffset, so the order of the numbers matters.
constexpr NamedValue kArrayTypeNames[] = {
    {0, "Single"},       {1, "Jagged"},       {2, "Rectangular"},
    {3, "SingleOffset"}, {4, "JaggedOffset"}, {5, "RectangularOffset"},
};
// The number is the top two bits of a raw date-time, so these four rows cover every value it can
// have.
constexpr NamedValue kKindNames[] = {{0, "Unspecified"}, {1, "Utc"}, {2, "Local"}, {3, "LocalAmbiguousDst"}};

// Taking the table by reference makes its length part of the type, so no end marker or count has
// to be passed.
template <size_t N>
const char* NameOf(const NamedValue (&table)[N], int value) {
    for (const NamedValue& nv : table)
        if (nv.value == value) return nv.name;
    // An unknown number gives a placeholder instead of a failure, so a message with odd numbers
    // can still be printed.
    return "?";
}
// Leaves value untouched when the name is not found, so callers must look at the result before
// using it.
template <size_t N>
bool ValueOf(const NamedValue (&table)[N], const std::string& name, int& value) {
    for (const NamedValue& nv : table)
        if (name == nv.name) {
            value = nv.value;
            return true;
        }
    return false;
}

// ---- texts ----

bool IsValidUtf8(const std::string& s) {
    // Decodes each character to its code point and then checks the range. For E2 82 AC, cp starts
    // as 2, becomes 2 * 64 + 2 = 130, then 130 * 64 + 44 = 8364 (0x20AC), which is above 0x800 and
    // so fits a three-byte form.
    size_t i = 0, n = s.size();
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        size_t len;
        uint32_t cp;
        // C0 and C1 are left out because they could only start a two-byte form of an ASCII
        // character.
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            // Reached by a continuation byte with no lead before it, by C0 and C1, and by F5 and
            // above.
            return false;
        }
        // A character cut off by the end of the text is invalid; i is below n here, so the
        // subtraction cannot wrap.
        if (n - i < len) return false;
        for (size_t k = 1; k < len; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Refuses forms longer than needed, code points past 0x10FFFF and surrogates. E0 80 80
        // decodes to 0, which is below 0x800; ED A0 80 decodes to 0xD800, half of a surrogate
        // pair.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

// The JSON library expects its strings to be UTF-8 and by default throws when it prints others, so
// other bytes go out as lower-case hex: a lone FF becomes {"hex": "ff"}. As the hex sits in an
// object, an ordinary string that looks like hex is not mistaken for it by Loader::Text.
Json TextJson(const std::string& s) {
    if (IsValidUtf8(s)) return s;
    static const char* hex = "0123456789abcdef";
    std::string h;
    for (unsigned char c : s) {
        h.push_back(hex[c >> 4]);
        h.push_back(hex[c & 15]);
    }
    return Json{{"hex", h}};
}

// ---- numbers ----

// The shortest decimal text that reads back to the same float or double.
template <class F>
Json FloatJson(F v) {
    // JSON has no number for infinity or NaN, so the raw bits are kept, which also preserves a
    // NaN's payload. Float infinity gives 2139095040 (0x7F800000).
    if (!std::isfinite(v)) {
        // Starts at zero because a float fills only four of the eight bytes; on a little-endian
        // machine they are the low ones, where Loader::Float expects them.
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        return Json{{"bits", bits}};
    }
    char buf[40];
    // Tries more digits until the text reads back to the same bits; 17 digits are enough for a
    // double. The float nearest 0.1 already matches at six digits and prints as 0.1, not as
    // 0.10000000149011612.
    for (int p = 6; p <= 17; ++p) {
        std::snprintf(buf, sizeof buf, "%.*g", p, static_cast<double>(v));
        F back = static_cast<F>(std::strtod(buf, nullptr));
        // Comparing bytes instead of values keeps -0.0 apart from 0.0.
        if (std::memcmp(&back, &v, sizeof v) == 0) break;
    }
    return std::strtod(buf, nullptr);
}

// The low 62 bits are ticks and the top two the kind: 0x4000000000000001 gives ticks 1 and kind
// "Utc".
Json DateTimeJson(uint64_t raw) {
    int64_t ticks = static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull);
    Json j{{"ticks", ticks}, {"kind", NameOf(kKindNames, static_cast<int>(raw >> 62))}};
    // 62 bits can hold more than kMaxTicks, and such a value gets no time text. Nothing is lost,
    // as the Loader takes only ticks and kind.
    if (ticks <= mc::DateTime::kMaxTicks)
        j["time"] = mc::DateTime{ticks, mc::DateTimeKind::Unspecified}.ToString();
    return j;
}

// The bits are taken as zero-extended, so signed types are narrowed first to get their sign back:
// an Int16 held as 0xFFFE comes out as -2, not 65534.
Json PrimitiveJson(const PrimitiveValue& v) {
    uint64_t b = v.bits;
    switch (v.type) {
        case PrimitiveType::Boolean:
            // A Boolean byte other than 0 or 1 stays a number, for example 2, so that its exact
            // byte survives the way back through Loader::Primitive.
            if (b <= 1) return b == 1;
            return b;
        case PrimitiveType::Byte:
        case PrimitiveType::UInt16:
        case PrimitiveType::UInt32:
        case PrimitiveType::UInt64:
            return b;
        case PrimitiveType::SByte:
            return static_cast<int8_t>(b);
        case PrimitiveType::Int16:
            return static_cast<int16_t>(b);
        case PrimitiveType::Int32:
            return static_cast<int32_t>(b);
        case PrimitiveType::Int64:
        case PrimitiveType::TimeSpan:
            // Without this cast a negative value would print as a huge unsigned number.
            return static_cast<int64_t>(b);
        case PrimitiveType::Single:
            return FloatJson(v.AsSingle());
        case PrimitiveType::Double: {
            double d;
            std::memcpy(&d, &b, sizeof d);
            return FloatJson(d);
        }
        case PrimitiveType::DateTime:
            return DateTimeJson(b);
        case PrimitiveType::Char:
        case PrimitiveType::Decimal:
            return TextJson(v.text);
        default:
            // A type with no case above has no value to show and becomes null.
            return nullptr;
    }
}

// Takes j by value so that the caller can put "name" in first; the JSON keeps insertion order, so
// the type fields follow it. TypeFrom reads the same fields under the same conditions.
Json MemberTypeJson(const MemberType& t, Json j) {
    j["type"] = NameOf(kBinaryTypeNames, static_cast<int>(t.binaryType));
    if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray)
        j["primitiveType"] = NameOf(kPrimitiveNames, static_cast<int>(t.primitive));
    if (t.binaryType == BinaryType::SystemClass || t.binaryType == BinaryType::Class)
        j["className"] = TextJson(t.className);
    if (t.binaryType == BinaryType::Class) j["libraryId"] = t.libraryId;
    return j;
}

Json RecordJson(const Record& r);

// A bare value leaves out its type, because the class or array around it declares it; ValueFrom
// needs that declaration to read the value back.
Json ValueJson(const Record& r) {
    if (r.type == RecordType::InlinePrimitive) return PrimitiveJson(r.primitive);
    return RecordJson(r);
}

// Writes a record and, through ValueJson, everything nested in it, so the recursion goes as deep
// as the message does.
Json RecordJson(const Record& r) {
    Json j = Json::object();
    // These libraries stood in front of this record in the message, so they come first here and
    // stay with it.
    if (!r.libraries.empty()) {
        Json libs = Json::array();
        for (const Library& l : r.libraries) libs.push_back(Json{{"id", l.id}, {"name", TextJson(l.name)}});
        j["libraries"] = std::move(libs);
    }
    j["record"] = NameOf(kRecordNames, static_cast<int>(r.type));
    if (r.DefinesObject()) j["objectId"] = r.objectId;
    static const ClassInfo kNoClass;
    static const ArrayShape kNoArray;
    if (r.IsClass()) {
        const ClassInfo& info = r.classInfo ? *r.classInfo : kNoClass;
        if (r.type == RecordType::ClassWithId) j["metadataId"] = r.metadataId;
        j["class"] = TextJson(info.name);
        // A ClassWithId shares the library of the class record it points to, so the id is written
        // only where the class is defined.
        if (!info.system && r.type != RecordType::ClassWithId) j["libraryId"] = info.libraryId;
        Json members = Json::array();
        // Goes by the children, not the names, so a value without a matching name is still
        // printed, with a null name.
        for (size_t i = 0; i < r.children.size(); ++i) {
            Json m{{"name", i < info.memberNames.size() ? TextJson(info.memberNames[i]) : Json(nullptr)}};
            // Types are shown only on the record that defines the class. The object is moved
            // through MemberTypeJson and back so that the order stays name, type, value.
            if (r.type != RecordType::ClassWithId && info.hasTypes && i < info.memberTypes.size())
                m = MemberTypeJson(info.memberTypes[i], std::move(m));
            m["value"] = ValueJson(r.children[i]);
            members.push_back(std::move(m));
        }
        j["members"] = std::move(members);
        return j;
    }
    if (r.IsArray()) {
        const ArrayShape& a = r.array ? *r.array : kNoArray;
        if (r.type == RecordType::BinaryArray) {
            j["arrayType"] = NameOf(kArrayTypeNames, static_cast<int>(a.arrayType));
            j["lengths"] = a.lengths;
            // ArrayFrom asks for the bounds under this same condition.
            if (a.arrayType >= BinaryArrayType::SingleOffset) j["lowerBounds"] = a.lowerBounds;
            j["elementType"] = MemberTypeJson(a.elementType, Json::object());
        } else {
            // The length counts slots while "elements" lists records, and the two can differ: one
            // string followed by a null run of 4 has length 5 but two elements.
            j["length"] = a.lengths.empty() ? 0 : a.lengths[0];
            if (r.type == RecordType::ArraySinglePrimitive)
                j["primitiveType"] = NameOf(kPrimitiveNames, static_cast<int>(a.elementType.primitive));
        }
        Json elements = Json::array();
        for (const Record& e : r.children) elements.push_back(ValueJson(e));
        j["elements"] = std::move(elements);
        return j;
    }
    // What is left are records without children; their fields are those that RecordFrom reads for
    // the same type.
    switch (r.type) {
        case RecordType::BinaryObjectString:
            j["value"] = TextJson(r.text);
            break;
        case RecordType::MemberPrimitiveTyped:
            j["primitiveType"] = NameOf(kPrimitiveNames, static_cast<int>(r.primitive.type));
            j["value"] = PrimitiveJson(r.primitive);
            break;
        case RecordType::MemberReference:
            j["idRef"] = r.idRef;
            break;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple:
            j["count"] = r.nullCount;
            break;
        // ObjectNull ends up here: it has no field of its own, and RecordFrom sets its count of 1
        // again.
        default:
            break;
    }
    return j;
}

// ---- reading JSON back ----

class Loader {
public:
    // Fills m while it reads, so m is incomplete after a failure and the caller has to discard it,
    // as FromJson does. The class metadata and the error stay in the Loader, so each load needs a
    // new one.
    bool Load(const Json& j, Message& m) {
        if (!j.is_object()) return Fail("", "the top level is not a JSON object");
        if (!Int(j, "", "rootId", m.rootId) || !Int(j, "", "headerId", m.headerId) ||
            !Int(j, "", "majorVersion", m.majorVersion) || !Int(j, "", "minorVersion", m.minorVersion))
            return false;
        const Json* records = Field(j, "", "records");
        if (!records) return false;
        if (!records->is_array()) return Fail("records", "not an array");
        for (size_t i = 0; i < records->size(); ++i) {
            // The record is added first and then filled in place. The reference from back() stays
            // valid because nothing else is added to this vector until RecordFrom returns.
            m.records.emplace_back();
            if (!RecordFrom((*records)[i], "records[" + std::to_string(i) + "]", m.records.back()))
                return false;
        }
        return true;
    }
    const std::string& Error() const { return error; }

private:
    // Keeps the first message only, which is the one closest to the cause; callers that fail
    // afterwards cannot replace it. Returning false lets a check report and leave in one
    // statement.
    bool Fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = (where.empty() ? "" : where + ": ") + what;
        return false;
    }
    // Gives a pointer into j, valid as long as j is unchanged, or null after recording the error.
    // Something that is not an object is reported as missing the field too.
    const Json* Field(const Json& j, const std::string& where, const char* name) {
        if (j.is_object()) {
            auto it = j.find(name);
            if (it != j.end()) return &*it;
        }
        Fail(where, std::string("missing '") + name + "'");
        return nullptr;
    }
    bool Int(const Json& j, const std::string& where, const char* name, int32_t& out) {
        const Json* f = Field(j, where, name);
        if (!f) return false;
        int64_t v;
        // The range is tested in 64 bits before narrowing, so 2147483648 is refused and does not
        // turn negative.
        if (!IntValue(*f, v) || v < INT32_MIN || v > INT32_MAX)
            return Fail(where, std::string("'") + name + "' is not a 32-bit integer");
        out = static_cast<int32_t>(v);
        return true;
    }
    // The library counts unsigned numbers as integers too, so the signed case has to exclude them.
    // An unsigned value above INT64_MAX fails instead of wrapping, and 1.0 fails because it is a
    // floating-point number.
    static bool IntValue(const Json& f, int64_t& v) {
        if (f.is_number_integer() && !f.is_number_unsigned()) {
            v = f.get<int64_t>();
            return true;
        }
        if (f.is_number_unsigned() && f.get<uint64_t>() <= static_cast<uint64_t>(INT64_MAX)) {
            v = static_cast<int64_t>(f.get<uint64_t>());
            return true;
        }
        return false;
    }
    // Accepts both forms that TextJson writes: a plain string, or an object whose single field is
    // "hex".
    bool Text(const Json& f, const std::string& where, std::string& out) {
        if (f.is_string()) {
            out = f.get<std::string>();
            return true;
        }
        if (f.is_object() && f.size() == 1 && f.contains("hex") && f["hex"].is_string()) {
            const std::string h = f["hex"].get<std::string>();
            // Two digits make a byte; without this check the last step would read past the final
            // digit.
            if (h.size() % 2) return Fail(where, "odd number of hex digits");
            out.clear();
            for (size_t i = 0; i < h.size(); i += 2) {
                auto digit = [](char c) {
                    return c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                  : -1;
                };
                // For "e9", hi is 14 and lo is 9, so the byte is 14 * 16 + 9 = 233. Any other
                // character gives -1 and is refused on the next line.
                int hi = digit(h[i]), lo = digit(h[i + 1]);
                if (hi < 0 || lo < 0) return Fail(where, "bad hex digit");
                out.push_back(static_cast<char>(hi * 16 + lo));
            }
            return true;
        }
        return Fail(where, "not a text");
    }
    bool TextField(const Json& j, const std::string& where, const char* name, std::string& out) {
        const Json* f = Field(j, where, name);
        return f && Text(*f, where + "." + name, out);
    }
    // Reads a field that holds a name from the given table. An unknown name is quoted in the
    // error, and out is left as it was.
    template <size_t N>
    bool Enum(const Json& j, const std::string& where, const char* name, const NamedValue (&table)[N],
              int& out) {
        const Json* f = Field(j, where, name);
        if (!f) return false;
        if (!f->is_string() || !ValueOf(table, f->get<std::string>(), out))
            return Fail(where, std::string("unknown ") + name + " " + f->dump());
        return true;
    }

    // Produces the raw bits of a float or double; for a float the upper 32 bits stay zero, as in a
    // value read from bytes.
    bool Float(const Json& f, const std::string& where, bool single, uint64_t& bits) {
        if (f.is_object() && f.contains("bits")) {
            int64_t b;
            const Json& bj = f["bits"];
            // Tested apart from IntValue because the bits of a negative NaN double exceed
            // INT64_MAX.
            if (bj.is_number_unsigned()) {
                bits = bj.get<uint64_t>();
            } else if (IntValue(bj, b) && b >= 0) {
                bits = static_cast<uint64_t>(b);
            } else {
                return Fail(where, "bad float bits");
            }
            if (single && bits > UINT32_MAX) return Fail(where, "bad float bits");
            return true;
        }
        // Whole numbers are accepted as well, so 1 can stand for 1.0.
        if (!f.is_number()) return Fail(where, "not a number");
        double d = f.get<double>();
        if (single) {
            // Narrows the same way as the check in FloatJson, so the short text chosen there gives
            // back the same float.
            float s = static_cast<float>(d);
            uint32_t b32;
            std::memcpy(&b32, &s, sizeof b32);
            bits = b32;
        } else {
            std::memcpy(&bits, &d, sizeof bits);
        }
        return true;
    }

    // The counterpart of PrimitiveJson: fills text for Char and Decimal and bits for the other
    // types, refusing numbers that the type cannot hold.
    bool Primitive(const Json& f, const std::string& where, PrimitiveType t, PrimitiveValue& v) {
        v.type = t;
        int64_t i = 0;
        auto ranged = [&](int64_t lo, int64_t hi) {
            if (!IntValue(f, i) || i < lo || i > hi)
                return Fail(where, "not a " + std::string(NameOf(kPrimitiveNames, static_cast<int>(t))));
            int sz = PrimitiveSize(t);
            // Cuts the sign extension down to the width of the type, so Int16 -2 is stored as
            // 0xFFFE, just as the reader would store it. Eight-byte types skip the shift, because
            // shifting a 64-bit value by 64 is undefined.
            v.bits = static_cast<uint64_t>(i) & (sz == 8 ? ~0ull : ((1ull << (8 * sz)) - 1));
            return true;
        };
        switch (t) {
            case PrimitiveType::Boolean:
                if (f.is_boolean()) {
                    v.bits = f.get<bool>() ? 1 : 0;
                    return true;
                }
                // Takes the numbers that PrimitiveJson writes for Boolean bytes other than 0 and
                // 1.
                return ranged(0, 255);
            case PrimitiveType::Byte:
                return ranged(0, 255);
            case PrimitiveType::SByte:
                return ranged(-128, 127);
            case PrimitiveType::Int16:
                return ranged(INT16_MIN, INT16_MAX);
            case PrimitiveType::UInt16:
                return ranged(0, UINT16_MAX);
            case PrimitiveType::Int32:
                return ranged(INT32_MIN, INT32_MAX);
            case PrimitiveType::UInt32:
                return ranged(0, UINT32_MAX);
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
                return ranged(INT64_MIN, INT64_MAX);
            case PrimitiveType::UInt64:
                // Taken directly because ranged works in signed 64 bits and would refuse the upper
                // half of the range. The call below handles a non-negative number that the library
                // holds as signed.
                if (f.is_number_unsigned()) {
                    v.bits = f.get<uint64_t>();
                    return true;
                }
                return ranged(0, INT64_MAX);
            case PrimitiveType::Single:
                return Float(f, where, true, v.bits);
            case PrimitiveType::Double:
                return Float(f, where, false, v.bits);
            case PrimitiveType::DateTime: {
                const Json* ticks = Field(f, where, "ticks");
                if (!ticks) return false;
                int64_t tk;
                // Ticks must fit in 62 bits, or they would spill into the kind bits above them.
                if (!IntValue(*ticks, tk) || tk < 0 || tk > 0x3FFFFFFFFFFFFFFFll)
                    return Fail(where, "bad ticks");
                int kind = 0;
                if (!Enum(f, where, "kind", kKindNames, kind)) return false;
                // Ticks 5 with kind "Local" (2) gives 0x8000000000000005. The "time" text is not
                // looked at, so editing it changes nothing.
                v.bits = static_cast<uint64_t>(tk) | (static_cast<uint64_t>(kind) << 62);
                return true;
            }
            case PrimitiveType::Char:
            case PrimitiveType::Decimal:
                return Text(f, where, v.text);
            default:
                return Fail(where, "invalid primitive type");
        }
    }

    // Reads the extra fields only for the binary types that have them, so the other parts of t
    // keep their defaults.
    bool TypeFrom(const Json& j, const std::string& where, MemberType& t) {
        int bt;
        if (!Enum(j, where, "type", kBinaryTypeNames, bt)) return false;
        t.binaryType = static_cast<BinaryType>(bt);
        if (t.binaryType == BinaryType::Primitive || t.binaryType == BinaryType::PrimitiveArray) {
            int pt;
            if (!Enum(j, where, "primitiveType", kPrimitiveNames, pt)) return false;
            t.primitive = static_cast<PrimitiveType>(pt);
        }
        if (t.binaryType == BinaryType::SystemClass || t.binaryType == BinaryType::Class)
            if (!TextField(j, where, "className", t.className)) return false;
        if (t.binaryType == BinaryType::Class && !Int(j, where, "libraryId", t.libraryId)) return false;
        return true;
    }

    // A value declared as primitive is bare JSON; anything else must be a record object. A null
    // declared means that the class gives no types, so its values are all records.
    bool ValueFrom(const Json& j, const std::string& where, const MemberType* declared, Record& r) {
        if (declared && declared->binaryType == BinaryType::Primitive) {
            r.type = RecordType::InlinePrimitive;
            return Primitive(j, where, declared->primitive, r.primitive);
        }
        return RecordFrom(j, where, r);
    }

    // Reads the parts in a fixed order: the type must be set before DefinesObject, IsClass and
    // IsArray can be asked, and the object id before ClassFrom files the class under it.
    bool RecordFrom(const Json& j, const std::string& where, Record& r) {
        if (!j.is_object()) return Fail(where, "not a record object");
        // The same bound on nesting as the reader's, so that made-up JSON cannot exhaust the stack.
        struct Nest {
            // The destructor lowers the level again on every way out of RecordFrom, including the
            // failures.
            int& level;
            explicit Nest(int& l) : level(l) { ++level; }
            ~Nest() { --level; }
        } nest(depth);
        // A top-level record has depth 1, so 64 levels are accepted and the 65th is refused.
        if (depth > kMaxDepth) return Fail(where, "records nested too deep");
        if (j.contains("libraries")) {
            const Json& libs = j["libraries"];
            if (!libs.is_array()) return Fail(where, "'libraries' is not an array");
            for (size_t i = 0; i < libs.size(); ++i) {
                std::string w = where + ".libraries[" + std::to_string(i) + "]";
                Library lib;
                if (!Int(libs[i], w, "id", lib.id) || !TextField(libs[i], w, "name", lib.name)) return false;
                r.libraries.push_back(std::move(lib));
            }
        }
        int type;
        if (!Enum(j, where, "record", kRecordNames, type)) return false;
        r.type = static_cast<RecordType>(type);
        if (r.DefinesObject() && !Int(j, where, "objectId", r.objectId)) return false;
        if (r.IsClass()) return ClassFrom(j, where, r);
        if (r.IsArray()) return ArrayFrom(j, where, r);
        switch (r.type) {
            case RecordType::BinaryObjectString:
                return TextField(j, where, "value", r.text);
            case RecordType::MemberPrimitiveTyped: {
                int pt;
                if (!Enum(j, where, "primitiveType", kPrimitiveNames, pt)) return false;
                const Json* v = Field(j, where, "value");
                return v && Primitive(*v, where + ".value", static_cast<PrimitiveType>(pt), r.primitive);
            }
            case RecordType::MemberReference:
                return Int(j, where, "idRef", r.idRef);
            case RecordType::ObjectNull:
                r.nullCount = 1;
                return true;
            case RecordType::ObjectNullMultiple256:
                if (!Int(j, where, "count", r.nullCount)) return false;
                // This record type stores its count in a single byte.
                if (r.nullCount < 0 || r.nullCount > 255) return Fail(where, "count out of range");
                return true;
            case RecordType::ObjectNullMultiple:
                return Int(j, where, "count", r.nullCount);
            default:
                return Fail(where, "unexpected record");
        }
    }

    // A defining record is read in two passes over "members": first the names and types, to
    // complete the class description, then the values, which need it.
    bool ClassFrom(const Json& j, const std::string& where, Record& r) {
        const Json* members = Field(j, where, "members");
        if (!members) return false;
        if (!members->is_array()) return Fail(where, "'members' is not an array");
        if (r.type == RecordType::ClassWithId) {
            if (!Int(j, where, "metadataId", r.metadataId)) return false;
            // The class must have been loaded earlier; unlike an object reference, it cannot point
            // forward.
            auto it = metadata.find(r.metadataId);
            if (it == metadata.end())
                return Fail(where, "no class record with id " + std::to_string(r.metadataId) + " before it");
            r.classInfo = it->second;
            // The loop below indexes the class's names and types by member position, so the counts
            // have to agree.
            if (members->size() != it->second->memberNames.size())
                return Fail(where, "member count differs from its class");
        } else {
            auto info = std::make_shared<ClassInfo>();
            if (!TextField(j, where, "class", info->name)) return false;
            info->system = r.type == RecordType::SystemClassWithMembers ||
                           r.type == RecordType::SystemClassWithMembersAndTypes;
            info->hasTypes = r.type == RecordType::SystemClassWithMembersAndTypes ||
                             r.type == RecordType::ClassWithMembersAndTypes;
            if (!info->system && !Int(j, where, "libraryId", info->libraryId)) return false;
            for (size_t i = 0; i < members->size(); ++i) {
                std::string w = where + ".members[" + std::to_string(i) + "]";
                std::string name;
                if (!TextField((*members)[i], w, "name", name)) return false;
                info->memberNames.push_back(std::move(name));
                if (info->hasTypes) {
                    info->memberTypes.emplace_back();
                    if (!TypeFrom((*members)[i], w, info->memberTypes.back())) return false;
                }
            }
            // Filed before the values are read, so a member can itself be a ClassWithId of this
            // class, as when a list node with object id 1 holds the next node with metadataId 1.
            r.classInfo = info;
            metadata[r.objectId] = info;
        }
        const ClassInfo& info = *r.classInfo;
        for (size_t i = 0; i < members->size(); ++i) {
            std::string w = where + ".members[" + std::to_string(i) + "]";
            const Json& m = (*members)[i];
            // Values are matched by position, so a name is only a check that they are in class
            // order. For a ClassWithId the name may be left out; a defining record had to have it
            // in the first pass.
            if (m.is_object() && m.contains("name")) {
                std::string name;
                if (!Text(m["name"], w, name)) return false;
                if (name != info.memberNames[i])
                    return Fail(w, "member '" + name + "' where the class has '" + info.memberNames[i] + "'");
            }
            const Json* v = Field(m, w, "value");
            if (!v) return false;
            r.children.emplace_back();
            if (!ValueFrom(*v, w + ".value", info.hasTypes ? &info.memberTypes[i] : nullptr,
                           r.children.back()))
                return false;
        }
        return true;
    }

    // Builds the shape first, because the element type in it decides how ValueFrom reads each
    // element.
    bool ArrayFrom(const Json& j, const std::string& where, Record& r) {
        auto shape = std::make_shared<ArrayShape>();
        if (r.type == RecordType::BinaryArray) {
            int at = 0;
            if (!Enum(j, where, "arrayType", kArrayTypeNames, at)) return false;
            shape->arrayType = static_cast<BinaryArrayType>(at);
            if (!IntList(j, where, "lengths", shape->lengths)) return false;
            if (shape->arrayType >= BinaryArrayType::SingleOffset &&
                !IntList(j, where, "lowerBounds", shape->lowerBounds))
                return false;
            if (shape->lengths.empty()) return Fail(where, "no lengths");
            // One lower bound is needed for each dimension of the offset kinds, and none for the
            // others: two lengths need two bounds or zero.
            if (shape->lowerBounds.size() !=
                (shape->arrayType >= BinaryArrayType::SingleOffset ? shape->lengths.size() : 0))
                return Fail(where, "lower bounds do not match the rank");
            const Json* et = Field(j, where, "elementType");
            if (!et || !TypeFrom(*et, where + ".elementType", shape->elementType)) return false;
        } else {
            int32_t len;
            if (!Int(j, where, "length", len)) return false;
            shape->lengths = {len};
            // For these records the JSON has no "elementType"; the record type itself implies it,
            // and only a primitive array has to name its type.
            if (r.type == RecordType::ArraySinglePrimitive) {
                int pt;
                if (!Enum(j, where, "primitiveType", kPrimitiveNames, pt)) return false;
                shape->elementType.binaryType = BinaryType::Primitive;
                shape->elementType.primitive = static_cast<PrimitiveType>(pt);
            } else {
                shape->elementType.binaryType =
                    r.type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        r.array = shape;
        const Json* elements = Field(j, where, "elements");
        if (!elements) return false;
        if (!elements->is_array()) return Fail(where, "'elements' is not an array");
        // Each entry is one record, so a null run is a single entry even though it covers several
        // slots.
        for (size_t i = 0; i < elements->size(); ++i) {
            r.children.emplace_back();
            if (!ValueFrom((*elements)[i], where + ".elements[" + std::to_string(i) + "]",
                           &shape->elementType, r.children.back()))
                return false;
        }
        return true;
    }

    // Appends to out, so the caller must pass an empty list; ArrayFrom passes those of a new
    // shape.
    bool IntList(const Json& j, const std::string& where, const char* name, std::vector<int32_t>& out) {
        const Json* f = Field(j, where, name);
        if (!f) return false;
        if (!f->is_array()) return Fail(where, std::string("'") + name + "' is not an array");
        for (const Json& e : *f) {
            int64_t v;
            if (!IntValue(e, v) || v < INT32_MIN || v > INT32_MAX)
                return Fail(where, std::string("bad entry in '") + name + "'");
            out.push_back(static_cast<int32_t>(v));
        }
        return true;
    }

    static constexpr int kMaxDepth = 64;
    std::string error;
    // Current nesting of RecordFrom, raised and lowered by Nest.
    int depth = 0;
    // Class descriptions by the object id of the record that defined them. The pointers are
    // shared, so all objects of a class use one description.
    std::map<int32_t, std::shared_ptr<const ClassInfo>> metadata;
};

}  // namespace

nlohmann::ordered_json NrbfJson::ToJson(const Message& message) {
    // "format" tells a human reader what the JSON is; Load does not check it.
    Json j{{"format", "MS-NRBF"},
           {"rootId", message.rootId},
           {"headerId", message.headerId},
           {"majorVersion", message.majorVersion},
           {"minorVersion", message.minorVersion}};
    Json records = Json::array();
    for (const Record& r : message.records) records.push_back(RecordJson(r));
    j["records"] = std::move(records);
    return j;
}

// Starts with a new Loader, so no class metadata from an earlier call can be found. After a
// failure out is an empty message, never a partly filled one.
bool NrbfJson::FromJson(const nlohmann::ordered_json& json, Message& out, std::string& error) {
    out = Message{};
    Loader loader;
    if (!loader.Load(json, out)) {
        error = loader.Error();
        out = Message{};
        return false;
    }
    error.clear();
    return true;
}

}  // namespace nrbf
