// ObjectWriter against the reference serialiser's bytes (made once with interop/WriterFixture.cs, so this
// runs without mono), and NrbfWriter writing read messages back to the bytes they came from.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SampleRecords.h"
#include "engine/DateTime.h"
#include "frame/SaveCodec.h"
#include "frame/nrbf/Instance.h"
#include "frame/nrbf/NrbfReader.h"
#include "frame/nrbf/NrbfWriter.h"
#include "frame/nrbf/ObjectWriter.h"

namespace {

using namespace nrbf;

// BinaryFormatter's bytes for the Holder built in WriterFixture.cs.
const char kReferenceHolder[] =
    "0001000000ffffffff01000000000000000c0200000046417373656d626c792d4353686172702c2056657273696f6e3d302e"
    "302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c05010000000648"
    "6f6c6465721d0000000161016201630164026531026532026e31026e32026e33026c31026c32026c33057072696d73047374"
    "7273046f626a7302626f02627902636803646563026464027368026c6c02736202666c02747302647402757302756902756c"
    "010101010404040404030303070605000000000000000000000000000006436f6c6f75720200000006436f6c6f7572020000"
    "00044e6f646502000000044e6f646502000000044e6f6465020000007153797374656d2e436f6c6c656374696f6e732e4765"
    "6e657269632e4c69737460315b5b4e6f64652c20417373656d626c792d4353686172702c2056657273696f6e3d302e302e30"
    "2e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c5d5d7153797374656d2e"
    "436f6c6c656374696f6e732e47656e657269632e4c69737460315b5b4e6f64652c20417373656d626c792d4353686172702c"
    "2056657273696f6e3d302e302e302e302c2043756c747572653d6e65757472616c2c205075626c69634b6579546f6b656e3d"
    "6e756c6c5d5d7153797374656d2e436f6c6c656374696f6e732e47656e657269632e4c69737460315b5b4e6f64652c204173"
    "73656d626c792d4353686172702c2056657273696f6e3d302e302e302e302c2043756c747572653d6e65757472616c2c2050"
    "75626c69634b6579546f6b656e3d6e756c6c5d5d08010203050607090a0b0c0d0e0f10020000000603000000017809030000"
    "000a090300000005fcffffff06436f6c6f7572010000000776616c75655f5f0008020000000200000001fbfffffffcffffff"
    "0100000009060000000906000000090700000009080000000909000000090a000000090b000000090c000000090d00000001"
    "07c3a903312e350000000000000440fdfffbffffffffffffffff0000803e80c3c90100000000004593405ea8d74809000a00"
    "00000b000000000000000506000000044e6f646502000000016e017300010802000000010000000903000000010700000006"
    "00000002000000060f000000017904080000007153797374656d2e436f6c6c656374696f6e732e47656e657269632e4c6973"
    "7460315b5b4e6f64652c20417373656d626c792d4353686172702c2056657273696f6e3d302e302e302e302c2043756c7475"
    "72653d6e65757472616c2c205075626c69634b6579546f6b656e3d6e756c6c5d5d03000000065f6974656d73055f73697a65"
    "085f76657273696f6e040000064e6f64655b5d02000000080809100000000000000000000000010900000008000000091000"
    "00000000000000000000010a00000008000000091100000005000000050000000f0b00000003000000080100000002000000"
    "03000000110c0000000300000009030000000a090f000000100d000000040000000808050000000614000000017a0a090600"
    "0000071000000000010000000000000004044e6f646502000000071100000000010000002c01000004044e6f646502000000"
    "09060000000d0209070000000e280100000b";

// Two digits make one byte, so "0c02" gives 0C 02. The loop looks at the second digit only when
// the first is not the terminator, so it cannot run past the end, and a lone last digit is
// dropped. The text must hold nothing but hex digits, since std::stoi throws when it finds no
// number.
std::vector<uint8_t> FromHex(const char* hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

// Gives a short text in place of two long byte dumps when a comparison fails. If one input is the
// start of the other, the offset is the shorter size: {1, 2} against {1, 2, 3} reports offset 2
// with sizes 2 and 3.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "identical";
    return "first difference at offset " + std::to_string(i) + " (sizes " + std::to_string(a.size()) +
           " and " + std::to_string(b.size()) + ")";
}

const char* const kLib = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// The generic argument carries its library inside the type name, so this string has to be built
// from the same kLib that the Node class uses.
const std::string kNodeList = std::string("System.Collections.Generic.List`1[[Node, ") + kLib + "]]";

// Takes the value as raw bits, or as text for Char and Decimal. Negative numbers are passed as the
// bit pattern of their width, such as 0xFFFD for the Int16 -3.
PrimitiveValue P(PrimitiveType t, uint64_t bits, std::string text = {}) {
    return {t, bits, std::move(text)};
}

// Each call makes a new object. Whether two members share a node depends on the pointer being the
// same, not on equal contents.
InstancePtr Node(int n, const char* s) {
    InstancePtr i = Instance::MakeClass("Node", kLib);
    i->Add("n", TypeRef::Primitive(PrimitiveType::Int32), Value::Of(PrimitiveValue::Int32(n)));
    i->Add("s", TypeRef::String(), Value::Str(s));
    return i;
}

// An enum value takes the form of a class whose single field is named value__ and holds the
// number.
InstancePtr Colour(int v) {
    InstancePtr i = Instance::MakeClass("Colour", kLib, true);
    i->Add("value__", TypeRef::Primitive(PrimitiveType::Int32), Value::Of(PrimitiveValue::Int32(v)));
    return i;
}

// The size is passed separately from the items because a list's array may have more slots than the
// list has entries. The list class is given an empty library, while its _items field names one for
// the element type.
InstancePtr NodeList(InstancePtr items, int size, int version) {
    InstancePtr l = Instance::MakeClass(kNodeList, "");
    l->Add("_items", TypeRef::Class("Node[]", kLib), Value::Obj(std::move(items)));
    l->Add("_size", TypeRef::Primitive(PrimitiveType::Int32), Value::Of(PrimitiveValue::Int32(size)));
    l->Add("_version", TypeRef::Primitive(PrimitiveType::Int32), Value::Of(PrimitiveValue::Int32(version)));
    return l;
}

// Members must be added in the order of the reference class. Object ids are handed out as the
// graph is written, so a swapped pair would change the bytes from there on.
InstancePtr Holder() {
    InstancePtr h = Instance::MakeClass("Holder", kLib);
    // The same text appears in a, b and d, and again further down, which exercises the sharing of
    // equal strings that the writer does unless told otherwise.
    for (const char* name : {"a", "b"}) h->Add(name, TypeRef::String(), Value::Str("x"));
    h->Add("c", TypeRef::String(), Value::Null());
    h->Add("d", TypeRef::String(), Value::Str("x"));
    h->Add("e1", TypeRef::Class("Colour", kLib), Value::Obj(Colour(2)));
    h->Add("e2", TypeRef::Class("Colour", kLib), Value::Obj(Colour(1)));
    // shared is used by n1, n2, l3 and objs, and so must be written once and referred to
    // elsewhere; other appears in n3 and l3.
    InstancePtr shared = Node(1, "x"), other = Node(2, "y");
    h->Add("n1", TypeRef::Class("Node", kLib), Value::Obj(shared));
    h->Add("n2", TypeRef::Class("Node", kLib), Value::Obj(shared));
    h->Add("n3", TypeRef::Class("Node", kLib), Value::Obj(other));
    // One empty array serves both l1 and l2, so the two lists are separate objects that point at
    // the same array.
    InstancePtr empty = Instance::MakeArray(TypeRef::Class("Node", kLib));
    h->Add("l1", TypeRef::SystemClass(kNodeList), Value::Obj(NodeList(empty, 0, 0)));
    h->Add("l2", TypeRef::SystemClass(kNodeList), Value::Obj(NodeList(empty, 0, 0)));
    InstancePtr items = Instance::MakeArray(TypeRef::Class("Node", kLib));
    items->elements = {Value::Obj(shared), Value::Null(), Value::Null(), Value::Obj(other)};
    // Grows the array from 4 slots to 300. The two nulls between the nodes form a short run, and
    // the 296 slots added here form one too long for a count of one byte, so both ways of writing
    // a null run are covered.
    items->elements.resize(300);
    h->Add("l3", TypeRef::SystemClass(kNodeList), Value::Obj(NodeList(items, 5, 5)));
    InstancePtr prims = Instance::MakeArray(TypeRef::Primitive(PrimitiveType::Int32));
    for (int v : {1, 2, 3}) prims->elements.push_back(Value::Of(PrimitiveValue::Int32(v)));
    h->Add("prims", {BinaryType::PrimitiveArray, PrimitiveType::Int32, {}, {}}, Value::Obj(prims));
    InstancePtr strs = Instance::MakeArray(TypeRef::String());
    strs->elements = {Value::Str("x"), Value::Null(), Value::Str("y")};
    h->Add("strs", {BinaryType::StringArray, PrimitiveType::None, {}, {}}, Value::Obj(strs));
    InstancePtr objs = Instance::MakeArray({BinaryType::Object, PrimitiveType::None, {}, {}});
    // An array of plain objects lets a number, a string, a null and a class instance stand side by
    // side. The number has no declared type to rely on, so its own type must be written with it.
    objs->elements = {Value::Of(PrimitiveValue::Int32(5)), Value::Str("z"), Value::Null(),
                      Value::Obj(shared)};
    h->Add("objs", {BinaryType::ObjectArray, PrimitiveType::None, {}, {}}, Value::Obj(objs));
    double dd = 2.5;
    uint64_t ddBits;
    // Copies the bits without converting the value: 2.5 becomes 0x4004000000000000. A cast to
    // uint64_t would give 2.
    std::memcpy(&ddBits, &dd, sizeof dd);
    mc::DateTime dt = mc::DateTime::FromCivil(2020, 2, 3, 4, 5, 6, mc::DateTimeKind::Utc);
    // The time span counts ticks of 100 nanoseconds, so 30000000 is three seconds. The date keeps
    // its ticks in the low 62 bits and its kind in the top two, where 1 means UTC, hence the 1
    // shifted by 62.
    struct {
        const char* name;
        PrimitiveValue v;
    } prim[] = {
        {"bo", PrimitiveValue::Boolean(true)},
        {"by", P(PrimitiveType::Byte, 7)},
        {"ch", P(PrimitiveType::Char, 0, "\xc3\xa9")},
        {"dec", P(PrimitiveType::Decimal, 0, "1.5")},
        {"dd", P(PrimitiveType::Double, ddBits)},
        {"sh", P(PrimitiveType::Int16, 0xFFFD)},
        {"ll", P(PrimitiveType::Int64, static_cast<uint64_t>(-5LL))},
        {"sb", P(PrimitiveType::SByte, 0xFF)},
        {"fl", PrimitiveValue::Single(0.25f)},
        {"ts", P(PrimitiveType::TimeSpan, 30000000)},
        {"dt", PrimitiveValue::DateTime(static_cast<uint64_t>(dt.ticks) | (1ull << 62))},
        {"us", P(PrimitiveType::UInt16, 9)},
        {"ui", P(PrimitiveType::UInt32, 10)},
        {"ul", P(PrimitiveType::UInt64, 11)},
    };
    // The declared type is taken from the value itself, so the two cannot disagree.
    for (auto& p : prim) h->Add(p.name, TypeRef::Primitive(p.v.type), Value::Of(p.v));
    return h;
}

std::vector<uint8_t> Bytes(const Message& m) {
    std::vector<uint8_t> out;
    NrbfWriter::Write(m, out);
    return out;
}

TEST(ObjectWriter, MatchesTheReferenceSerialisersIdsRecordsAndNullRuns) {
    std::vector<uint8_t> reference = FromHex(kReferenceHolder);
    std::vector<uint8_t> ours = Bytes(ObjectWriter::Write(Holder()));
    // The match has to be exact down to ids and null runs. A change to Holder() therefore also
    // needs a new reference constant made from the same object graph.
    EXPECT_EQ(FirstDifference(ours, reference), "identical");
}

TEST(ObjectWriter, WritesEveryStringAnewWhenSharingIsOff) {
    InstancePtr n = Node(1, "x");
    // Adds a third member with the same text as s. The children are then n, s and t at positions
    // 0, 1 and 2, which the checks below index.
    n->Add("t", TypeRef::String(), Value::Str("x"));
    Message m = ObjectWriter::Write(n, WriteOptions{false});
    // ASSERT guards the indexing that follows; a single record also shows that the strings are
    // written in place inside the object.
    ASSERT_EQ(m.records.size(), 1u);
    EXPECT_EQ(m.records[0].children[1].type, RecordType::BinaryObjectString);
    EXPECT_EQ(m.records[0].children[2].type, RecordType::BinaryObjectString);
    // Two string records are not enough: they must also have different ids, or the reader would
    // refuse the message as defining one object twice.
    EXPECT_NE(m.records[0].children[1].objectId, m.records[0].children[2].objectId);
}

TEST(NrbfWriter, WritesReadMessagesBackToTheirBytes) {
    // The reference bytes stand beside the encoder's own output, so the writer is also tested on a
    // message that this code did not produce.
    std::vector<std::vector<uint8_t>> files = {
        FromHex(kReferenceHolder), SaveCodec::Encode(SampleLocalData()),
        SaveCodec::Encode(FreshSampleLocalData()), SaveCodec::Encode(SampleExcelData())};
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        std::vector<uint8_t> bytes = files[i];
        // Bytes after the end record are not part of the message.
        bytes.insert(bytes.end(), {0x05, 0x01, 0xFF});
        Message m;
        std::string error;
        size_t used = 0;
        ASSERT_TRUE(NrbfReader::Read(bytes.data(), bytes.size(), ReadOptions{}, m, error, &used)) << error;
        // Compared with the size before the three extra bytes were added, which shows that reading
        // stops at the end record.
        EXPECT_EQ(used, files[i].size());
        EXPECT_EQ(FirstDifference(Bytes(m), files[i]), "identical");
    }
}

}  // namespace
