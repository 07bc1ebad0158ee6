// mctool balance RESULTS_DIR ...: the report, chart and star table of a balance run from its state dumps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frame/FileTool.h"
#include "frame/LevelFiles.h"
#include "mctool/BalanceReport.h"
#include "mctool/Commands.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    fs::path results, levelsDir, out, chart, starsFile;
    std::string chartLink;
    BalanceReport::Info info;
};

bool ReadText(const fs::path& p, std::string& out) {
    std::string error;
    return FileTool::ReadFile(p.string(), out, error);
}

// Writes the whole file atomically, making its folder first.
bool WriteText(const fs::path& p, const std::string& text) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::string error;
    return FileTool::WriteFileAtomic(p.string(), text, error);
}

// The whole text must be a number, so "12a" fails. out may be changed even then, so test the
// result first.
bool ToNumber(const char* s, long long& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return *end == 0;
}

void Usage() {
    std::fprintf(
        stderr,
        "mctool balance: expected RESULTS_DIR [--levels DIR] [--out FILE.md] [--chart FILE.svg]\n"
        "  [--chart-link NAME] [--apply-stars FILE.json] [--seeds N] [--frames N] [--endless-frames N]\n"
        "  [--wall SECONDS] [--jobs N]\n");
}

// The figures of the run the report describes; false when a is not one of them.
bool SetFigure(const std::string& a, long long n, BalanceReport::Info& info) {
    if (a == "--seeds")
        info.seeds = static_cast<int>(n);
    else if (a == "--frames")
        info.frameLimit = n;
    else if (a == "--endless-frames")
        info.endlessFrames = n;
    else if (a == "--wall")
        info.wallSeconds = n;
    else if (a == "--jobs")
        info.jobs = static_cast<int>(n);
    else
        return false;
    return true;
}

// The command line after RESULTS_DIR: options that each take a value. False, said on standard error,
// on anything else.
bool ReadOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "mctool balance: %s needs a value\n", a.c_str());
            return false;
        }
        const char* v = argv[++i];
        long long n = 0;
        if (a == "--levels")
            o.levelsDir = v;
        else if (a == "--out")
            o.out = v;
        else if (a == "--chart")
            o.chart = v;
        else if (a == "--chart-link")
            o.chartLink = v;
        else if (a == "--apply-stars")
            o.starsFile = v;
        else if (!ToNumber(v, n) || n < 0 || !SetFigure(a, n, o.info)) {
            std::fprintf(stderr, "mctool balance: bad option %s %s\n", a.c_str(), v);
            Usage();
            return false;
        }
    }
    return true;
}

// Every state dump in the folder, in name order; a file that is not one is named and skipped.
std::vector<BalanceReport::Run> ReadRuns(const fs::path& results) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (auto& e : fs::directory_iterator(results, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<BalanceReport::Run> runs;
    for (auto& f : files) {
        std::string text, error;
        BalanceReport::Run r;
        if (!ReadText(f, text) || !BalanceReport::ReadRun(text, r, error)) {
            std::fprintf(stderr, "mctool balance: %s: skipped (%s)\n", f.filename().string().c_str(),
                         error.empty() ? "unreadable" : error.c_str());
            continue;
        }
        runs.push_back(r);
    }
    return runs;
}

// The level configuration files anywhere under the folder; where a level has two, the one nearer the
// top wins.
std::map<int, fs::path> FindLevelFiles(const fs::path& levelsDir) {
    std::map<int, fs::path> levelFiles;
    if (levelsDir.empty()) return levelFiles;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(levelsDir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::optional<int> level = LevelFiles::LevelOfDataFile(it->path().filename().string());
        if (!level) continue;
        auto [at, fresh] = levelFiles.emplace(*level, it->path());
        if (!fresh && std::distance(it->path().begin(), it->path().end()) <
                          std::distance(at->second.begin(), at->second.end()))
            at->second = it->path();
    }
    return levelFiles;
}

// The star thresholds of every level file that has readable ones.
std::map<int, BalanceReport::Stars> ReadStars(const std::map<int, fs::path>& levelFiles) {
    std::map<int, BalanceReport::Stars> stars;
    for (auto& [level, file] : levelFiles) {
        std::string text;
        BalanceReport::Stars s;
        if (ReadText(file, text) && BalanceReport::ReadStars(text, s)) stars[level] = s;
    }
    return stars;
}

bool WriteOutput(const fs::path& p, const std::string& text) {
    if (WriteText(p, text)) return true;
    std::fprintf(stderr, "mctool balance: cannot write %s\n", p.string().c_str());
    return false;
}

// Puts the proposed thresholds into the star table, keeping its other levels.
bool ApplyStars(const fs::path& starsFile, const std::vector<BalanceReport::LevelFigures>& levels) {
    nlohmann::json existing = nlohmann::json::object();
    std::error_code ec;
    if (fs::exists(starsFile, ec)) {
        std::string text;
        if (!ReadText(starsFile, text) ||
            (existing = nlohmann::json::parse(text, nullptr, false)).is_discarded() ||
            !existing.is_object()) {
            // Never replace a table that could not be read: its other levels would be lost.
            std::fprintf(stderr, "mctool balance: %s is not a star table; left alone\n",
                         starsFile.string().c_str());
            return false;
        }
    }
    return WriteOutput(starsFile, BalanceReport::StarsJson(existing, levels).dump(2) + "\n");
}

}  // namespace

int RunBalance(int argc, char** argv) {
    if (argc < 1) {
        Usage();
        return 2;
    }
    Options o;
    o.results = argv[0];
    if (!ReadOptions(argc, argv, o)) return 2;
    std::error_code ec;
    if (!fs::is_directory(o.results, ec)) {
        std::fprintf(stderr, "mctool balance: no such folder %s\n", o.results.string().c_str());
        return 1;
    }
    const std::vector<BalanceReport::Run> runs = ReadRuns(o.results);
    if (runs.empty()) {
        std::fprintf(stderr, "mctool balance: no runs in %s\n", o.results.string().c_str());
        return 1;
    }
    const auto levels = BalanceReport::Summarise(runs, ReadStars(FindLevelFiles(o.levelsDir)));
    if (!o.chart.empty()) {
        if (!WriteOutput(o.chart, BalanceReport::WinRateSvg(levels))) return 1;
        o.info.chart =
            o.chartLink.empty() ? o.chart.filename().replace_extension(".png").string() : o.chartLink;
    }
    if (!o.out.empty() && !WriteOutput(o.out, BalanceReport::Markdown(levels, o.info))) return 1;
    if (!o.starsFile.empty() && !ApplyStars(o.starsFile, levels)) return 1;
    std::printf("mctool balance: %zu runs over %zu levels\n", runs.size(), levels.size());
    return 0;
}
