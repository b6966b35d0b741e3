#pragma once
// What a file was at one moment: its device and inode, size and time of last
// change. A window takes it when it loads a model file and again after each
// of its own saves, so that a save can tell whether another program has
// changed, replaced or removed the file since.

#include <cstdint>
#include <string>

struct TFileStamp {
    bool exists = false;    // the name led to a file when the stamp was taken
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const TFileStamp&) const = default;
};

// The stamp of the file `path` names (the file a symbolic link points to,
// since that is the file read and replaced); one that does not exist when
// there is no such file or it cannot be looked at.
TFileStamp FileStampOf(const std::string& path);

// Whether the file at `path` is no longer the one `stamp` was taken of: it
// was written, or another file took its name. A stamp of no file changes
// nothing, nor does a file that is gone: nothing would be lost by writing
// there.
bool FileChangedSince(const TFileStamp& stamp, const std::string& path);
