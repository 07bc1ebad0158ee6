/*
 * Finds a clip by name and works out its length, sample rate and channel count from page or chunk
 * headers, without decoding the sound. Load gets the path from the resources, reads the whole file
 * and passes the bytes to ReadLength, which picks the Ogg or WAV parser by the first four bytes.
 * The finished clip is cached, so later loads of that name share one object.
 */
#include "engine/AudioClip.h"

#include <cstdint>
#include <cstring>

#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace mc {
namespace {
// Built byte by byte, so alignment and the machine's byte order do not matter. The top byte is
// widened first because shifting 128 or more by 24 does not fit a signed int.
uint32_t Le32(const unsigned char* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint16_t Le16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint64_t Le64(const unsigned char* p) {
    return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}
}  // namespace

AudioClip::~AudioClip() {
    // Also halts voices still playing this clip's sound while the device is open.
    Audio::FreeClip(*this);
}

// Walks the pages and keeps the last granule position, a running sample count. Length is that
// count less the pre-skip, over the rate: (96312 - 312) / 48000 gives 2 s.
bool AudioClip::ReadOggLength(const std::string& bytes, float& seconds, int& frequency, int& channels) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    size_t pos = 0;
    bool haveStream = false;
    uint32_t serial = 0;
    uint64_t rate = 0, preSkip = 0;
    int64_t lastGranule = -1;
    while (pos + 27 <= n) {
        // The search starts one byte further on, so pos grows with each retry and the loop ends.
        if (std::memcmp(d + pos, "OggS", 4) != 0) {
            // Lost sync: look for the next page.
            const void* next = std::memchr(d + pos + 1, 'O', n - pos - 1);
            if (!next) break;
            pos = static_cast<size_t>(static_cast<const unsigned char*>(next) - d);
            continue;
        }
        const unsigned char* h = d + pos;
        const size_t segs = h[26];
        // The segment table must lie within the data before its entries are summed into the body
        // size: 255, 255 and 40 make 550 bytes.
        if (h[4] != 0 || pos + 27 + segs > n) break;
        size_t body = 0;
        for (size_t i = 0; i < segs; ++i) body += h[27 + i];
        const size_t start = pos + 27 + segs;
        if (start + body > n) break;  // cut short: the pages before it still count
        const uint64_t granule = Le64(h + 6);
        const uint32_t pageSerial = Le32(h + 14);
        const unsigned char* b = d + start;
        if (!haveStream) {
            // The first page holds the codec's identification header.
            if (body >= 16 && b[0] == 1 && std::memcmp(b + 1, "vorbis", 6) == 0) {
                channels = b[11];
                rate = Le32(b + 12);
            } else if (body >= 19 && std::memcmp(b, "OpusHead", 8) == 0) {
                channels = b[9];
                preSkip = Le16(b + 10);
                rate = 48000;  // Opus granules always count 48 kHz samples
            } else {
                return false;
            }
            haveStream = true;
            serial = pageSerial;
        }
        // A granule of all ones means no packet ends on this page. Such pages, and those of other
        // streams, leave the last good value standing.
        if (pageSerial == serial && granule != ~0ull && granule < (1ull << 62))
            lastGranule = static_cast<int64_t>(granule);
        pos = start + body;
    }
    if (!haveStream || rate == 0 || lastGranule < 0) return false;
    frequency = static_cast<int>(rate);
    const double samples = static_cast<double>(lastGranule) - static_cast<double>(preSkip);
    seconds = samples > 0 ? static_cast<float>(samples / static_cast<double>(rate)) : 0.0f;
    return true;
}

// Steps through the chunks up to "data", whose size over the byte rate is the length: 352800 bytes
// at 176400 per second give 2 s. The "fmt " chunk has to come first, as it supplies the rate.
bool AudioClip::ReadWavLength(const std::string& bytes, float& seconds, int& frequency, int& channels) {
    const auto* d = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t n = bytes.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0) return false;
    size_t pos = 12;
    uint32_t byteRate = 0;
    bool haveFmt = false;
    while (pos + 8 <= n) {
        const uint32_t size = Le32(d + pos + 4);
        const size_t body = pos + 8;
        const size_t avail = n - body;
        if (std::memcmp(d + pos, "fmt ", 4) == 0) {
            if (size < 16 || avail < 16) return false;
            channels = Le16(d + body + 2);
            frequency = static_cast<int>(Le32(d + body + 4));
            byteRate = Le32(d + body + 8);
            haveFmt = true;
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            if (!haveFmt || byteRate == 0) return false;
            // A data size past the end of the file counts only the bytes that are there.
            const size_t have = size < avail ? size : avail;
            seconds = static_cast<float>(static_cast<double>(have) / byteRate);
            return true;
        }
        if (size > avail) return false;
        // Chunks are padded to an even size and the pad byte is not counted in size: a 5-byte
        // chunk moves pos by 8 + 5 + 1 = 14.
        pos = body + size + (size & 1);
    }
    return false;
}

bool AudioClip::ReadLength(const std::string& bytes, float& seconds, int& frequency, int& channels) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return ReadOggLength(bytes, seconds, frequency, channels);
    return ReadWavLength(bytes, seconds, frequency, channels);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name, bool quiet) {
    auto& cache = Resources::Cache<AudioClip>();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const ResourceEntry* e = Resources::Find(ResourceKind::Clip, name, quiet);
    if (!e) return nullptr;  // not cached: a clip added to the resources later can still be found
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->path = e->path;
    std::string bytes;
    // A file that cannot be read or parsed still gives a cached, non-null clip, so the warning is
    // not repeated on each load.
    if (!Resources::ReadFile(e->path, bytes))
        Log::Warning("Audio clip " + e->path + " cannot be read");
    else if (!ReadLength(bytes, clip->length, clip->frequency, clip->channels))
        Log::Warning("Audio clip " + e->path + ": not a readable Ogg or WAV stream; its length counts as 0");
    cache[name] = clip;
    return clip;
}

}  // namespace mc
