#pragma once
// FileTool: the game's file helpers. Saving writes the save file atomically (a temporary file in the
// same folder, flushed to disk, renamed over the old one) and keeps the save it replaces as a backup;
// loading follows one policy for damaged files: a save that exists but cannot be read is moved aside
// (kept, never overwritten), then the backup is tried. The folder listings serve the authoring tools.
// Used by the game root (save record), the table loader and mctool.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "frame/ExcelData.h"
#include "frame/LocalData.h"

class FileTool {
public:
    enum class LoadResult {
        Loaded,            // the save file was read
        LoadedFromBackup,  // the save file was missing or damaged; the backup was read
        Missing,           // neither the save file nor a backup exists: a first start
        Corrupt,           // files exist but none can be read; they were moved aside
    };

    // Files larger than this are not read (a save or table file is a few kilobytes).
    static constexpr size_t kMaxFileSize = size_t{16} << 20;

    // Writes the save record to path. The save that path held before, if it reads back as a save,
    // becomes BackupPath(path); one that does not is moved aside. On failure path is unchanged and
    // error (optional) says why.
    static bool Serialize(const std::string& path, const LocalData& data, std::string* error = nullptr);
    // Writes the table record to path atomically (no backup).
    static bool Serialize(const std::string& path, const ExcelData& data, std::string* error = nullptr);

    // Decodes a save file's bytes; members that are missing or mistyped keep fresh's values (see
    // SaveCodec::Decode). False when the bytes are not a save record.
    static bool Deserialize(const std::vector<uint8_t>& buffer, const LocalData& fresh, LocalData& out,
                            std::string* error = nullptr, std::vector<std::string>* notes = nullptr);
    static bool Deserialize(const std::vector<uint8_t>& buffer, ExcelData& out, std::string* error = nullptr);

    // The start-up load of the save record at path. On Loaded and LoadedFromBackup out holds the record
    // (members that did not decode keep fresh's values); on Missing and Corrupt out is unchanged and the
    // caller makes a new record. A file that exists but cannot be read is renamed to
    // "<file>.corrupt-YYYYMMDD-HHMMSS" (now gives the time). Never throws or crashes on file contents.
    // log receives one line per event; problems are also written to the engine log.
    static LoadResult LoadSaveFile(const std::string& path, const LocalData& fresh, const mc::DateTime& now,
                                   LocalData& out, std::string& log);

    static std::string BackupPath(const std::string& path) { return path + ".bak"; }
    // The temporary file WriteFileAtomic writes before renaming it over path.
    static std::string TempPath(const std::string& path) { return path + ".tmp"; }
    // Removes temporary files a save that was cut short left beside the save at path and its backup
    // (LoadSaveFile does this first). Returns the names it removed.
    static std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& path);

    // Test aid: when set, told of each step of a save of the record: "begin" (path of the save),
    // "commit" (a file whose new bytes are flushed and about to be renamed into place), "renamed"
    // (that file now holds them) and "end". Nothing in the game sets it.
    using SaveTrace = void (*)(const char* step, const std::string& path, const std::vector<uint8_t>* bytes);
    static inline SaveTrace saveTrace = nullptr;

    // Whole-file read; false when missing, unreadable or larger than maxSize.
    static bool ReadFile(const std::string& path, std::vector<uint8_t>& out, std::string& error,
                         size_t maxSize = kMaxFileSize);
    static bool ReadFile(const std::string& path, std::string& out, std::string& error,
                         size_t maxSize = kMaxFileSize);
    // Writes bytes as the whole new content of path through a flushed temporary file and a rename,
    // so that path holds either its old or its new content whatever happens.
    static bool WriteFileAtomic(const std::string& path, const std::vector<uint8_t>& bytes,
                                std::string& error);
    // The same for a text (the authoring tools' outputs).
    static bool WriteFileAtomic(const std::string& path, const std::string& text, std::string& error);

    // Entries of the folder path whose names end in endName, sorted by name: as bare names, as names
    // with "." + endName taken off the end, or as full paths. Empty for an empty or missing path.
    static std::vector<std::string> GetAllFileName(const std::string& path, const std::string& endName);
    static std::vector<std::string> GetAllFileNameNoEnd(const std::string& path, const std::string& endName);
    static std::vector<std::string> GetAllFilePath(const std::string& path, const std::string& endName);
};
