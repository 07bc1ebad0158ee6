// mctool balance RESULTS_DIR ...: the report, chart and star table of a balance run from its state dumps.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "mctool/BalanceReport.h"
#include "mctool/Commands.h"

namespace fs = std::filesystem;

namespace {
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;  // a dump or level file beyond this is not one

bool ReadText(const fs::path& p, std::string& out) {
    std::error_code ec;
    const auto size = fs::file_size(p, ec);
    if (ec || size > kMaxFileBytes) return false;
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return static_cast<bool>(in) || in.eof();
}

// Writes through a temporary file so a reader never sees half a file.
bool WriteText(const fs::path& p, const std::string& text) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary);
        if (!out) return false;
        out << text;
        if (!out.flush()) return false;
    }
    fs::rename(tmp, p, ec);
    return !ec;
}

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
}  // namespace

int RunBalance(int argc, char** argv) {
    if (argc < 1) {
        Usage();
        return 2;
    }
    fs::path results = argv[0];
    fs::path levelsDir, out, chart, starsFile;
    std::string chartLink;
    BalanceReport::Info info;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "mctool balance: %s needs a value\n", a.c_str());
            return 2;
        }
        const char* v = argv[++i];
        long long n = 0;
        if (a == "--levels")
            levelsDir = v;
        else if (a == "--out")
            out = v;
        else if (a == "--chart")
            chart = v;
        else if (a == "--chart-link")
            chartLink = v;
        else if (a == "--apply-stars")
            starsFile = v;
        else if (ToNumber(v, n) && n >= 0 &&
                 (a == "--seeds" || a == "--frames" || a == "--endless-frames" || a == "--wall" ||
                  a == "--jobs")) {
            if (a == "--seeds")
                info.seeds = static_cast<int>(n);
            else if (a == "--frames")
                info.frameLimit = n;
            else if (a == "--endless-frames")
                info.endlessFrames = n;
            else if (a == "--wall")
                info.wallSeconds = n;
            else
                info.jobs = static_cast<int>(n);
        } else {
            std::fprintf(stderr, "mctool balance: bad option %s %s\n", a.c_str(), v);
            Usage();
            return 2;
        }
    }
    std::error_code ec;
    if (!fs::is_directory(results, ec)) {
        std::fprintf(stderr, "mctool balance: no such folder %s\n", results.string().c_str());
        return 1;
    }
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
    if (runs.empty()) {
        std::fprintf(stderr, "mctool balance: no runs in %s\n", results.string().c_str());
        return 1;
    }
    // The level files anywhere under the folder; where a level has two, the one nearer the top wins.
    std::map<int, fs::path> levelFiles;
    if (!levelsDir.empty())
        for (auto it = fs::recursive_directory_iterator(levelsDir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!it->is_regular_file() || name.rfind("LevelData", 0) != 0 || it->path().extension() != ".txt")
                continue;
            long long level = 0;
            const std::string digits = name.substr(9, name.size() - 9 - 4);
            if (digits.empty() || digits.size() > 7 || !ToNumber(digits.c_str(), level) || level < 1)
                continue;
            auto [at, fresh] = levelFiles.emplace(static_cast<int>(level), it->path());
            if (!fresh && std::distance(it->path().begin(), it->path().end()) <
                              std::distance(at->second.begin(), at->second.end()))
                at->second = it->path();
        }
    std::map<int, BalanceReport::Stars> stars;
    for (auto& [level, file] : levelFiles) {
        std::string text;
        BalanceReport::Stars s;
        if (ReadText(file, text) && BalanceReport::ReadStars(text, s)) stars[level] = s;
    }
    auto levels = BalanceReport::Summarise(runs, stars);
    if (!chart.empty()) {
        if (!WriteText(chart, BalanceReport::WinRateSvg(levels))) {
            std::fprintf(stderr, "mctool balance: cannot write %s\n", chart.string().c_str());
            return 1;
        }
        info.chart = chartLink.empty() ? chart.filename().replace_extension(".png").string() : chartLink;
    }
    if (!out.empty() && !WriteText(out, BalanceReport::Markdown(levels, info))) {
        std::fprintf(stderr, "mctool balance: cannot write %s\n", out.string().c_str());
        return 1;
    }
    if (!starsFile.empty()) {
        nlohmann::json existing = nlohmann::json::object();
        if (fs::exists(starsFile, ec)) {
            std::string text;
            if (!ReadText(starsFile, text) ||
                (existing = nlohmann::json::parse(text, nullptr, false)).is_discarded() ||
                !existing.is_object()) {
                // Never replace a table that could not be read: its other levels would be lost.
                std::fprintf(stderr, "mctool balance: %s is not a star table; left alone\n",
                             starsFile.string().c_str());
                return 1;
            }
        }
        if (!WriteText(starsFile, BalanceReport::StarsJson(existing, levels).dump(2) + "\n")) {
            std::fprintf(stderr, "mctool balance: cannot write %s\n", starsFile.string().c_str());
            return 1;
        }
    }
    std::printf("mctool balance: %zu runs over %zu levels\n", runs.size(), levels.size());
    return 0;
}
