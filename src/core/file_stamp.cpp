/*
 * Reads a file's device, inode, size and modification time through stat, which follows symbolic
 * links; an empty name or a failed stat gives a stamp of no file.
 */
#include "core/file_stamp.h"

#include "core/file_names.h"

#include <sys/stat.h>

TFileStamp FileStampOf(const std::string& path)
{
    struct stat info {};
    if (path.empty() || ::stat(NativePath(path).c_str(), &info) != 0)
        return {};
    TFileStamp stamp;
    stamp.exists = true;
    stamp.device = static_cast<std::uint64_t>(info.st_dev);
    stamp.inode = static_cast<std::uint64_t>(info.st_ino);
    stamp.size = static_cast<std::int64_t>(info.st_size);
    stamp.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    stamp.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

bool FileChangedSince(const TFileStamp& stamp, const std::string& path)
{
    if (!stamp.exists)
        return false;
    const TFileStamp now = FileStampOf(path);
    // A removed file is no change, but any field that differs, the inode included, is one.
    return now.exists && now != stamp;
}
