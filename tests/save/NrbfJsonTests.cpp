// The JSON form behind `mctool dump` and `mctool pack`: the two directions are exact inverses, also for
// values JSON cannot hold directly, and broken JSON is refused with the place of the fault.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "SampleRecords.h"
#include "frame/SaveCodec.h"
#include "frame/nrbf/NrbfJson.h"
#include "frame/nrbf/NrbfReader.h"
#include "frame/nrbf/NrbfWriter.h"

namespace {

using namespace nrbf;
using Json = nlohmann::ordered_json;

// Serialises a message to its byte form, which is how these tests compare messages: two messages
// count as the same when the writer gives the same bytes for both.
std::vector<uint8_t> Bytes(const Message& m) {
    std::vector<uint8_t> out;
    NrbfWriter::Write(m, out);
    return out;
}

// Dump to JSON text and back, as mctool does.
std::vector<uint8_t> ThroughJson(const std::vector<uint8_t>& bytes) {
    // The reader fills m from the bytes and the JSON importer fills back from the text, so nothing
    // can reach the result except through the JSON.
    Message m, back;
    std::string error;
    // EXPECT and not ASSERT, because an ASSERT can only return from a function of type void. A
    // failed read is therefore reported and the function carries on with whatever m holds.
    EXPECT_TRUE(NrbfReader::Read(bytes.data(), bytes.size(), ReadOptions{}, m, error)) << error;
    // Going through text, and not handing the Json value straight over, puts number formatting and
    // string escaping into the round trip. With its default settings dump() throws on a string
    // that is not valid UTF-8, so ToJson has to have replaced such strings with another form
    // before this point.
    Json parsed = Json::parse(NrbfJson::ToJson(m).dump(2));
    EXPECT_TRUE(NrbfJson::FromJson(parsed, back, error)) << error;
    return Bytes(back);
}

// Wraps a bare value as a child record, the form used for members and elements whose type is
// already declared by the class or the array.
Record Inline(PrimitiveValue v) {
    Record r;
    r.type = RecordType::InlinePrimitive;
    r.primitive = std::move(v);
    return r;
}

// A message with every primitive type, awkward values, untyped class records and every array record.
Message Awkward() {
    Message m;
    auto info = std::make_shared<ClassInfo>();
    info->name = "Odd\xff";  // not UTF-8
    // Must match the id in root.libraries below, since the class names its library only by this
    // number.
    info->libraryId = 2;
    // Numbers are held as raw bits while Char and Decimal are held as text, so a row fills one of
    // the two and leaves the other zero or empty. Signed values are bit patterns of their own
    // width: 0x8000 is the Int16 -32768 and 0x80 is the SByte -128, both the lowest value of their
    // type.
    struct {
        PrimitiveType t;
        uint64_t bits;
        std::string text;
    } prims[] = {
        {PrimitiveType::Boolean, 2, {}},  // neither 0 nor 1
        {PrimitiveType::Byte, 255, {}},
        {PrimitiveType::Char, 0, "\xe2\x82\xac"},
        {PrimitiveType::Decimal, 0, "-12.5"},
        {PrimitiveType::Double, 0x7FF8000000000001ull, {}},  // NaN with a payload
        {PrimitiveType::Double, 0x8000000000000000ull, {}},  // -0
        {PrimitiveType::Int16, 0x8000, {}},
        {PrimitiveType::Int32, 0x80000000, {}},
        {PrimitiveType::Int64, 0x8000000000000000ull, {}},
        {PrimitiveType::SByte, 0x80, {}},
        {PrimitiveType::Single, 0x3DCCCCCD, {}},  // 0.1f
        {PrimitiveType::Single, 0x7F800000, {}},  // infinity
        {PrimitiveType::TimeSpan, 123456789, {}},
        {PrimitiveType::DateTime, 0xC000000000000001ull, {}},  // local, ambiguous hour
        {PrimitiveType::UInt16, 0xFFFF, {}},
        {PrimitiveType::UInt32, 0xFFFFFFFF, {}},
        {PrimitiveType::UInt64, 0xFFFFFFFFFFFFFFFFull, {}},
    };
    Record root;
    root.type = RecordType::ClassWithMembersAndTypes;
    root.objectId = 1;
    root.libraries = {{2, "Lib \xc3\xa9"}};
    // Names, types and children are parallel lists matched by position, so one pass appends to the
    // three together. The 17 rows become p0 to p16, with p3 the Decimal.
    for (size_t i = 0; i < std::size(prims); ++i) {
        info->memberNames.push_back("p" + std::to_string(i));
        info->memberTypes.push_back({BinaryType::Primitive, prims[i].t, {}, 0});
        root.children.push_back(Inline({prims[i].t, prims[i].bits, prims[i].text}));
    }
    info->memberNames.push_back("untyped");
    info->memberTypes.push_back({BinaryType::Object, PrimitiveType::None, {}, 0});
    Record ref;
    ref.type = RecordType::MemberReference;
    // Points forward to the class record with object id 3, which is added after the root. That one
    // points on to the array with id 4, so the dump has to keep plain ids and cannot rely on the
    // target having been seen.
    ref.idRef = 3;
    root.children.push_back(ref);
    root.classInfo = info;
    m.records.push_back(root);

    // An untyped class record whose members are records, MemberPrimitiveTyped among them.
    Record untyped;
    untyped.type = RecordType::SystemClassWithMembers;
    untyped.objectId = 3;
    auto uinfo = std::make_shared<ClassInfo>();
    uinfo->name = "Sys";
    uinfo->system = true;
    // Without member types the class says nothing about how to read its members. Its children must
    // then be records that state their own type, which is why the number below is a
    // MemberPrimitiveTyped record and not an inline value.
    uinfo->hasTypes = false;
    uinfo->memberNames = {"x", "y"};
    untyped.classInfo = uinfo;
    Record mpt;
    mpt.type = RecordType::MemberPrimitiveTyped;
    mpt.primitive = PrimitiveValue::Int32(-7);
    Record toArray;
    toArray.type = RecordType::MemberReference;
    toArray.idRef = 4;
    untyped.children = {mpt, toArray};
    m.records.push_back(untyped);

    // A rectangular array with lower bounds holding doubles, then the single-array records.
    Record rect;
    rect.type = RecordType::BinaryArray;
    rect.objectId = 4;
    auto shape = std::make_shared<ArrayShape>();
    shape->arrayType = BinaryArrayType::RectangularOffset;
    // The number of children must be the product of the lengths, here 1 * 2 = 2. Lengths and lower
    // bounds have one entry per dimension, so the valid indices are -1 in the first and 5 to 6 in
    // the second.
    shape->lengths = {1, 2};
    shape->lowerBounds = {-1, 5};
    shape->elementType = {BinaryType::Primitive, PrimitiveType::Double, {}, 0};
    rect.array = shape;
    rect.children = {Inline({PrimitiveType::Double, 0x3FF0000000000000ull, {}}),
                     Inline({PrimitiveType::Double, 0, {}})};
    m.records.push_back(rect);
    Record strings;
    strings.type = RecordType::ArraySingleString;
    strings.objectId = 5;
    auto sshape = std::make_shared<ArrayShape>();
    // The length counts slots and not child records: one string and a run of 299 nulls fill the
    // 300 slots with two children.
    sshape->lengths = {300};
    sshape->elementType.binaryType = BinaryType::String;
    strings.array = sshape;
    Record s;
    s.type = RecordType::BinaryObjectString;
    s.objectId = 6;
    // The bytes C0 80 are an overlong form that UTF-8 forbids, so this text, like the class name
    // above, cannot be put into JSON as it is.
    s.text = "bad \xc0\x80 utf8";
    Record run;
    run.type = RecordType::ObjectNullMultiple;
    run.nullCount = 299;
    strings.children = {s, run};
    m.records.push_back(strings);
    Record prim;
    prim.type = RecordType::ArraySinglePrimitive;
    prim.objectId = 7;
    auto pshape = std::make_shared<ArrayShape>();
    pshape->lengths = {2};
    pshape->elementType = {BinaryType::Primitive, PrimitiveType::Char, {}, 0};
    prim.array = pshape;
    // One character takes one byte and the other two, so the elements of a Char array have no
    // fixed width.
    prim.children = {Inline({PrimitiveType::Char, 0, "a"}), Inline({PrimitiveType::Char, 0, "\xd0\x96"})};
    m.records.push_back(prim);
    return m;
}

TEST(NrbfJson, DumpThenPackGivesTheSameBytes) {
    // Two files come from the real encoder and one is built by hand, because the samples alone
    // would not reach the odd values and rarer record types.
    std::vector<std::vector<uint8_t>> files = {SaveCodec::Encode(SampleLocalData()),
                                               SaveCodec::Encode(SampleExcelData()), Bytes(Awkward())};
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        // Comparing inside EXPECT_TRUE keeps the byte vectors out of the failure message; the
        // trace above gives the index of the file.
        EXPECT_TRUE(ThroughJson(files[i]) == files[i]);
    }
}

