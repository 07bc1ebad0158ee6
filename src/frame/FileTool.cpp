/*
 * Moves save and table records between memory and disk, as bytes made by SaveCodec. Writes end in
 * WriteFileAtomic, which fills and flushes a temporary file, renames it over the target and syncs
 * the folder. Before a save is replaced, Serialize copies it to the backup or moves it aside,
 * depending on whether it still decodes. LoadSaveFile clears leftover temporary files, then tries
 * the save and after it the backup. The temporary name is fixed for each target, so writers of one
 * path must take turns.
 */
#include "frame/FileTool.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/Log.h"
#include "frame/SaveCodec.h"

namespace fs = std::filesystem;

namespace {

// Must be called before any other system call, since a later one such as close may change errno.
std::string Errno(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

// Follows symbolic links, and counts every failure of stat as absence, not only a missing file.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Makes a rename inside the folder of path durable.
void SyncFolder(const std::string& path) {
    std::string dir = fs::path(path).parent_path().string();
    // A bare file name has no parent part; its folder is the current one.
    if (dir.empty()) dir = ".";
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    // Syncing is best effort: the rename has already happened, so a failure here is not reported.
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives 15 characters that sort by time: 5 March 2024, 07:08:09 becomes "20240305-070809".
std::string Stamp(const mc::DateTime& now) {
    char buf[32];
    const mc::DateTime& t = now;
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return buf;
}

// Counts in UTC, from the Unix epoch moved onto the DateTime tick scale. Serialize uses it
// because, unlike LoadSaveFile, it is given no time by its caller.
mc::DateTime SystemNow() {
    std::time_t s = std::time(nullptr);
    return {mc::DateTime::kUnixEpochTicks + static_cast<int64_t>(s) * mc::DateTime::kTicksPerSecond,
            mc::DateTimeKind::Utc};
}

// Renames a file that cannot be read out of the way, keeping it; the new name is returned ("" when the
// rename failed).
std::string MoveAside(const std::string& path, const mc::DateTime& now) {
    std::string base = path + ".corrupt-" + Stamp(now);
    std::string target = base;
    // rename replaces an existing target, so a free name is looked for first. Two damaged files
    // within the same second get the plain stamp and then the stamp with "-2".
    for (int n = 2; Exists(target) && n < 1000; ++n) target = base + "-" + std::to_string(n);
    if (::rename(path.c_str(), target.c_str()) != 0) return {};
    SyncFolder(path);
    return target;
}

bool ReadSave(const std::string& path, const LocalData& fresh, LocalData& out, std::string& error,
              std::vector<std::string>* notes) {
    std::vector<uint8_t> bytes;
    if (!FileTool::ReadFile(path, bytes, error)) return false;
    return SaveCodec::Decode(bytes.data(), bytes.size(), fresh, out, error, notes);
}

// The shared folder listing. form picks the result: 0 gives file names, 1 names without the
// ending, 2 paths. Subfolders are not entered, and only regular files are listed.
std::vector<std::string> List(const std::string& path, const std::string& endName, int form) {
    std::vector<std::string> out;
    if (path.empty()) return out;
    std::error_code ec;
    // The error_code overloads report a missing or unreadable folder through ec instead of
    // throwing.
    fs::directory_iterator it(path, ec), end;
    if (ec) {
        mc::Log::Warning("cannot list folder " + path + ": " + ec.message());
        return out;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::error_code fec;
        if (!it->is_regular_file(fec)) continue;
        std::string name = it->path().filename().string();
        if (name.size() < endName.size() ||
            name.compare(name.size() - endName.size(), endName.size(), endName) != 0)
            continue;
        // The dot is added here, so endName is expected without one: with "txt", "a.txt" becomes
        // "a", while "atxt" matches the ending but has no dot and stays whole.
        if (form == 1) {
            std::string dotted = "." + endName;
            if (name.size() >= dotted.size() &&
                name.compare(name.size() - dotted.size(), dotted.size(), dotted) == 0)
                name.resize(name.size() - dotted.size());
        }
        out.push_back(form == 2 ? it->path().string() : name);
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// The whole file into a byte vector or a string.
template <class Buffer>
bool ReadWhole(const std::string& path, Buffer& out, std::string& error, size_t maxSize) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        error = Errno("cannot open", path);
        return false;
    }
    struct stat st;
    // Checked on the open descriptor, so the type and size belong to the very file that is read.
    // Folders and devices are refused.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ::close(fd);
        return false;
    }
    // Tested before the buffer is sized, so an oversized file costs no memory. A file of exactly
    // maxSize is still accepted.
    if (static_cast<uint64_t>(st.st_size) > maxSize) {
        error = path + " is " + std::to_string(st.st_size) + " bytes, more than a save or table file can be";
        ::close(fd);
        return false;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    // read may return fewer bytes than asked, so the loop continues from done. A call interrupted
    // by a signal is repeated.
    while (done < out.size()) {
        ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done);  // a file that shrank while being read is simply shorter
    return true;
}

}  // namespace

bool FileTool::ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                        size_t maxSize) {
    return ReadWhole(path, out, error, maxSize);
}

bool FileTool::ReadFile(const std::string& path, std::string& out, std::string& error, size_t maxSize) {
    return ReadWhole(path, out, error, maxSize);
}

bool FileTool::WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                               std::string& error) {
    // The temporary file lies beside the target because rename cannot cross file systems. A
    // leftover of the same name is truncated and reused.
    std::string tmp = TempPath(path);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        error = Errno("cannot create", tmp);
        return false;
    }
    size_t done = 0;
    // write may also take only part of the bytes. Any failure removes the temporary file and
    // leaves path untouched.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = Errno("cannot write", tmp);
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a power cut could leave the final
    // name on an incomplete file.
    if (::fsync(fd) != 0) {
        error = Errno("cannot flush", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    // close can report a late write error, so it is checked before the new file takes the old
    // one's place. The descriptor is not closed a second time on failure.
    if (::close(fd) != 0) {
        error = Errno("cannot close", tmp);
        ::unlink(tmp.c_str());
        return false;
    }
    if (saveTrace) saveTrace("commit", path, &bytes);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = Errno("cannot rename " + tmp + " to", path);
        ::unlink(tmp.c_str());
        return false;
    }
    if (saveTrace) saveTrace("renamed", path, &bytes);
    // From here the new content is in place, so the result is true whatever the folder sync does.
    SyncFolder(path);
    return true;
}

