/*
 * Path text is handled here without touching the disk, except for the working-folder lookup in
 * name comparison. SplitPath breaks a path into drive, folder, name and extension, MergePath joins
 * such parts with "/", and ChangeExt runs one through the other. SameFileName compares absolute,
 * normalised forms built by CleanPath. SaveNameForType uses PatternExtension to match a typed
 * name's extension against each offered type's patterns before falling back to the chosen type.
 */
#include "core/file_names.h"

#include "core/str_utilx.h"

#include <algorithm>

#include <filesystem>
#include <system_error>

std::size_t LastPos(const std::string& sub, const std::string& text)
{
    if (sub.empty() || sub.size() > text.size())
        return 0;
    // The position is made 1-based: "b" in "abcb" is found at index 3, so 4 is returned, leaving 0
    // free to mean absent.
    const std::size_t at = text.rfind(sub);
    return at == std::string::npos ? 0 : at + 1;
}

bool IsPathSeparator(char ch) { return ch == '\\' || ch == '/'; }

TPathParts SplitPath(const std::string& path)
{
    TPathParts parts;
    std::string rest = path;
    // A drive is "X:" at the front; a colon elsewhere is part of a Linux name.
    const bool letter = !rest.empty() && ((rest[0] >= 'A' && rest[0] <= 'Z') || (rest[0] >= 'a' && rest[0] <= 'z'));
    // "C:\x\a.txt" gives drive "C:", dir "\x\", name "a" and ext "txt".
    if (rest.size() >= 2 && letter && rest[1] == ':') {
        parts.drive = rest.substr(0, 2);
        rest.erase(0, 2);
    } else if (const std::size_t pair = rest.find("\\\\"); pair != std::string::npos) {
        // A network name written with backslashes: the text before the second
        // backslash of the pair is the drive.
        parts.drive = rest.substr(0, pair + 1);
        // For "\\srv\share\f" the pair is at 0, so drive is "\" and the rest "\srv\share\f" then
        // splits into dir "\srv\share\" and name "f".
        rest.erase(0, pair + 1);
    }
    const std::size_t sep = rest.find_last_of("\\/");
    if (sep != std::string::npos) {
        parts.dir = rest.substr(0, sep + 1);
        rest.erase(0, sep + 1);
    }
    // The dot is searched only after the folder is removed, so "archive.tar.gz" gives name
    // "archive.tar" and ext "gz", and ".profile" gives an empty name.
    const std::size_t dot = rest.rfind('.');
    if (dot != std::string::npos) {
        parts.name = rest.substr(0, dot);
        parts.ext = rest.substr(dot + 1);
    } else {
        parts.name = rest;
    }
    return parts;
}

std::string MergePath(const std::string& drive, const std::string& dir, const std::string& name,
                      const std::string& ext)
{
    std::string path = drive;
    if (!dir.empty()) {
        path += dir;
        if (!IsPathSeparator(dir.back()))
            path += '/';
    }
    path += name;
    if (!ext.empty()) {
        // This keeps a single dot, so name "a." with ext "txt" becomes "a.txt", not "a..txt".
        if (ext[0] != '.' && (path.empty() || path.back() != '.'))
            path += '.';
        path += ext;
    }
    return path;
}

std::string ChangeExt(const std::string& path, const std::string& ext)
{
    const TPathParts p = SplitPath(path);
    return MergePath(p.drive, p.dir, p.name, ext);
}

std::string NativePath(const std::string& path)
{
    std::string s = path;
    for (char& c : s)
        if (c == '\\')
            c = '/';
    return s;
}

std::string WithTrailingSeparator(const std::string& dir)
{
    if (dir.empty() || IsPathSeparator(dir.back()) || dir.back() == ':')
        return dir;
    return dir + '/';
}

namespace {

// The name as an absolute, normalised path without a trailing separator.
std::string CleanPath(const std::string& name)
{
    std::filesystem::path path(NativePath(name));
    if (path.is_relative()) {
        std::error_code ec;
        const std::filesystem::path folder = std::filesystem::current_path(ec);
        // If the working folder cannot be read, the path stays relative and only its normalised
        // text is compared.
        if (!ec)
            path = folder / path;
    }
    std::string clean = path.lexically_normal().string();
    // A path that is just "/" is kept, since dropping its separator would leave it empty.
    if (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

}  // namespace

// Identical text returns at once, without asking for the working folder.
bool SameFileName(const std::string& a, const std::string& b) { return a == b || CleanPath(a) == CleanPath(b); }

std::string PatternExtension(const std::string& pattern)
{
    if (pattern.size() < 3 || pattern.compare(0, 2, "*.") != 0)
        return {};
    const std::string ext = pattern.substr(2);
    // A wildcard in the extension part means there is no fixed extension to offer.
    return ext.find_first_of("*?[") == std::string::npos ? ext : std::string();
}

TTypedSaveName SaveNameForType(const std::string& name, const std::vector<std::vector<std::string>>& types,
                               int chosen)
{
    // Only a dot after the last separator counts, so "run.v2/chart" has no extension.
    std::size_t fileStart = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (IsPathSeparator(name[i]))
            fileStart = i + 1;
    const std::size_t dot = name.rfind('.');
    const std::string ext = dot == std::string::npos || dot < fileStart ? std::string() : name.substr(dot + 1);
    // Letter case aside (ASCII letters only, whatever the locale).
    const auto sameLetter = [](char a, char b) { return UpCaseChar(a) == UpCaseChar(b); };
    if (!ext.empty())
        for (std::size_t t = 0; t < types.size(); ++t)
            for (const std::string& pattern : types[t]) {
                const std::string patternExt = PatternExtension(pattern);
                // Both ranges are given, so the lengths must match, and an empty pattern extension
                // never matches the non-empty ext.
                if (std::equal(patternExt.begin(), patternExt.end(), ext.begin(), ext.end(), sameLetter))
                    return {name, static_cast<int>(t)};
            }
    // An out-of-range choice leaves the name as typed with type -1.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= types.size())
        return {name, -1};
    const std::vector<std::string>& patterns = types[static_cast<std::size_t>(chosen)];
    for (const std::string& pattern : patterns)
        if (pattern == "*")
            return {name, chosen};
    // For the patterns {"*.bmp", "*.BMP"}, "chart" becomes "chart.bmp". If the first pattern has
    // no fixed extension, the name is kept as typed.
    const std::string append = patterns.empty() ? std::string() : PatternExtension(patterns.front());
    return {append.empty() ? name : name + "." + append, chosen};
}
