// FileTool: atomic saves with a backup of the previous save, and the start-up load policy: damaged saves
// are kept aside (never overwritten), the backup is tried next, and nothing on disk crashes the loader.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SampleRecords.h"
#include "TestFolder.h"
#include "engine/Log.h"
#include "frame/FileTool.h"
#include "frame/SaveCodec.h"

namespace fs = std::filesystem;

namespace {

class FileToolTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = mc::test::TestFolder("mc_filetool");
        mc::test::FreshFolder(dir);
        path = (dir / "SaveData.txt").string();
        mc::Log::SetEcho(false);
    }
    void TearDown() override {
        mc::test::RemoveFolder(dir);
        mc::Log::SetEcho(true);
    }

    static void Put(const std::string& p, const std::vector<uint8_t>& bytes) {
        // Writes straight to the file, past the code under test, so no backup is made and no
        // temporary file is used. The stream closes on return, so the bytes are in place before
        // the loader looks. An empty vector gives an empty file.
        std::ofstream f(p, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<uint8_t> Get(const std::string& p) {
        std::vector<uint8_t> b;
        std::string error;
        // EXPECT is used because a fatal ASSERT needs a function that returns void. After a failed
        // read the test goes on with whatever bytes b holds.
        EXPECT_TRUE(FileTool::ReadFile(p, b, error)) << error;
        return b;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
        // A directory is listed in no fixed order, so the names are sorted before they are
        // compared. Folders are listed too.
        std::sort(n.begin(), n.end());
        return n;
    }
    // Two saves: the backup holds the fresh record, the save file the sample.
    void SaveTwice() {
        ASSERT_TRUE(FileTool::Serialize(path, FreshSampleLocalData()));
        ASSERT_TRUE(FileTool::Serialize(path, SampleLocalData()));
    }

    fs::path dir;
    std::string path;
    const mc::DateTime now = mc::DateTime::FromCivil(2024, 6, 1, 10, 20, 30);
    // This is the time in now, written as the loader puts it in the name of a file set aside.
    // Change the two together.
    const std::string stamp = ".corrupt-20240601-102030";
};

TEST_F(FileToolTest, ASaveLoadsBackAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(FileTool::Serialize(path, SampleLocalData()));
    // Comparing the whole folder shows two things at once: no temporary file stays behind, and a
    // first save makes no backup because there was nothing to keep.
    EXPECT_EQ(Names(), std::vector<std::string>{"SaveData.txt"});
    LocalData out;
    std::string log;
    EXPECT_EQ(FileTool::LoadSaveFile(path, LocalData{}, now, out, log), FileTool::LoadResult::Loaded) << log;
    EXPECT_TRUE(out == SampleLocalData());
}

TEST_F(FileToolTest, EachSaveKeepsThePreviousOneAsTheBackup) {
    SaveTwice();
    EXPECT_EQ(Names(), (std::vector<std::string>{"SaveData.txt", "SaveData.txt.bak"}));
    // Comparing bytes works because encoding the same record again gives the same bytes.
    EXPECT_TRUE(Get(FileTool::BackupPath(path)) == SaveCodec::Encode(FreshSampleLocalData()));
    EXPECT_TRUE(Get(path) == SaveCodec::Encode(SampleLocalData()));
}

TEST_F(FileToolTest, ADamagedSaveIsKeptAsideAndTheBackupIsRead) {
    SaveTwice();
    const std::vector<uint8_t> good = Get(path), backup = Get(FileTool::BackupPath(path));
    struct Case {
        const char* name;
        // Changes the bytes in place. Each case gets a fresh copy of the good save, so the damage
        // does not add up.
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"cut short", [](std::vector<uint8_t>& b) { b.resize(b.size() / 2); }},
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"header bit flipped", [](std::vector<uint8_t>& b) { b[0] ^= 0x01; }},
        {"garbage",
         [](std::vector<uint8_t>& b) {
             // The seed is fixed, so the same garbage comes out on each run. The unsigned product
             // wraps by definition, and the top byte of each step is used. The file keeps its
             // length, so its size gives nothing away.
             uint32_t x = 12345;
             for (uint8_t& c : b) c = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
         }},
        {"a table file", [](std::vector<uint8_t>& b) { b = SaveCodec::Encode(SampleExcelData()); }},
    };
    // The last case is well formed but holds the tables instead of a player record, so the loader
    // has to refuse it for what it contains and not for broken bytes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> damaged = good;
        c.damage(damaged);
        Put(path, damaged);
        LocalData out;
        std::string log;
        EXPECT_EQ(FileTool::LoadSaveFile(path, LocalData{}, now, out, log),
                  FileTool::LoadResult::LoadedFromBackup)
            << log;
        EXPECT_TRUE(out == FreshSampleLocalData());
        EXPECT_NE(log.find("could not be read"), std::string::npos) << log;
        // The damaged file is kept byte for byte; the backup is untouched.
        EXPECT_FALSE(fs::exists(path));
        EXPECT_TRUE(Get(path + stamp) == damaged);
        EXPECT_TRUE(Get(FileTool::BackupPath(path)) == backup);
        // Without this the next case, which uses the same time, would find the name taken and its
        // file would get a numbered name instead.
        fs::remove(path + stamp);
    }
}

