// The per-user folders of the program and the conversion of paths between the
// model's CP932 and the file system's UTF-8.
//
// The application-data folder is $XDG_DATA_HOME (by default
// $HOME/.local/share) followed by "/TEMBRO/Quorvel2"; the settings and the
// room-type files live there. The parts folder defaults to the user's home
// folder followed by "/部品データ". The settings store lives in
// $XDG_CONFIG_HOME (by default $HOME/.config).
//
// Every path in this header is the file system's own bytes (UTF-8) unless its
// name says CP932.
#pragma once

#include <string>
#include <string_view>

#include "platform/file.h"

namespace qv {

// Shown (UTF-8) when no home folder can be found at start-up; the program then
// ends with kNoHomeExitCode.
inline constexpr const char kNoHomeFolderMessage[] = "インストーラーより正しくインストールしてください！";
inline constexpr int kNoHomeExitCode = 1;

// The vendor and program folders below the data folder.
inline constexpr const char kAppDataSubfolder[] = "/TEMBRO/Quorvel2";
// The parts folder's name below the home folder (UTF-8, as on disk).
inline constexpr const char kPartsSubfolder[] = "/部品データ";

// The values the folders are derived from. An empty field stands for an
// unset variable (or, for passwdHome, for a user without a passwd entry).
struct UserEnvironment {
    std::string xdgDataHome;
    std::string xdgConfigHome;
    std::string home;        // $HOME
    std::string passwdHome;  // the home folder of the user's passwd entry
};

// Reads the environment and the passwd entry of the current user.
UserEnvironment ReadUserEnvironment();

struct UserFolders {
    std::string home;       // the home folder used ($HOME, else the passwd entry)
    std::string dataHome;   // $XDG_DATA_HOME or home + "/.local/share"
    std::string configHome; // $XDG_CONFIG_HOME or home + "/.config"
    std::string appData;    // dataHome + "/TEMBRO/Quorvel2"
    std::string parts;      // home + "/部品データ"
};

// Derives the folders. Relative values are ignored, as the desktop's
// base-directory rules require. When the home folder is unknown but
// $XDG_DATA_HOME is set, the parts folder (and, without $XDG_CONFIG_HOME,
// the settings store) go below the data folder instead. Returns false (and
// leaves `folders` empty) when no folder can be found at all; the caller then
// shows kNoHomeFolderMessage and exits with kNoHomeExitCode.
bool DeriveUserFolders(const UserEnvironment& env, UserFolders& folders);

// Creates the application-data folder and its missing parents. There is no
// installer to create it, so start-up does this; false when it cannot be
// created (the settings files are then not written).
bool EnsureAppDataFolder(const UserFolders& folders, FileError* cause = nullptr);

// A path held by the model (CP932, '\\' or '/' as separators) as a file
// system path: decoded as a whole, so a 0x5C trail byte stays part of its
// character, and each separating '\\' becomes '/'. `errors` counts bytes
// that were not CP932 (the path then does not name the intended file).
std::string FileSystemPathFromCp932(std::string_view cp932Path, int* errors = nullptr);

// A file system path for the model: its characters in CP932. `errors` counts
// characters that CP932 cannot hold exactly (also those it would only
// approximate, such as U+00A5 as a backslash) and bytes that were not UTF-8;
// each becomes '?'. Such a path does not lead back to the same file and
// should be refused by the caller.
std::string Cp932FromFileSystemPath(std::string_view path, int* errors = nullptr);

}  // namespace qv
