// The program's settings store: named string and number values in sections,
// and the recent-files list. It is kept as an INI file in the user's
// configuration folder, at
//   <config folder>/アプリケーション ウィザードで生成されたローカル アプリケーション/Quorvel2.ini
// Texts are UTF-8. Section and entry names are compared without regard to
// case, as registry names are, and must not contain '/' or '\\'.
#pragma once

#include <memory>
#include <string>

#include "platform/recent_files.h"

namespace qv {

// The folder (below the configuration folder) and the file name of the store.
inline constexpr const char kProfileKey[] = "アプリケーション ウィザードで生成されたローカル アプリケーション";
inline constexpr const char kProfileName[] = "Quorvel2";
// Where the recent files are kept: entries File1, File2, ...
inline constexpr const char kRecentFileSection[] = "Recent File List";
inline constexpr const char kRecentFileEntry[] = "File";
inline constexpr std::size_t kRecentFileCount = 4;

class Profile {
public:
    // Opens the store below `configFolder` (normally UserFolders::configHome).
    // Nothing is created until the first value is written.
    explicit Profile(const std::string& configFolder);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    const std::string& FilePath() const { return path_; }

    std::string GetString(const std::string& section, const std::string& entry,
                          const std::string& fallback = std::string()) const;
    // A value that is missing or is not a whole number gives `fallback`.
    int GetInt(const std::string& section, const std::string& entry, int fallback) const;

    // Each write goes to the file at once; false when it could not be written
    // (or a name is not allowed).
    bool WriteString(const std::string& section, const std::string& entry, const std::string& value);
    bool WriteInt(const std::string& section, const std::string& entry, int value);
    bool RemoveEntry(const std::string& section, const std::string& entry);

    // The recent files as stored (missing files included).
    RecentFileList LoadRecentFiles(std::size_t capacity = kRecentFileCount) const;
    // Stores the list in place of the previous one.
    bool SaveRecentFiles(const RecentFileList& list);

private:
    struct Store;
    std::string path_;
    std::unique_ptr<Store> store_;
};

}  // namespace qv
