// save_sample_writer DIR: writes the sample save and table files (SaveData.txt, ExcelData.save) into DIR,
// for the mctool command-line test.
#include <cstdio>
#include <string>

#include "SampleRecords.h"
#include "frame/FileTool.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: save_sample_writer DIR\n");
        return 2;
    }
    std::string dir = argv[1], error;
    if (!FileTool::Serialize(dir + "/SaveData.txt", SampleLocalData(), &error) ||
        !FileTool::Serialize(dir + "/ExcelData.save", SampleExcelData(), &error)) {
        std::fprintf(stderr, "save_sample_writer: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
