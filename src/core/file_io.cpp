#include "core/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines)
{
    lines.clear();
    // Opened without waiting, so that a FIFO or a device given as a file is
    // refused at once instead of blocking until someone writes to it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    std::string content;
    char buffer[65536];
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ok = false;
        if (n <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok)
        return false;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        size_t next = end == std::string::npos ? content.size() : end + 1;
        if (end == std::string::npos)
            end = content.size();
        size_t stop = end;
        if (stop > start && content[stop - 1] == '\r')
            --stop;
        lines.emplace_back(content, start, stop - start);
        start = next;
    }
    return true;
}

bool IsNotAFile(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

std::string OpenFailureMessage(const std::string& name, const std::string& path)
{
    return IsNotAFile(path) ? "Cannot open " + name + ": " + kNotAFileReason : "Cannot open " + name;
}

int OpenForAppend(const std::string& path, unsigned mode)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0)
        return -1;
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    // Once it is known to be a file, writes wait as usual.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

std::string JoinCrlf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

namespace {

// The folder part of a path as the system takes it: "." for a bare name.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process's umask. Reading it means setting it; it is put back at once.
mode_t CurrentUmask()
{
    const mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

bool MayWrite(const std::string& path, int mode)
{
    return ::faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

}  // namespace

std::string SaveTarget(const std::string& path)
{
    // The same bound on a chain of links as the system's own look-up, so a
    // loop of links ends.
    constexpr int kMostLinks = 40;
    std::string target = path;
    for (int depth = 0; depth < kMostLinks; ++depth) {
        struct stat st{};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            break;
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
        const ssize_t n = ::readlink(target.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || static_cast<std::size_t>(n) >= buffer.size())
            break;
        const std::string link(buffer.data(), static_cast<std::size_t>(n));
        // A relative link is relative to the folder the link is in.
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
    return target;
}

TSaveBlock FindSaveBlock(const std::string& path)
{
    const std::string target = SaveTarget(path);
    struct stat st{};
    if (::stat(target.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return TSaveBlock::NotAFile;
        // A file that no one may write is kept as it is, as editors do, even
        // by root, whom the system itself would let write it.
        if ((st.st_mode & 0222) == 0 || !MayWrite(target, W_OK))
            return TSaveBlock::ReadOnlyFile;
    } else if (errno != ENOENT) {
        return TSaveBlock::CannotOpen;
    }
    const std::string folder = FolderOf(target);
    if (::stat(folder.c_str(), &st) != 0)
        return errno == ENOENT ? TSaveBlock::NoFolder : TSaveBlock::CannotOpen;
    if (!S_ISDIR(st.st_mode))
        return TSaveBlock::CannotOpen;
    // The new file is made in the folder and renamed there.
    if (!MayWrite(folder, W_OK | X_OK))
        return TSaveBlock::FolderNotWritable;
    return TSaveBlock::None;
}

std::string SaveBlockReason(TSaveBlock block, const std::string& path)
{
    switch (block) {
    case TSaveBlock::None:
    case TSaveBlock::CannotOpen: return {};
    case TSaveBlock::ReadOnlyFile: return "the file is read-only";
    case TSaveBlock::NotAFile: return kNotAFileReason;
    case TSaveBlock::FolderNotWritable:
    case TSaveBlock::NoFolder:
        return "the folder " + AbsoluteFolderText(FolderOf(SaveTarget(path))) +
               (block == TSaveBlock::NoFolder ? " does not exist" : " cannot be written");
    }
    return {};
}

std::string AbsoluteFolderText(const std::string& folder)
{
    const std::filesystem::path given(folder.empty() ? std::string(".") : folder);
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(given, ec);
    std::string text = (ec ? given : absolute).lexically_normal().string();
    if (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string SaveFailureMessage(const std::string& path)
{
    const std::string note = KeptNewContentNote(path);
    if (!note.empty())
        return "Cannot save to " + path + "." + note;
    const std::string reason = SaveBlockReason(FindSaveBlock(path), path);
    return reason.empty() ? "Cannot save to " + path + "." : "Cannot save to " + path + ": " + reason + ".";
}

namespace {

// The file a failed rewrite of a hard-linked file left with its complete new
// content (absolute), and the file it was meant for, by device and inode,
// since any of its names may ask.
struct TKeptContent {
    dev_t device = 0;
    ino_t inode = 0;
    std::string copy;
};
TKeptContent g_kept;
// Whether the latest failed save found no room for its new content and left
// the file as it was.
bool g_noRoom = false;

std::string AbsoluteName(const std::string& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute.lexically_normal().string();
}

enum class TSaveFault { None, Before, InPlace, NoRoom };

TSaveFault SaveFault()
{
    const char* value = std::getenv(kSaveFaultVariable);
    if (!value)
        return TSaveFault::None;
    const std::string text(value);
    if (text == "before")
        return TSaveFault::Before;
    if (text == "in-place")
        return TSaveFault::InPlace;
    return text == "no-room" ? TSaveFault::NoRoom : TSaveFault::None;
}

// Writes `size` bytes in full; false on any error.
bool WriteAll(int fd, const char* bytes, std::size_t size)
{
    std::size_t done = 0;
    while (done < size) {
        const ssize_t w = ::write(fd, bytes + done, size - done);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(w);
    }
    return true;
}

enum class TRewrite { Done, Untouched, NoRoom, Failed };

// Whether an error means the disk (or the user's quota) is full.
bool IsNoRoom(int error) { return error == ENOSPC || error == EDQUOT; }

// Makes sure the file open on `fd` can take `size` bytes before any byte of
// it is written over: the blocks are reserved, past its end too without
// changing its length. Where the file system cannot reserve, its free space
// must hold what the file grows by. False with errno ENOSPC when it does not
// fit; any other failure is reported by the writes that follow.
bool ReserveRoom(int fd, std::size_t size, TSaveFault fault)
{
    if (fault == TSaveFault::NoRoom) {
        errno = ENOSPC;
        return false;
    }
    if (size == 0)
        return true;
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0)
        return true;
    const int error = errno;
    if (IsNoRoom(error)) {
        // Blocks reserved before the refusal are let go again.
        struct stat st{};
        const bool letGo = ::fstat(fd, &st) == 0 && ::ftruncate(fd, st.st_size) == 0;
        (void)letGo;
        errno = ENOSPC;
        return false;
    }
    if (error != EOPNOTSUPP && error != ENOSYS)
        return true;
    struct stat st{};
    struct statvfs fsInfo{};
    if (::fstat(fd, &st) != 0 || ::fstatvfs(fd, &fsInfo) != 0)
        return true;
    const auto grows = static_cast<long long>(size) - static_cast<long long>(st.st_size);
    const auto unit = static_cast<long long>(fsInfo.f_frsize ? fsInfo.f_frsize : fsInfo.f_bsize);
    // Whole blocks, and one more for where the old end shares a block.
    if (grows > 0 && static_cast<long long>(fsInfo.f_bavail) * unit < grows + unit) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

// Writes the new content into a hard-linked file itself, so every name of it
// sees the new content: from the start, then cut to its length. Nothing is
// written over until the room for the whole new content is reserved: a file
// that cannot be opened, or where the new content would not fit, is
// untouched. A failure after that may leave it part written.
TRewrite RewriteInPlace(const std::string& target, const std::string& bytes, TSaveFault fault)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return TRewrite::Untouched;
    if (!ReserveRoom(fd, bytes.size(), fault)) {
        ::close(fd);
        return TRewrite::NoRoom;
    }
    bool ok = true;
    if (fault == TSaveFault::InPlace) {
        // Half of the file written, then the failure.
        WriteAll(fd, bytes.data(), bytes.size() / 2);
        ok = false;
    }
    ok = ok && WriteAll(fd, bytes.data(), bytes.size());
    ok = ok && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0;
    ok = ok && ::fsync(fd) == 0;
    if (::close(fd) != 0)
        ok = false;
    return ok ? TRewrite::Done : TRewrite::Failed;
}

}  // namespace

bool WriteFileSafely(const std::string& path, const std::string& bytes)
{
    g_kept = TKeptContent{};
    g_noRoom = false;
    if (FindSaveBlock(path) != TSaveBlock::None)
        return false;
    const TSaveFault fault = SaveFault();
    // A link stays a link: the file it points to is the one replaced, by a
    // new file made beside it.
    const std::string target = SaveTarget(path);
    std::string pattern = FolderOf(target) + "/." + NameOf(target) + ".XXXXXX";
    std::vector<char> temp(pattern.begin(), pattern.end());
    temp.push_back('\0');
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return false;
    // The new file is what the old one was: its owner where the system lets
    // us keep it, and its mode; a new file gets 0666 less the umask, as the
    // user asked of every new file (mkstemp made it 0600).
    struct stat old{};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    if (existed && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
        // Not the owner's to give away: the file becomes ours, as any
        // editor's new file would.
    }
    ::fchmod(fd, existed ? (old.st_mode & 07777) : (0666 & ~CurrentUmask()));
    bool ok = WriteAll(fd, bytes.data(), bytes.size());
    if (ok && ::fsync(fd) != 0)
        ok = false;
    // The file itself is not touched yet: a full disk leaves it as it was.
    g_noRoom = !ok && IsNoRoom(errno);
    if (::close(fd) != 0) {
        g_noRoom = g_noRoom || IsNoRoom(errno);
        ok = false;
    }
    if (fault == TSaveFault::Before)
        ok = false;
    if (!ok) {
        ::unlink(temp.data());
        return false;
    }
    // A file the user made one file under several names stays one file: a
    // rename would leave the other names with the old content.
    if (existed && old.st_nlink > 1) {
        const TRewrite rewrite = RewriteInPlace(target, bytes, fault);
        if (rewrite == TRewrite::NoRoom)
            g_noRoom = true;
        if (rewrite == TRewrite::Failed) {
            // The file may be part written: the complete new content stays
            // beside it, for the message to name.
            g_kept = TKeptContent{old.st_dev, old.st_ino, AbsoluteName(temp.data())};
            return false;
        }
        ::unlink(temp.data());
        return rewrite == TRewrite::Done;
    }
    if (std::rename(temp.data(), target.c_str()) != 0) {
        ::unlink(temp.data());
        return false;
    }
    return true;
}

bool LastSaveHadNoRoom() { return g_noRoom; }

std::string KeptNewContent(const std::string& path)
{
    struct stat st{};
    if (g_kept.copy.empty() || ::stat(path.c_str(), &st) != 0 || st.st_dev != g_kept.device ||
        st.st_ino != g_kept.inode)
        return {};
    return g_kept.copy;
}

std::string KeptNewContentNote(const std::string& path)
{
    const std::string kept = KeptNewContent(path);
    return kept.empty() ? std::string()
                        : " The file may be incomplete; its complete new content is kept in " + kept + ".";
}

std::string FindFileNoCase(const std::string& folder, const std::string& name)
{
    std::string dir = folder.empty() ? std::string(".") : folder;
    std::string prefix = folder.empty() ? std::string() : folder;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    struct stat st{};
    if (::stat((prefix + name).c_str(), &st) == 0 && S_ISREG(st.st_mode))
        return prefix + name;
    DIR* d = ::opendir(dir.c_str());
    if (!d)
        return {};
    std::string found;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) == 0) {
            std::string candidate = prefix + e->d_name;
            if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
                found = candidate;
                break;
            }
        }
    }
    ::closedir(d);
    return found;
}

bool IsSameFile(const std::string& path, const std::string& other)
{
    namespace fs = std::filesystem;
    const fs::path otherPath(other);
    std::string found = FindFileNoCase(otherPath.parent_path().string(), otherPath.filename().string());
    if (found.empty())
        found = other;
    std::error_code ec;
    return fs::equivalent(path, found, ec);
}