bool FileTool::WriteFileAtomic(const std::string& path, const std::string& text, std::string& error) {
    return WriteFileAtomic(path, std::vector<uint8_t>(text.begin(), text.end()), error);
}

// The order is encode, look after the old file, then write the new one. The backup is a copy and
// not a rename, so path keeps a good old save until the new one replaces it.
bool FileTool::Serialize(const std::string& path, const LocalData& data, std::string* error) {
    if (saveTrace) saveTrace("begin", path, nullptr);
    std::string err;
    std::vector<uint8_t> bytes = SaveCodec::Encode(data);
    // Keep the save being replaced as the backup, but only if it is a good one: a damaged file must not
    // push out the last good backup. A damaged file is moved aside rather than overwritten.
    std::string backupError;
    if (Exists(path)) {
        std::vector<uint8_t> old;
        LocalData oldRecord;
        std::string why;
        // Good means that the bytes can be read and also decode as a save; the decoded record
        // itself is thrown away.
        bool good = ReadFile(path, old, why) &&
                    SaveCodec::Decode(old.data(), old.size(), LocalData{}, oldRecord, why);
        if (good) {
            // The old backup stays as it was when this fails (no space, say).
            WriteFileAtomic(BackupPath(path), old, backupError);
        } else {
            std::string moved = MoveAside(path, SystemNow());
            mc::Log::Error("save file " + path + " could not be read (" + why + ")" +
                           (moved.empty() ? "; it could not be moved aside" : "; kept as " + moved));
        }
    }
    // A failed save leaves the file as it was; the caller reports it (one line, not one per step).
    bool ok = WriteFileAtomic(path, bytes, err);
    if (!ok && error) *error = err;
    // A stale backup is worth a warning only when the save succeeded; otherwise the caller already
    // has the main error.
    if (ok && !backupError.empty()) mc::Log::Warning("save backup not updated: " + backupError);
    if (saveTrace) saveTrace("end", path, nullptr);
    return ok;
}