TEST(NrbfJson, ShowsClassesMembersTypesAndIds) {
    std::vector<uint8_t> bytes = SaveCodec::Encode(SampleLocalData());
    Message m;
    std::string error;
    ASSERT_TRUE(NrbfReader::Read(bytes.data(), bytes.size(), ReadOptions{}, m, error)) << error;
    Json j = NrbfJson::ToJson(m);
    // The indices below follow the order in which LocalData's members are encoded, so adding or
    // moving a member there shifts them.
    const Json& root = j["records"][0];
    EXPECT_EQ(root["class"], "LocalData");
    EXPECT_EQ(root["objectId"], 1);
    EXPECT_EQ(root["libraries"][0]["name"], SaveCodec::kLibraryName);
    EXPECT_EQ(root["members"][1]["name"], "leavegameTime");
    EXPECT_EQ(root["members"][1]["primitiveType"], "DateTime");
    EXPECT_EQ(root["members"][1]["value"]["kind"], "Local");
    EXPECT_EQ(root["members"][1]["value"]["time"], "2024/05/06 07:08:09");
    // An enum is stored as a class with a single number in it, so the value 3 for the sample's
    // Korean setting sits one level deeper than a plain number would.
    EXPECT_EQ(root["members"][24]["value"]["class"], "LanguageType");
    EXPECT_EQ(root["members"][24]["value"]["members"][0]["value"], 3);
}

