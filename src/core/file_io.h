#pragma once
// Byte-exact text files: model, side, log and map files are 8-bit text.
// Readers accept CRLF and LF line ends; writers use CRLF so files stay
// exchangeable with files made on Windows.

#include <string>
#include <vector>

// Reads every line of a file, without its line end (CR LF, LF or a lone CR at
// the end of a line). Returns false when the file cannot be opened or read,
// and at once when the name is no regular file (a folder, a FIFO, a device,
// a socket): nothing waits on it.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

// Whether `path` names something that exists but is no regular file (a
// folder, a FIFO, a device, a socket; a link to one).
bool IsNotAFile(const std::string& path);

// What a reader says when a file cannot be read: "Cannot open " + name, or
// where the name is no regular file, "Cannot open " + name + ": it is not a
// file".
std::string OpenFailureMessage(const std::string& name, const std::string& path);

// Opens a file for appending, creating it with `mode` (less the umask) when
// missing, without waiting on what is no file: a FIFO, a device or a socket
// is refused at once (-1, errno EINVAL; a folder fails to open). Returns the
// descriptor.
int OpenForAppend(const std::string& path, unsigned mode);

// Joins lines with CR LF, one after every line.
std::string JoinCrlf(const std::vector<std::string>& lines);

// What stops a file from being created or replaced, found before anything
// is written.
enum class TSaveBlock {
    None,
    CannotOpen,        // the name cannot be looked up
    NotAFile,          // the name is a folder, a FIFO, a device or a socket
    NoFolder,          // the file's folder does not exist
    ReadOnlyFile,      // the file may not be written: no write bit for anyone
                       // (whoever runs the program, root included), or none
                       // for this user
    FolderNotWritable  // the new file cannot be made in the file's folder
};

// The file that saving to `path` replaces: `path` itself, or for a symbolic
// link the file it points to (through a chain of links), so that the link
// stays a link.
std::string SaveTarget(const std::string& path);

// Whether the file at `path` (its target, for a link) can be created or
// replaced, and if not, why.
TSaveBlock FindSaveBlock(const std::string& path);

// Why a name that is a folder, a FIFO, a device or a socket is refused, as
// the end of a message ("Cannot open NAME: it is not a file").
inline constexpr const char* kNotAFileReason = "it is not a file";

// A folder as messages name it: an absolute path without a closing "/" (an
// empty one is the working folder); as given where it cannot be made
// absolute.
std::string AbsoluteFolderText(const std::string& folder);

// Why a save to `path` is refused, as the end of "Cannot save to NAME: ":
// "the file is read-only", "the folder /data/runs cannot be written", "the
// folder /data/runs does not exist" (the target's folder as an absolute
// path), "it is not a file". Empty for None and CannotOpen.
std::string SaveBlockReason(TSaveBlock block, const std::string& path);

// The message for a failed save of a file at `path` that is no model file
// (a chart-settings file, an exported text or picture): "Cannot save to " +
// path + ": " + the reason + "." when a block explains it, else "Cannot save
// to " + path + "." followed by KeptNewContentNote when that save left the
// new content beside the file.
std::string SaveFailureMessage(const std::string& path);

// Replaces a file safely: the bytes go to a temporary file in the folder of
// the file replaced (the target of a link), which is then renamed over it.
// The new file keeps the old one's mode; a new file gets 0666 less the
// umask, as any program's new file. A blocked save (FindSaveBlock)
// writes nothing. On any failure before the file itself is changed the old
// file is left as it was, the temporary file is removed and false is
// returned.
//
// A file with several hard links keeps them all: once the temporary file
// holds the complete new content and the room for all of it is reserved in
// the file itself, the same bytes are written into the file, and the
// temporary file is removed. Where that room cannot be had, the file is
// untouched, the temporary file removed and false returned
// (LastSaveHadNoRoom). When writing the file itself fails part way, the
// temporary file is kept with the complete new content (KeptNewContent
// names it) and false is returned.
bool WriteFileSafely(const std::string& path, const std::string& bytes);

// Whether the latest WriteFileSafely failed because the disk had no room for
// the new content; the file it was to replace is then as it was.
bool LastSaveHadNoRoom();

// The file holding the complete new content that the latest failed
// WriteFileSafely left beside the file at `path` (any of its names: a
// hard-linked file whose own rewrite failed), as an absolute path; empty
// when the latest save left none for that file.
std::string KeptNewContent(const std::string& path);

// What a failure message adds for such a save, after its own sentence:
// " The file may be incomplete; its complete new content is kept in " + the
// kept file + "."; empty when the save left no such file.
std::string KeptNewContentNote(const std::string& path);

// For tests of the programs themselves: the environment variable
// kSaveFaultVariable set to "before" makes every WriteFileSafely fail once
// the temporary file is complete, before the file itself is touched; set to
// "in-place" it makes writing into a hard-linked file itself fail after half
// of the bytes; set to "no-room" it makes reserving the room in a
// hard-linked file fail as on a full disk. Unset (always, in use) it does nothing.
inline constexpr const char* kSaveFaultVariable = "PV_TEST_SAVE_FAULT";

// Looks for a file of a fixed name in a folder: the exact name first, then a
// case-insensitive match. Returns the full path found, or empty. An empty
// folder means the current directory.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

// Whether `other`, or the file that a look-up ignoring case finds for it in
// its folder, is the file at `path` (so writing one would replace the other).
bool IsSameFile(const std::string& path, const std::string& other);
