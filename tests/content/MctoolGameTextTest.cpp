// "mctool gametext" as the content build runs it: a good workbook converts, bad input fails with a
// one-line reason and writes nothing.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

#include "ZipFixture.h"

using namespace zipfixture;

namespace {

std::string Mctool() {
    const char* bin = std::getenv("MC_BIN_DIR");
    return std::string(bin ? bin : ".") + "/mctool";
}

// Runs mctool with the arguments; returns its exit code and fills err with its standard error.
int RunMctool(const std::string& args, std::string& err) {
    const std::string errPath = TempPath("mctool.err");
    int status = std::system((Mctool() + " " + args + " > /dev/null 2> " + errPath).c_str());
    err = ReadFile(errPath);
    std::remove(errPath.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(MctoolGameText, ConvertsAWorkbook) {
    const std::string out = TempPath("GameText.txt");
    std::string err;
    EXPECT_EQ(RunMctool("gametext " + FixturePath("openpyxl_texts.xlsx") + " " + out, err), 0) << err;
    EXPECT_EQ(ReadFile(out), ReadFile(FixturePath("openpyxl_texts.expected.txt")));
    std::remove(out.c_str());
}

TEST(MctoolGameText, BadInputFailsWithOneLine) {
    const std::string out = TempPath("never.txt");
    std::remove(out.c_str());
    const std::string cases[] = {
        "gametext " + FixturePath("not_a_workbook.xlsx") + " " + out,
        "gametext /nonexistent/GameText.xlsx " + out,
        "gametext " + FixturePath("openpyxl_texts.xlsx") + " /nonexistent/folder/GameText.txt",
    };
    for (auto& args : cases) {
        std::string err;
        EXPECT_EQ(RunMctool(args, err), 1) << args;
        ASSERT_FALSE(err.empty()) << args;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
        EXPECT_EQ(err.rfind("mctool gametext: ", 0), 0u) << err;
    }
    std::string err;
    EXPECT_NE(RunMctool("gametext only-one-argument.xlsx", err), 0);
    std::FILE* f = std::fopen(out.c_str(), "rb");
    EXPECT_EQ(f, nullptr) << "a failed conversion wrote " << out;
    if (f) std::fclose(f);
}