bool FileTool::Serialize(const std::string& path, const ExcelData& data, std::string* error) {
    std::string err;
    // Tables are written without looking at the file being replaced.
    if (WriteFileAtomic(path, SaveCodec::Encode(data), err)) return true;
    if (error) *error = err;
    return false;
}

bool FileTool::Deserialize(const std::vector<uint8_t>& buffer, const LocalData& fresh, LocalData& out,
                           std::string* error, std::vector<std::string>* notes) {
    std::string err;
    bool ok = SaveCodec::Decode(buffer.data(), buffer.size(), fresh, out, err, notes);
    // Set on success too, so the return value decides, not whether the caller's text was touched.
    if (error) *error = err;
    return ok;
}

bool FileTool::Deserialize(const std::vector<uint8_t>& buffer, ExcelData& out, std::string* error) {
    std::string err;
    bool ok = SaveCodec::Decode(buffer.data(), buffer.size(), out, err);
    if (error) *error = err;
    return ok;
}

FileTool::LoadResult FileTool::LoadSaveFile(const std::string& path, const LocalData& fresh,
                                            const mc::DateTime& now, LocalData& out, std::string& log) {
    log.clear();
    // Every line goes into log; only warnings and errors also reach the engine log.
    auto note = [&log](mc::LogLevel level, const std::string& line) {
        log += line;
        log += '\n';
        if (level != mc::LogLevel::Info) mc::Log::Write(level, line);
    };
    // Tries one file and, when it cannot be read, moves it aside under a stamped name. The same
    // steps serve the save and the backup, with what naming the file in the messages.
    auto tryFile = [&](const std::string& file, const char* what) -> bool {
        std::string why;
        std::vector<std::string> notes;
        // Decoding goes into a local record, so a failed attempt leaves out unchanged for the next
        // file or the caller.
        LocalData record;
        if (ReadSave(file, fresh, record, why, &notes)) {
            note(mc::LogLevel::Info, std::string("read ") + what + " " + file);
            for (const std::string& n : notes) note(mc::LogLevel::Warning, file + ": " + n);
            out = std::move(record);
            return true;
        }
        std::string moved = MoveAside(file, now);
        note(mc::LogLevel::Error,
             std::string(what) + " " + file + " could not be read (" + why + ")" +
                 (moved.empty() ? "; it could not be moved aside" : "; kept as " + moved));
        return false;
    };

    for (const std::string& name : RemoveStaleTemporaryFiles(path))
        note(mc::LogLevel::Info, "removed the temporary file " + name + " of a save that was cut short");
    // Remembered before the attempt, because a failed one renames the file away. Asking again
    // afterwards would make a damaged save look like a first start.
    bool mainExists = Exists(path);
    if (mainExists && tryFile(path, "save file")) return LoadResult::Loaded;
    std::string backup = BackupPath(path);
    bool backupExists = Exists(backup);
    // Also reached when the save is missing but a backup exists. The backup is only read here, not
    // copied back to path.
    if (backupExists && tryFile(backup, "backup save")) return LoadResult::LoadedFromBackup;
    // Missing needs both files to have been absent from the start; one damaged file is enough for
    // Corrupt.
    if (!mainExists && !backupExists) {
        note(mc::LogLevel::Info, "no save file at " + path);
        return LoadResult::Missing;
    }
    note(mc::LogLevel::Error, "no readable save at " + path + "; starting with a new record");
    return LoadResult::Corrupt;
}

std::vector<std::string> FileTool::RemoveStaleTemporaryFiles(const std::string& path) {
    std::vector<std::string> removed;
    // For "game.save" these are "game.save.tmp" and "game.save.bak.tmp", since the backup is
    // written through a temporary file as well.
    for (const std::string& tmp : {TempPath(path), TempPath(BackupPath(path))}) {
        struct stat st;
        // Only plain files: anything else there is not ours to delete.
        if (::lstat(tmp.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::unlink(tmp.c_str()) == 0)
            removed.push_back(tmp);
    }
    return removed;
}

std::vector<std::string> FileTool::GetAllFileName(const std::string& path, const std::string& endName) {
    return List(path, endName, 0);
}
std::vector<std::string> FileTool::GetAllFileNameNoEnd(const std::string& path, const std::string& endName) {
    return List(path, endName, 1);
}
std::vector<std::string> FileTool::GetAllFilePath(const std::string& path, const std::string& endName) {
    return List(path, endName, 2);
}