TEST(NrbfJson, RefusesBrokenJsonNamingThePlace) {
    // records[6] is the shooter list, a class-with-id record of the head picture list's class.
    std::vector<uint8_t> bytes = SaveCodec::Encode(SampleLocalData());
    Message m;
    std::string error;
    ASSERT_TRUE(NrbfReader::Read(bytes.data(), bytes.size(), ReadOptions{}, m, error)) << error;
    // Kept const and copied for each case, so one case's damage cannot leak into the next.
    const Json good = NrbfJson::ToJson(m);
    // The error is a part of the expected message, not the whole. Where a place is given it is the
    // path to the offending item, such as records[0].members[0]. The number that is too big is 1
    // << 40 = 1099511627776, far above the Int32 limit of 2147483647.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* error;
    } cases[] = {
        {"not an object", [](Json& j) { j = Json::array(); }, "not a JSON object"},
        {"missing records", [](Json& j) { j.erase("records"); }, "missing 'records'"},
        {"unknown record", [](Json& j) { j["records"][1]["record"] = "Bogus"; },
         "records[1]: unknown record \"Bogus\""},
        {"missing member value", [](Json& j) { j["records"][0]["members"][0].erase("value"); },
         "records[0].members[0]: missing 'value'"},
        {"renamed member of a repeated class", [](Json& j) { j["records"][6]["members"][0]["name"] = "zz"; },
         "records[6].members[0]: member 'zz' where the class has '_items'"},
        {"class id of nothing", [](Json& j) { j["records"][6]["metadataId"] = 999; },
         "no class record with id 999"},
        {"number too big", [](Json& j) { j["records"][1]["members"][1]["value"] = 1LL << 40; },
         "not a Int32"},
        {"bad hex text",
         [](Json& j) {
             // Builds the object {"hex": "zz"}, the form that carries a string as hex digits. The
             // shape is accepted and the refusal comes from the digits.
             j["records"][0]["class"] = Json{{"hex", "zz"}};
         },
         "bad hex digit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json j = good;
        c.breakIt(j);
        Message out;
        EXPECT_FALSE(NrbfJson::FromJson(j, out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
