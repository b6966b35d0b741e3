#pragma once
// File names as text: splitting, joining and changing extensions. Both "\"
// and "/" count as separators on input; joins use "/". A drive prefix such as
// "D:" is kept as text. Paths of any length are handled.

#include <cstddef>
#include <string>
#include <vector>

// 1-based position of the last occurrence of sub in text; 0 when absent or
// when sub is empty.
std::size_t LastPos(const std::string& sub, const std::string& text);

struct TPathParts {
    std::string drive;  // "D:" or the lead of a "\\server" name; else empty
    std::string dir;    // up to and including the last separator; else empty
    std::string name;   // before the last "."
    std::string ext;    // after the last ".", without the dot
};

TPathParts SplitPath(const std::string& path);
// drive + dir (with "/" appended unless it ends with a separator) + name,
// then "." (unless ext begins with "." or the text already ends with one) and
// ext when ext is not empty.
std::string MergePath(const std::string& drive, const std::string& dir, const std::string& name,
                      const std::string& ext);
std::string ChangeExt(const std::string& path, const std::string& ext);

bool IsPathSeparator(char ch);  // "\" or "/"
// The path with every "\" turned into "/", for handing to the file system.
std::string NativePath(const std::string& path);
// The directory with a trailing "/" unless it is empty or already ends with a
// separator or ":".
std::string WithTrailingSeparator(const std::string& dir);

// True when both names lead to the same file or folder: their absolute,
// cleaned paths (relative names taken from the working folder, "." and ".."
// resolved, "\" read as "/", a trailing separator dropped) are equal, letter
// case included, as file names are here.
bool SameFileName(const std::string& a, const std::string& b);

// The extension of a name pattern "*.ext" ("bmp" of "*.bmp"); empty for any
// other pattern ("*", "*.b?p").
std::string PatternExtension(const std::string& pattern);

// The name a save dialog's answer writes, and the offered type it is written
// as. `types` holds each offered type's name patterns ("*.bmp", "*.BMP"; "*"
// for any name), `chosen` the type picked in the dialog. A name whose
// extension one of the types lists chooses the first such type (letter case
// aside), so a typed "chart.emf" is written as that type; any other name is
// written as the chosen type, with its first extension appended unless that
// type takes any name.
struct TTypedSaveName {
    std::string name;
    int type = -1;
};
TTypedSaveName SaveNameForType(const std::string& name, const std::vector<std::vector<std::string>>& types,
                               int chosen);
