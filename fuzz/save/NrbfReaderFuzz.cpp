// libFuzzer target for the NRBF reader and the save and table decoders. Besides surviving every input,
// whatever the reader accepts must write back stably and survive the JSON form's round trip.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/SaveCodec.h"
#include "frame/nrbf/NrbfJson.h"
#include "frame/nrbf/NrbfReader.h"
#include "frame/nrbf/NrbfWriter.h"
#include "frame/nrbf/ObjectGraph.h"

namespace {

std::vector<uint8_t> Write(const nrbf::Message& m) {
    std::vector<uint8_t> out;
    nrbf::NrbfWriter::Write(m, out);
    return out;
}

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    // Any class, so that the generic parts of the format get explored too.
    nrbf::ReadOptions any;
    nrbf::Message m;
    if (nrbf::NrbfReader::Read(data, size, any, m, error)) {
        nrbf::ObjectGraph graph(m);
        Check(graph.DuplicateId() == 0 && graph.Root() != nullptr);
        std::vector<uint8_t> once = Write(m);
        nrbf::Message again;
        Check(nrbf::NrbfReader::Read(once.data(), once.size(), any, again, error));
        Check(Write(again) == once);
        nrbf::Message fromJson;
        Check(nrbf::NrbfJson::FromJson(nrbf::NrbfJson::ToJson(m), fromJson, error));
        Check(Write(fromJson) == once);
    }
    LocalData local;
    std::vector<std::string> notes;
    if (SaveCodec::Decode(data, size, LocalData{}, local, error, &notes)) {
        // A decoded record encodes and decodes to itself.
        std::vector<uint8_t> bytes = SaveCodec::Encode(local);
        LocalData back;
        Check(SaveCodec::Decode(bytes.data(), bytes.size(), LocalData{}, back, error));
        Check(back == local || local.endLessScore != local.endLessScore);  // NaN never equals itself
    }
    ExcelData tables;
    if (SaveCodec::Decode(data, size, tables, error)) {
        std::vector<uint8_t> bytes = SaveCodec::Encode(tables);
        ExcelData back;
        Check(SaveCodec::Decode(bytes.data(), bytes.size(), back, error));
    }
    return 0;
}
