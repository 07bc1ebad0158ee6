#pragma once
// Save-format (MS-NRBF) messages built byte by byte, so that a test shows exactly the damage it is
// about: B().header().lib().cls(1, "C", 0, {8}).i32(5).end().b
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace mc::test {

struct NrbfBytes {
    std::vector<uint8_t> b;
    NrbfBytes& u8(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    NrbfBytes& i32(int32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // A length-prefixed string of fewer than 128 bytes (a one-byte prefix).
    NrbfBytes& str(const std::string& s) {
        u8(static_cast<int>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    NrbfBytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
    NrbfBytes& lib(int32_t id = 2) { return u8(12).i32(id).str("L"); }
    // ClassWithMembersAndTypes with one member "m" of the given binary type (and extra type info bytes).
    NrbfBytes& cls(int32_t id, const std::string& name, int binaryType, std::vector<uint8_t> typeInfo = {},
                   int32_t lib = 2) {
        u8(5).i32(id).str(name).i32(1).str("m").u8(binaryType);
        b.insert(b.end(), typeInfo.begin(), typeInfo.end());
        return i32(lib);
    }
    // Object nulls up to `to` bytes in all.
    NrbfBytes& pad(size_t to) {
        while (b.size() < to) u8(10);
        return *this;
    }
    NrbfBytes& end() { return u8(11); }
};

}  // namespace mc::test
