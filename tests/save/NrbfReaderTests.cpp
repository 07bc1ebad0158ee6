// The safe NRBF reader: malformed messages are refused with a reason, and no input, however damaged,
// makes it (or the record decoder above it) read out of bounds or crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "NrbfBytes.h"
#include "SampleRecords.h"
#include "frame/SaveCodec.h"
#include "frame/nrbf/NrbfReader.h"
#include "frame/nrbf/NrbfWriter.h"

namespace {

using nrbf::Message;
using nrbf::NrbfReader;
using nrbf::ReadOptions;

using B = mc::test::NrbfBytes;

// One malformed message and the refusal it must bring. The bytes are meant to be well formed up to
// a single fault, so that the reader gets that far and reports that fault rather than an earlier
// one.
struct BadCase {
    const char* name;
    std::vector<uint8_t> bytes;
    // A fragment looked for anywhere in the reader's message, not the full text, so the wording
    // around it may change without breaking the case.
    const char* error;
    // Adjusts the options before the read; left null, the case runs with the default ReadOptions.
    std::function<void(ReadOptions&)> options = nullptr;
};

// Object 1 carries the class description, so the chain is one object deeper than depth: Nested(31)
// gives 32 objects, exactly the limit, and Nested(40) gives 41, past it.
std::vector<uint8_t> Nested(int depth) {
    // An object whose member holds an inline object of its own class, depth times.
    B b;
    b.header().lib().cls(1, "C", 2);
    // Each round writes record type 1, a new object id and the id of the object whose class it
    // reuses. Ids start at 2 because object 1 is already taken; with depth 2 the objects are 1, 2
    // and 3, each being the member value of the one before.
    for (int i = 0; i < depth; ++i) b.u8(1).i32(i + 2).i32(1);
    // The innermost object still needs a value for its member; the null record supplies it and
    // closes the whole chain at once.
    b.u8(10).end();
    return b.b;
}

TEST(NrbfReader, RefusesMalformedMessagesWithAReason) {
    const std::vector<uint8_t> int32Type = {8};
    // Some faults lie in the numbers. The length prefix FF FF FF FF 7F holds five groups of seven
    // set bits, 2^35 - 1, more than a 32-bit length can hold. The null run claims 3 elements in an
    // array of 2. The huge counts, 0x7FFFFFFF members and 0x7FFFFFF0 elements, must be refused by
    // comparing them with the bytes left.
    const BadCase cases[] = {
        {"empty input", {}, "truncated header"},
        {"no header", B().end().b, "not an NRBF message"},
        {"unknown version", B().u8(0).i32(1).i32(-1).i32(2).i32(0).end().b, "unsupported format version 2.0"},
        {"no end record", B().header().lib().cls(1, "C", 0, int32Type).i32(5).b, "no end record"},
        {"string past the end", B().header().u8(6).i32(1).u8(0x50).u8('a').b, "truncated string"},
        {"length prefix overflow", B().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x7F).b,
         "overflows"},
        {"member count beyond the bytes", B().header().lib().u8(5).i32(1).str("C").i32(0x7FFFFFFF).b,
         "exceeds the bytes left"},
        {"primitive array beyond the bytes", B().header().u8(15).i32(1).i32(0x7FFFFFF0).u8(8).b,
         "exceeds the bytes left"},
        {"array of rank 0", B().header().lib().u8(7).i32(1).u8(0).i32(0).b, "invalid rank"},
        {"null run past the array", B().header().u8(16).i32(1).i32(2).u8(13).u8(3).end().b,
         "null run past the end"},
        {"empty null run", B().header().u8(16).i32(1).i32(2).u8(13).u8(0).end().b, "empty null run"},
        {"null run as a member", B().header().lib().cls(1, "C", 1).u8(13).u8(2).end().b,
         "null run outside an array"},
        {"reference to nothing", B().header().lib().cls(1, "C", 1).u8(9).i32(7).end().b,
         "reference to undefined object 7"},
        {"object id used twice", B().header().u8(6).i32(1).str("a").u8(6).i32(1).str("b").end().b,
         "defined twice"},
        {"object id 0", B().header().u8(6).i32(0).str("a").end().b, "object id is 0"},
        {"class id without its class", B().header().u8(1).i32(1).i32(5).end().b,
         "class metadata of object 5"},
        {"unknown record type", B().header().u8(21).b, "unknown record type 21"},
        {"reference at the top level", B().header().u8(9).i32(1).end().b, "cannot stand at the top level"},
        {"end record inside an object", B().header().lib().cls(1, "C", 1).end().b,
         "end record inside an object"},
        {"undefined library", B().header().cls(1, "C", 0, int32Type, 9).i32(5).end().b,
         "library id 9 is not defined"},
        {"library right before the end", B().header().u8(6).i32(1).str("a").lib().end().b,
         "library record right before"},
        {"root not defined", B().header(9).u8(6).i32(1).str("a").end().b, "root object 9 is not defined"},
        {"invalid primitive type", B().header().lib().cls(1, "C", 0, {4}).i32(5).end().b,
         "invalid primitive type 4"},
        {"invalid char", B().header().u8(16).i32(1).i32(1).u8(8).u8(3).u8(0xFF).end().b, "invalid char"},
        {"object reaching itself",
         B().header().lib().cls(1, "C", 4, {1, 'C', 2, 0, 0, 0}).u8(9).i32(1).end().b, "reaches itself"},
        {"nesting too deep", Nested(40), "nested more than 32 deep"},
        {"class not on the allow-list", B().header().lib().cls(1, "Evil", 0, int32Type).i32(5).end().b,
         "class 'Evil' is not allowed", [](ReadOptions& o) { o.allowClass = &SaveCodec::IsAllowedClass; }},
        {"too many records", B().header().u8(16).i32(1).i32(3).u8(10).u8(10).u8(10).end().b,
         "more than 3 records", [](ReadOptions& o) { o.maxRecords = 3; }},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ReadOptions options;
        // Calling an empty std::function throws, so cases without an options hook have to skip
        // this.
        if (c.options) c.options(options);
        Message m;
        std::string error;
        EXPECT_FALSE(NrbfReader::Read(c.bytes.data(), c.bytes.size(), options, m, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // A refusal must not hand back the records read before the fault, or a caller could
        // mistake part of a message for a whole one.
        EXPECT_TRUE(m.records.empty());
    }
}

TEST(NrbfReader, AcceptsSharedObjectsAndCyclesOnlyWhenAsked) {
    // Two members naming one object is fine; an object naming itself only with cycles allowed.
    std::vector<uint8_t> shared = B().header()
                                      .lib()
                                      .u8(5)
                                      .i32(1)
                                      .str("C")
                                      .i32(2)
                                      .str("a")
                                      .str("b")
                                      .u8(1)
                                      .u8(1)
                                      .i32(2)
                                      .u8(6)
                                      .i32(3)
                                      .str("s")
                                      .u8(9)
                                      .i32(3)
                                      .end()
                                      .b;
    // Object 1's only member is a reference (record type 9) to id 1, the object itself.
    std::vector<uint8_t> cycle = B().header().lib().cls(1, "C", 2).u8(9).i32(1).end().b;
    Message m;
    std::string error;
    EXPECT_TRUE(NrbfReader::Read(shared.data(), shared.size(), ReadOptions{}, m, error)) << error;
    ReadOptions cyclesAllowed;
    cyclesAllowed.rejectCycles = false;
    // The same bytes are read twice, so the differing results can come only from rejectCycles.
    EXPECT_FALSE(NrbfReader::Read(cycle.data(), cycle.size(), ReadOptions{}, m, error));
    EXPECT_TRUE(NrbfReader::Read(cycle.data(), cycle.size(), cyclesAllowed, m, error)) << error;
    // Nesting up to the limit is accepted.
    std::vector<uint8_t> nested = Nested(31);
    // Paired with the Nested(40) case above, this catches a limit that is set too low as well as
    // one that is missing.
    EXPECT_TRUE(NrbfReader::Read(nested.data(), nested.size(), ReadOptions{}, m, error)) << error;
}

// The samples cut down so that every kind of record still appears but the sweeps below stay short.
LocalData SmallLocalData() {
    LocalData local = SampleLocalData();
    local.levelStars.resize(3);
    local.headimgs.resize(2);
    // Drops the first four entries and keeps the rest, so the sample must hold at least four; with
    // fewer, the iterator would run past the end.
    local.gameProps.erase(local.gameProps.begin(), local.gameProps.begin() + 4);
    return local;
}
ExcelData SmallExcelData() {
    ExcelData tables = SampleExcelData();
    // resize keeps the leading entries, but it would add default ones if the sample were ever
    // shorter than the size given here.
    tables.dailyRewards.resize(2);
    tables.beginerRewards.resize(1);
    tables.petUpLevels.resize(2);
    return tables;
}

TEST(NrbfReader, EveryCutOfASaveFileIsRefused) {
    std::vector<uint8_t> file = SaveCodec::Encode(SmallLocalData());
    // Starts at the empty prefix and stops one byte short of the full file, which is valid. Every
    // prefix is read from its beginning, so the work grows with the square of the file size.
    for (size_t n = 0; n < file.size(); ++n) {
        Message m;
        std::string error;
        ASSERT_FALSE(NrbfReader::Read(file.data(), n, SaveCodec::FileReadOptions(), m, error))
            << "cut at " << n;
        // The string is new for each cut, so text in it can only come from this read.
        ASSERT_FALSE(error.empty());
    }
}

TEST(NrbfReader, DamagedBytesNeverCrashAndWhatIsReadWritesBackStably) {
    // Every byte of a save file and a table file flipped in two ways: the reader and the record decoder
    // must survive each, and whatever the reader accepts must write and read back to the same message.
    const std::vector<uint8_t> files[] = {SaveCodec::Encode(SmallLocalData()),
                                          SaveCodec::Encode(SmallExcelData())};
    for (int f = 0; f < 2; ++f) {
        for (size_t i = 0; i < files[f].size(); ++i) {
            // Alternately a low bit and the whole byte.
            std::vector<uint8_t> bytes = files[f];
            // Each offset gets one kind of damage: at an even offset 0x06 becomes 0xF9, at an odd
            // one 0x07. The copy is fresh each time, so exactly one byte differs from the good
            // file.
            bytes[i] ^= i % 2 ? 0x01 : 0xFF;
            Message m;
            std::string error;
            // Acceptance is no failure here: a flipped bit inside a stored number still leaves a
            // well-formed message. A refusal just skips the round trip.
            if (NrbfReader::Read(bytes.data(), bytes.size(), SaveCodec::FileReadOptions(), m, error)) {
                std::vector<uint8_t> once, twice;
                nrbf::NrbfWriter::Write(m, once);
                Message again;
                ASSERT_TRUE(
                    NrbfReader::Read(once.data(), once.size(), SaveCodec::FileReadOptions(), again, error))
                    << error;
                nrbf::NrbfWriter::Write(again, twice);
                // The first rewrite is compared with the second, not with the damaged input, so
                // the test asks only that the output settles after one write.
                ASSERT_TRUE(once == twice) << "byte " << i;
            }
            LocalData decodedLocal;
            ExcelData decodedTables;
            // The index picks the record type and must follow the order of files above. The
            // decoder runs even on bytes the reader refused, and its result is ignored, since
            // either answer is acceptable as long as it returns.
            if (f == 0) {
                SaveCodec::Decode(bytes.data(), bytes.size(), LocalData{}, decodedLocal, error);
            } else {
                SaveCodec::Decode(bytes.data(), bytes.size(), decodedTables, error);
            }
        }
    }
}

}  // namespace
