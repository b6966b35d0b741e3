/*
 * Parses lines of INI text into named sections of key/value entries kept in file order, and builds
 * such text back. FromLines walks the lines once and files each entry under the latest section
 * header. Find and Value match names without regard to ASCII case and return the first match, so a
 * repeated section or key reads as its first occurrence. TIniWriter appends to one string with
 * CRLF line ends; Section is called before the Values that belong to it.
 */
#include "chart/ini_text.h"

#include "core/str_utilx.h"

#include <strings.h>

namespace {

std::string_view Trim(std::string_view s) { return TrimChars(s, " \t"); }

bool SameName(std::string_view a, std::string_view b)
{
    // Sizes are compared first, so strncasecmp never reads past the shorter name: "abc" matches
    // "ABC", "ab" does not match "abc".
    return a.size() == b.size() && ::strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool Quoted(std::string_view s) { return s.size() >= 2 && s.front() == '"' && s.back() == '"'; }

}  // namespace

TIniText TIniText::FromLines(const std::vector<std::string>& lines)
{
    TIniText ini;
    Section* current = nullptr;
    for (const auto& raw : lines) {
        const std::string_view line = Trim(raw);
        if (line.empty() || line.front() == ';')
            continue;
        if (line.front() == '[') {
            const size_t close = line.find(']');
            // A header without ']' is dropped, and the entries after it stay in the section before
            // it.
            if (close == std::string_view::npos)
                continue;
            // The name is the trimmed text up to the first ']', so "[ Header ]x" gives "Header"; a
            // repeated name adds a second section. current is taken again after each push_back
            // because growing the vector can move earlier sections.
            ini.sections_.push_back({std::string(Trim(line.substr(1, close - 1))), {}});
            current = &ini.sections_.back();
            continue;
        }
        const size_t eq = line.find('=');
        // Entries before any header, and lines without '=', are dropped; the split is at the first
        // '=', so a value may hold '='.
        if (!current || eq == std::string_view::npos)
            continue;
        std::string_view value = Trim(line.substr(eq + 1));
        // One pair of surrounding quotes is removed, so "\" a \"" keeps its inner blanks as " a ".
        if (Quoted(value))
            value = value.substr(1, value.size() - 2);
        current->Entries.emplace_back(std::string(Trim(line.substr(0, eq))), std::string(value));
    }
    return ini;
}

const TIniText::Section* TIniText::Find(std::string_view section) const
{
    for (const auto& s : sections_)
        if (SameName(s.Name, section))
            return &s;
    return nullptr;
}

bool TIniText::HasSection(std::string_view section) const { return Find(section) != nullptr; }

std::vector<std::string> TIniText::SectionNames() const
{
    std::vector<std::string> names;
    for (const auto& s : sections_)
        names.push_back(s.Name);
    return names;
}

std::optional<std::string> TIniText::Value(std::string_view section, std::string_view key) const
{
    if (const Section* s = Find(section))
        for (const auto& [k, v] : s->Entries)
            if (SameName(k, key))
                return v;
    return std::nullopt;
}

void TIniWriter::Section(std::string_view name)
{
    // A blank line goes before every section but the first.
    if (!text_.empty())
        text_ += "\r\n";
    text_ += '[';
    text_ += name;
    text_ += "]\r\n";
}

void TIniWriter::Value(std::string_view key, std::string_view value)
{
    std::string v(value);
    // Line breaks become blanks, since each value must stay on its one line.
    for (char& c : v)
        if (c == '\r' || c == '\n')
            c = ' ';
    // Quotes are added where the reader would otherwise change the value: edge blanks or tabs that
    // Trim drops, or surrounding quotes it strips. Written as ""x"", the value "x" reads back as
    // "x".
    const bool quote = !v.empty() && (v.front() == ' ' || v.front() == '\t' || v.back() == ' ' ||
                                      v.back() == '\t' || Quoted(v));
    text_ += key;
    text_ += '=';
    if (quote)
        text_ += '"';
    text_ += v;
    if (quote)
        text_ += '"';
    text_ += "\r\n";
}
