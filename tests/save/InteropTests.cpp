// The codec against the format's reference serialiser (BinaryFormatter under mono), both ways: files the
// reference wrote must decode member for member and re-encode to the same bytes; files we write must be
// read by the reference without losing or mistyping anything, and written back by it byte for byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "GraphPrinter.h"
#include "SampleRecords.h"
#include "TestFolder.h"
#include "frame/FileTool.h"
#include "frame/SaveCodec.h"
#include "frame/nrbf/NrbfReader.h"
#include "frame/nrbf/ObjectGraph.h"

namespace fs = std::filesystem;

namespace {

struct Sample {
    const char* name;
    std::function<std::vector<uint8_t>()> encodeOurs;
    // Decodes the bytes and encodes the decoded record again; also checks it equals our sample record.
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> decodeAndReencode;
};

template <class R>
std::vector<uint8_t> Reencode(const std::vector<uint8_t>& bytes, const R& expected) {
    R decoded;
    std::string error;
    std::vector<std::string> notes;
    bool ok;
    if constexpr (std::is_same_v<R, LocalData>) {
        ok = SaveCodec::Decode(bytes.data(), bytes.size(), LocalData{}, decoded, error, &notes);
    } else {
        ok = SaveCodec::Decode(bytes.data(), bytes.size(), decoded, error, &notes);
    }
    EXPECT_TRUE(ok) << error;
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_TRUE(decoded == expected) << "decoded record differs from the sample";
    return SaveCodec::Encode(decoded);
}

std::vector<Sample> Samples() {
    return {
        {"local_sample", [] { return SaveCodec::Encode(SampleLocalData()); },
         [](const std::vector<uint8_t>& b) { return Reencode(b, SampleLocalData()); }},
        {"local_fresh", [] { return SaveCodec::Encode(FreshSampleLocalData()); },
         [](const std::vector<uint8_t>& b) { return Reencode(b, FreshSampleLocalData()); }},
        {"excel_sample", [] { return SaveCodec::Encode(SampleExcelData()); },
         [](const std::vector<uint8_t>& b) { return Reencode(b, SampleExcelData()); }},
    };
}

std::string ReadText(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::vector<uint8_t> b;
    std::string error;
    EXPECT_TRUE(FileTool::ReadFile(p.string(), b, error)) << error;
    return b;
}

std::string Printed(const std::vector<uint8_t>& bytes) {
    nrbf::Message m;
    std::string error;
    if (!nrbf::NrbfReader::Read(bytes.data(), bytes.size(), SaveCodec::FileReadOptions(), m, error))
        return "unreadable: " + error;
    return PrintGraph(nrbf::ObjectGraph(m));
}

// Runs the harness; returns its standard output, or nullopt-like "" with ok=false on failure.
bool RunHarness(const std::string& args, std::string& output) {
    std::string cmd = std::string(MC_MONO_PATH) + " " + MC_INTEROP_EXE + " " + args;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return false;
    output.clear();
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    return ::pclose(p) == 0;
}

class InteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string exe = MC_INTEROP_EXE, mono = MC_MONO_PATH;
        if (exe.empty() || !fs::exists(exe)) GTEST_SKIP() << "interop harness not built (mcs missing)";
        if (mono.empty() || ::access(mono.c_str(), X_OK) != 0) GTEST_SKIP() << "mono is not installed";
        dir = mc::test::TestFolder("mc_save_interop");
        mc::test::FreshFolder(dir);
    }
    void TearDown() override {
        if (!dir.empty()) mc::test::RemoveFolder(dir);
    }
    fs::path dir;
};

TEST_F(InteropTest, ReferenceFilesDecodeMemberForMemberAndReencodeToTheSameBytes) {
    std::string out;
    ASSERT_TRUE(RunHarness("samples " + dir.string(), out)) << out;
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        std::vector<uint8_t> reference = ReadBytes(dir / (std::string(s.name) + ".save"));
        ASSERT_FALSE(reference.empty());
        // The generic reader sees every class and member the reference wrote, with its value.
        EXPECT_EQ(Printed(reference), ReadText(dir / (std::string(s.name) + ".txt")));
        // The records decode to our samples, and writing them again gives the reference's bytes.
        EXPECT_TRUE(s.decodeAndReencode(reference) == reference) << "re-encoded bytes differ";
        // Our writer, from records built in memory, gives the same bytes as the reference.
        EXPECT_TRUE(s.encodeOurs() == reference) << "our bytes differ from the reference's";
    }
}

TEST_F(InteropTest, ReferenceReadsOurFilesAndWritesThemBackUnchanged) {
    for (const Sample& s : Samples()) {
        SCOPED_TRACE(s.name);
        std::vector<uint8_t> ours = s.encodeOurs();
        fs::path in = dir / (std::string(s.name) + ".ours"), back = dir / (std::string(s.name) + ".back");
        std::string error;
        ASSERT_TRUE(FileTool::WriteFileAtomic(in.string(), ours, error)) << error;
        std::string printed;
        ASSERT_TRUE(RunHarness("check " + in.string() + " " + back.string(), printed)) << printed;
        EXPECT_EQ(printed, Printed(ours));
        EXPECT_TRUE(ReadBytes(back) == ours) << "the reference wrote our file back differently";
    }
}

}  // namespace
