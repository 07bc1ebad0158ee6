// No reader sets aside more memory than the bytes it holds can justify: small files that claim huge
// arrays, huge texts or huge grids are refused (or read) without the reader's memory growing past a
// small bound. Every allocation of this test program is counted (operator new and the XML parser's
// pages), and the peak during one read is compared with the input's size.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "NrbfBytes.h"
#include "ZipFixture.h"
#include "frame/SaveCodec.h"
#include "frame/nrbf/NrbfReader.h"
#include "frame/xlsx/XlsxReader.h"

namespace {

size_t liveBytes = 0, peakBytes = 0;

void* Counted(size_t n) {
    // A header in front of each block keeps its size for the release.
    auto* p = static_cast<size_t*>(std::malloc(n + 16));
    if (!p) return nullptr;
    *p = n;
    liveBytes += n;
    if (liveBytes > peakBytes) peakBytes = liveBytes;
    return reinterpret_cast<char*>(p) + 16;
}
void Release(void* q) {
    if (!q) return;
    auto* p = reinterpret_cast<size_t*>(static_cast<char*>(q) - 16);
    liveBytes -= *p;
    std::free(p);
}

// Peak bytes allocated above what was live when f started.
template <class F>
size_t PeakOf(F&& f) {
    size_t base = liveBytes;
    peakBytes = liveBytes;
    f();
    return peakBytes - base;
}

}  // namespace

void* operator new(size_t n) {
    if (void* p = Counted(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t n) {
    return operator new(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    return Counted(n);
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    return Counted(n);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}

namespace {

using B = mc::test::NrbfBytes;

constexpr int32_t kTwoBillion = 2000000000;

TEST(ReaderAllocation, ASmallSaveClaimingHugeArraysStaysSmall) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        // All within 1 KB.
        {"object array of 2e9 slots, all null",
         B().header().u8(16).i32(1).i32(kTwoBillion).u8(14).i32(kTwoBillion).end().b},
        {"object array of 2e9 slots, 1 KB of them given",
         B().header().u8(16).i32(1).i32(kTwoBillion).pad(1000).end().b},
        {"int array of 2e9 values", B().header().u8(15).i32(1).i32(kTwoBillion).u8(8).pad(1000).b},
        {"2-d array of 65536 x 65536", B().header()
                                           .u8(12)
                                           .i32(2)
                                           .u8(1)
                                           .u8('L')
                                           .u8(7)
                                           .i32(1)
                                           .u8(1)
                                           .i32(2)
                                           .i32(65536)
                                           .i32(65536)
                                           .u8(0)
                                           .u8(8)
                                           .i32(2)
                                           .pad(1000)
                                           .b},
        {"text of 2 GB", B().header().u8(6).i32(1).u8(0xFF).u8(0xFF).u8(0xFF).u8(0xFF).u8(0x07).pad(1000).b},
        {"class of 2e9 members",
         B().header().u8(12).i32(2).u8(1).u8('L').u8(5).i32(1).u8(1).u8('C').i32(kTwoBillion).pad(1000).b},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.bytes.size(), 1024u);
        std::string error;
        size_t peak = PeakOf([&] {
            nrbf::Message m;
            nrbf::NrbfReader::Read(c.bytes.data(), c.bytes.size(), nrbf::ReadOptions{}, m, error);
            LocalData save;
            EXPECT_FALSE(SaveCodec::Decode(c.bytes.data(), c.bytes.size(), LocalData{}, save, error));
            ExcelData tables;
            EXPECT_FALSE(SaveCodec::Decode(c.bytes.data(), c.bytes.size(), tables, error));
        });
        EXPECT_LT(peak, size_t{1} << 20) << "peak " << peak << " bytes; " << error;
    }
}

TEST(ReaderAllocation, ASmallWorkbookCannotUnfoldIntoHugeTextsOrGrids) {
    using namespace zipfixture;
    const std::string sst =
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "count=\"2000000000\" uniqueCount=\"2000000000\">";
    // One shared string of 1 MB named by 20,000 cells: 20 GB of cell text from a few kilobytes.
    std::string cells;
    for (int r = 1; r <= 200; ++r) {
        cells += "<row r=\"" + std::to_string(r) + "\">";
        for (int c = 0; c < 100; ++c) cells += "<c t=\"s\"><v>0</v></c>";
        cells += "</row>";
    }
    const std::string repeated = MakeWorkbook(
        {{"S", SheetXml(cells)}}, sst + "<si><t>" + std::string(1 << 20, 'x') + "</t></si></sst>");
    // Two cells far apart: a grid of 256 rows by 16384 columns.
    const std::string sparse =
        MakeWorkbook({{"S", SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                     "<row r=\"256\"><c r=\"XFD256\"><v>1</v></c></row>")}});
    // A shared-string table that claims 2e9 entries and holds two.
    const std::string claims =
        MakeWorkbook({{"S", SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>")}},
                     sst + "<si><t>a</t></si><si><t>b</t></si></sst>");
    struct Case {
        const char* name;
        const std::string& bytes;
        const char* error;  // "" when the workbook reads
    } cases[] = {
        {"a shared string named by 20,000 cells", repeated, "more text"},
        {"two cells 16384 columns apart", sparse, "too large (256 rows by 16384 columns)"},
        {"a shared-string count of 2e9", claims, ""},
    };
    pugi::set_memory_management_functions(Counted, Release);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_LT(c.bytes.size(), 64u << 10);
        std::string error;
        bool ok = false;
        size_t peak = PeakOf([&] {
            xlsx::Workbook wb;
            ok = xlsx::ReadWorkbookFromMemory(c.bytes.data(), c.bytes.size(), "w.xlsx", wb, error);
        });
        if (*c.error) {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            EXPECT_TRUE(ok) << error;
        }
        EXPECT_LT(peak, size_t{48} << 20) << "peak " << peak << " bytes";
    }
    pugi::set_memory_management_functions(std::malloc, std::free);
}

}  // namespace