TEST_F(FileToolTest, WithNothingReadableBothFilesAreKeptAsideAndTheRecordIsLeftAlone) {
    SaveTwice();
    Put(path, {1, 2, 3});
    Put(FileTool::BackupPath(path), {});
    // The output starts as a full record and not an empty one, so that a loader that cleared or
    // half filled it would be noticed.
    LocalData out = SampleLocalData();
    std::string log;
    EXPECT_EQ(FileTool::LoadSaveFile(path, LocalData{}, now, out, log), FileTool::LoadResult::Corrupt);
    EXPECT_TRUE(out == SampleLocalData());
    EXPECT_EQ(Names(), (std::vector<std::string>{"SaveData.txt.bak" + stamp, "SaveData.txt" + stamp}));
    // A second damaged file in the same second gets a name of its own.
    Put(path, {4});
    // The backup was set aside by the first load, so just the damaged save is left. The result is
    // still Corrupt and not Missing, because a file was there.
    EXPECT_EQ(FileTool::LoadSaveFile(path, LocalData{}, now, out, log), FileTool::LoadResult::Corrupt);
    EXPECT_TRUE(fs::exists(path + stamp + "-2"));
}

TEST_F(FileToolTest, AMissingSaveIsAFirstStartUnlessABackupExists) {
    LocalData out;
    std::string log;
    EXPECT_EQ(FileTool::LoadSaveFile(path, LocalData{}, now, out, log), FileTool::LoadResult::Missing);
    // A first start leaves the folder empty: the loader does not create a save.
    EXPECT_TRUE(Names().empty());
    // A save interrupted between moving the old file and placing the new one leaves only the backup.
    Put(FileTool::BackupPath(path), SaveCodec::Encode(SampleLocalData()));
    EXPECT_EQ(FileTool::LoadSaveFile(path, LocalData{}, now, out, log),
              FileTool::LoadResult::LoadedFromBackup);
    EXPECT_TRUE(out == SampleLocalData());
}

TEST_F(FileToolTest, SavingOverADamagedFileKeepsTheGoodBackupAndTheDamagedBytes) {
    SaveTwice();
    const std::vector<uint8_t> backup = Get(FileTool::BackupPath(path));
    Put(path, {9, 9, 9});
    // Serialize has to look at the old file before moving it into the backup's place. Otherwise
    // the three bad bytes would replace the one good copy.
    ASSERT_TRUE(FileTool::Serialize(path, SampleLocalData()));
    EXPECT_TRUE(Get(FileTool::BackupPath(path)) == backup);
    EXPECT_TRUE(Get(path) == SaveCodec::Encode(SampleLocalData()));
    // Serialize is given no time here, so the stamp in the name is not known and the file is found
    // by its prefix. A comparison adds 1 when the bytes match, so the total must be exactly 1.
    int kept = 0;
    for (const std::string& n : Names())
        if (n.rfind("SaveData.txt.corrupt-", 0) == 0)
            kept += Get((dir / n).string()) == std::vector<uint8_t>{9, 9, 9};
    EXPECT_EQ(kept, 1);
}

TEST_F(FileToolTest, AFileLeftLongerByAnOlderSaveLoadsTheNewerRecord) {
    Put(path, SaveCodec::Encode(SampleLocalData()));
    // The way the file used to be written: from its start, without truncating it.
    std::vector<uint8_t> newer = SaveCodec::Encode(FreshSampleLocalData());
    {
        // Opening for both reading and writing keeps the old contents, so the end of the longer
        // record stays behind the new one. The block closes the file before it is measured and
        // loaded.
        std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
        f.write(reinterpret_cast<const char*>(newer.data()), static_cast<std::streamsize>(newer.size()));
    }
    // Makes sure there really is a tail. If the sample ever became shorter than the fresh record,
    // the test would no longer cover this case.
    ASSERT_GT(fs::file_size(path), newer.size());
    LocalData out;
    std::string log;
    EXPECT_EQ(FileTool::LoadSaveFile(path, LocalData{}, now, out, log), FileTool::LoadResult::Loaded) << log;
    EXPECT_TRUE(out == FreshSampleLocalData());
}

