/*
 * Gathers the user's environment and passwd values, then derives the folders from them in a
 * separate step that uses nothing but its arguments. Creating the application-data folder comes
 * last, since it needs the derived path. The other two functions convert paths between CP932 and
 * UTF-8 and count what cannot be carried over.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

#include <vector>

#include "platform/cp932.h"

namespace qv {

namespace {

bool IsAbsolute(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

// The folder without trailing slashes ("/" stays "/").
std::string Trimmed(std::string path)
{
    // The size test keeps "/" from becoming empty; "/home/a//" becomes "/home/a".
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// base + tail, where tail begins with '/'.
std::string Join(const std::string& base, const std::string& tail)
{
    // Without this case "/" and "/.config" would join to "//.config".
    if (base == "/")
        return tail;
    return base + tail;
}

std::string FromEnv(const char* name)
{
    const char* value = std::getenv(name);
    // A std::string must not be built from the null that getenv gives for an unset variable. Unset
    // and empty therefore look alike to the callers.
    return value ? std::string(value) : std::string();
}

}  // namespace

UserEnvironment ReadUserEnvironment()
{
    UserEnvironment env;
    env.xdgDataHome = FromEnv("XDG_DATA_HOME");
    env.xdgConfigHome = FromEnv("XDG_CONFIG_HOME");
    env.home = FromEnv("HOME");

    long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? static_cast<std::size_t>(hint) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    // ERANGE means the entry did not fit. Starting from 16384 bytes, the buffer can double six
    // times, to 1048576, before the loop gives up with found still null.
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    // pw_dir points into the buffer, so the text is copied out before the buffer goes.
    if (found && found->pw_dir)
        env.passwdHome = found->pw_dir;
    return env;
}

bool DeriveUserFolders(const UserEnvironment& env, UserFolders& folders)
{
    folders = UserFolders{};
    std::string home;
    if (IsAbsolute(env.home))
        home = Trimmed(env.home);
    else if (IsAbsolute(env.passwdHome))
        home = Trimmed(env.passwdHome);

    std::string dataHome;
    if (IsAbsolute(env.xdgDataHome))
        dataHome = Trimmed(env.xdgDataHome);
    else if (!home.empty())
        dataHome = Join(home, "/.local/share");
    // Reached only when home is unknown as well, so an absolute $XDG_CONFIG_HOME alone is not
    // enough to succeed.
    if (dataHome.empty())
        return false;

    std::string configHome;
    // dataHome is certain to be set by now and can stand in for home: with only $XDG_DATA_HOME=/d,
    // configHome is /d and the parts folder lies directly below /d.
    if (IsAbsolute(env.xdgConfigHome))
        configHome = Trimmed(env.xdgConfigHome);
    else
        configHome = home.empty() ? dataHome : Join(home, "/.config");

    folders.home = home;
    folders.dataHome = dataHome;
    folders.configHome = configHome;
    folders.appData = Join(dataHome, kAppDataSubfolder);
    folders.parts = Join(home.empty() ? dataHome : home, kPartsSubfolder);
    return true;
}

bool EnsureAppDataFolder(const UserFolders& folders, FileError* cause)
{
    // A failed DeriveUserFolders leaves appData empty; that is reported as a bad path without
    // trying to create anything.
    if (folders.appData.empty()) {
        if (cause)
            *cause = FileError::badPath;
        return false;
    }
    return CreateFolders(folders.appData, cause);
}

std::string FileSystemPathFromCp932(std::string_view cp932Path, int* errors)
{
    // Decoding first turns every trail byte into part of its character; only
    // a backslash that is a character of its own is left as 0x5C.
    std::string path = Cp932ToUtf8(cp932Path, errors);
    for (char& c : path) {
        if (c == '\\')
            c = '/';
    }
    return path;
}

std::string Cp932FromFileSystemPath(std::string_view path, int* errors)
{
    if (errors)
        *errors = 0;
    // Bad UTF-8 becomes U+FFFD here, which CP932 lacks, so it is counted below.
    std::u16string text = Utf8ToUtf16(path);
    std::string out;
    out.reserve(path.size());
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = 1;
        // A high surrogate takes the next unit with it, so a character above U+FFFF is looked up
        // whole and, if it fails, gives one '?' and one error instead of two.
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size())
            n = 2;
        std::u16string_view one(text.data() + i, n);
        i += n;
        if (one[0] < 0x80) {
            out += static_cast<char>(one[0]);
            continue;
        }
        // Kept only when the character comes back unchanged: a best-fit
        // stand-in would name another file.
        int bad = 0;
        std::string encoded = Utf16ToCp932(one, &bad);
        if (bad == 0 && Cp932ToUtf16(encoded) == one) {
            out += encoded;
        } else {
            out += kEncodeReplacement;
            if (errors)
                ++*errors;
        }
    }
    return out;
}

}  // namespace qv