TEST_F(FileToolTest, AFailedSaveReportsWhyAndLeavesNoFile) {
    std::string error;
    std::string nowhere = (dir / "missing-folder" / "SaveData.txt").string();
    EXPECT_FALSE(FileTool::Serialize(nowhere, SampleLocalData(), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    // The missing folder is not created on the way either.
    EXPECT_TRUE(Names().empty());
}

// Saves that cannot be written: no space left (a file size limit stands in for a full disk) and a folder
// the game may not write to. Each is tried in a child process that carries the limit.
TEST_F(FileToolTest, ASaveThatCannotBeWrittenKeepsTheSaveAndTheBackupAndTheNextSaveWorks) {
    struct Case {
        const char* name;
        std::function<void()> limit;  // runs in the child before the save
        const char* errorHas;
    };
    const size_t recordSize = SaveCodec::Encode(SampleLocalData()).size();
    const std::string folder = dir.string();
    const Case cases[] = {
        {"full disk",
         [recordSize] {
             ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
             rlimit r{recordSize / 2, recordSize / 2};
             ::setrlimit(RLIMIT_FSIZE, &r);
         },
         "cannot write"},
        {"read-only folder",
         [folder] {
             // Root may write anywhere: the child gives up root first.
             if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
             ::chmod(folder.c_str(), 0555);
         },
         "cannot create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveTwice();
        const std::vector<uint8_t> save = Get(path), backup = Get(FileTool::BackupPath(path));
        const std::vector<std::string> names = Names();
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            c.limit();
            std::string error;
            LocalData other = SampleLocalData();
            other.currentMoney += 1;
            bool ok = FileTool::Serialize(path, other, &error);
            ssize_t w = ::write(pipeFds[1], error.data(), error.size());
            ::_exit(ok ? 1 : w >= 0 ? 0 : 2);
        }
        ::close(pipeFds[1]);
        std::string error;
        char buf[512];
        for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;)
            error.append(buf, static_cast<size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ::chmod(folder.c_str(), 0755);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail";
        EXPECT_NE(error.find(c.errorHas), std::string::npos) << error;
        EXPECT_TRUE(Get(path) == save);
        EXPECT_TRUE(Get(FileTool::BackupPath(path)) == backup);
        EXPECT_EQ(Names(), names);  // no temporary file left
        // Once there is room again the next save goes through and rotates the backup.
        LocalData later = SampleLocalData();
        later.currentMoney += 2;
        ASSERT_TRUE(FileTool::Serialize(path, later));
        EXPECT_TRUE(Get(path) == SaveCodec::Encode(later));
        EXPECT_TRUE(Get(FileTool::BackupPath(path)) == save);
        fs::remove(path);
        fs::remove(FileTool::BackupPath(path));
    }
}

TEST_F(FileToolTest, TheLoadRemovesTemporaryFilesOfASaveThatWasCutShort) {
    SaveTwice();
    Put(FileTool::TempPath(path), {1, 2, 3});
    Put(FileTool::TempPath(FileTool::BackupPath(path)), {4});
    // A folder with a similar name must survive, so the clean-up may not simply remove whatever
    // starts like a temporary file.
    fs::create_directory(dir / "SaveData.txt.tmp.d");
    LocalData out;
    std::string log;
    EXPECT_EQ(FileTool::LoadSaveFile(path, LocalData{}, now, out, log), FileTool::LoadResult::Loaded) << log;
    EXPECT_EQ(Names(), (std::vector<std::string>{"SaveData.txt", "SaveData.txt.bak", "SaveData.txt.tmp.d"}));
    EXPECT_NE(log.find("removed the temporary file"), std::string::npos) << log;
}

TEST_F(FileToolTest, ListsFolderEntriesByEnding) {
    for (const char* n : {"b.txt", "a.txt", "c.json", "atxt"}) Put((dir / n).string(), {});
    fs::create_directory(dir / "d.txt");
    // The ending is compared as plain text, so atxt matches without a dot, while the folder d.txt
    // is left out. The names come back sorted, not in the order they were written.
    EXPECT_EQ(FileTool::GetAllFileName(dir.string(), "txt"),
              (std::vector<std::string>{"a.txt", "atxt", "b.txt"}));
    // What is cut off is the dot and the ending together, so atxt, which has no dot, stays whole.
    EXPECT_EQ(FileTool::GetAllFileNameNoEnd(dir.string(), "txt"),
              (std::vector<std::string>{"a", "atxt", "b"}));
    EXPECT_EQ(FileTool::GetAllFilePath(dir.string(), "json"),
              std::vector<std::string>{(dir / "c.json").string()});
    // An empty folder name and a folder that does not exist both give an empty list and no
    // exception.
    EXPECT_TRUE(FileTool::GetAllFileName("", "txt").empty());
    EXPECT_TRUE(FileTool::GetAllFileName((dir / "none").string(), "txt").empty());
}

// The tools write their text outputs through the same atomic write: the text replaces the file whole,
// bytes as given (a NUL too), with no temporary left; the text read keeps them and a folder is refused.
TEST_F(FileToolTest, ATextIsWrittenWholeAndReadBackAsText) {
    const std::string file = (dir / "LevelData4.txt").string();
    Put(file, {'o', 'l', 'd', ' ', 'l', 'o', 'n', 'g', 'e', 'r'});
    const std::string text("{\"level\": 4}\n\0tail", 18);
    std::string error, back;
    ASSERT_TRUE(FileTool::WriteFileAtomic(file, text, error)) << error;
    ASSERT_TRUE(FileTool::ReadFile(file, back, error)) << error;
    EXPECT_EQ(back, text);
    EXPECT_EQ(Names(), std::vector<std::string>{"LevelData4.txt"});
    EXPECT_FALSE(FileTool::ReadFile(dir.string(), back, error));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(FileTool::WriteFileAtomic((dir / "none" / "x.txt").string(), text, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

}  // namespace
