#include "core/typed_number.h"

#include "core/str_utilx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <system_error>
#include <vector>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsDecimalMark(char c) { return c == '.' || c == ','; }

bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

// Without the spaces around it: what a refusal quotes of the text.
std::string WithoutSpaces(const std::string& text) { return std::string(TrimChars(text, " ")); }

// A paste without the spaces and the one final line end ("\n", "\r\n" or
// "\r") around it.
std::string PasteEndsTrimmed(const std::string& pasted)
{
    std::string text = WithoutSpaces(pasted);
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    if (!text.empty() && text.back() == '\r')
        text.pop_back();
    return WithoutSpaces(text);
}

bool HoldsControl(const std::string& text) { return std::any_of(text.begin(), text.end(), IsControl); }

// True when `integer` (digits and `group` marks, no sign) is grouped in
// threes: 1 to 3 digits, then groups of exactly 3, at least one mark.
bool GroupedInThrees(const std::string& integer, char group)
{
    int digits = 0;
    bool first = true, marks = false;
    for (const char c : integer) {
        if (IsDigit(c)) {
            ++digits;
        } else if (c == group) {
            if (digits == 0 || digits > 3 || (!first && digits != 3))
                return false;
            first = false;
            marks = true;
            digits = 0;
        } else {
            return false;
        }
    }
    return marks && digits == 3;
}

// One character of UTF-8 text at `at`: its code point and byte length. A
// byte that starts no valid sequence is a character of its own, with the
// byte as its code.
struct TCharacter {
    char32_t code;
    std::size_t length;
};

TCharacter CharacterAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
    if (length == 0 || at + length > text.size())
        return {lead, 1};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80)
            return {lead, 1};
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    // Overlong forms, surrogates and codes beyond Unicode are no characters.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
        return {lead, 1};
    return {code, length};
}

// Characters that a person may take for an ASCII digit, sign, decimal mark,
// exponent or blank, or cannot see at all: where one is in a refused
// number, the message names it by its code.
bool LooksLikeAnother(char32_t c)
{
    static constexpr struct {
        char32_t first, last;
    } kRanges[] = {
        {0x0080, 0x00A0},    // C1 controls, no-break space
        {0x00AD, 0x00AD},    // soft hyphen
        {0x00B2, 0x00B3},    // superscript two, three
        {0x00B7, 0x00B7},    // middle dot
        {0x00B9, 0x00B9},    // superscript one
        {0x02D6, 0x02D7},    // modifier plus, minus
        {0x0395, 0x0395},    // Greek capital epsilon
        {0x039F, 0x039F},    // Greek capital omicron
        {0x03BF, 0x03BF},    // Greek small omicron
        {0x0415, 0x0415},    // Cyrillic capital ie
        {0x041E, 0x041E},    // Cyrillic capital o
        {0x0435, 0x0435},    // Cyrillic small ie
        {0x043E, 0x043E},    // Cyrillic small o
        {0x060C, 0x060C},    // Arabic comma
        {0x061C, 0x061C},    // Arabic letter mark
        {0x0660, 0x066C},    // Arabic-Indic digits, decimal and thousands separators
        {0x06F0, 0x06F9},    // Extended Arabic-Indic digits
        {0x07C0, 0x07C9},    // NKo digits
        {0x0966, 0x096F},    // Devanagari digits
        {0x09E6, 0x09EF},    // Bengali digits
        {0x0A66, 0x0A6F},    // Gurmukhi digits
        {0x0AE6, 0x0AEF},    // Gujarati digits
        {0x0B66, 0x0B6F},    // Oriya digits
        {0x0BE6, 0x0BEF},    // Tamil digits
        {0x0C66, 0x0C6F},    // Telugu digits
        {0x0CE6, 0x0CEF},    // Kannada digits
        {0x0D66, 0x0D6F},    // Malayalam digits
        {0x0DE6, 0x0DEF},    // Sinhala digits
        {0x0E50, 0x0E59},    // Thai digits
        {0x0ED0, 0x0ED9},    // Lao digits
        {0x0F20, 0x0F29},    // Tibetan digits
        {0x1040, 0x1049},    // Myanmar digits
        {0x1680, 0x1680},    // Ogham space
        {0x17E0, 0x17E9},    // Khmer digits
        {0x180E, 0x180E},    // Mongolian vowel separator
        {0x1810, 0x1819},    // Mongolian digits
        {0x2000, 0x2015},    // spaces, zero-width characters, direction marks, hyphens, dashes
        {0x201A, 0x201A},    // low quotation mark, a comma's look
        {0x2024, 0x2024},    // one dot leader
        {0x2027, 0x202F},    // hyphenation point, line and paragraph separators, embeddings, narrow no-break space
        {0x2032, 0x2032},    // prime
        {0x205F, 0x206F},    // medium space, invisible operators and isolates
        {0x2070, 0x209F},    // superscripts and subscripts
        {0x2212, 0x2212},    // minus sign
        {0x2795, 0x2796},    // heavy plus, minus
        {0x3000, 0x3002},    // ideographic space, comma, full stop
        {0xFE50, 0xFE52},    // small comma, full stop
        {0xFE62, 0xFE63},    // small plus, hyphen-minus
        {0xFEFF, 0xFEFF},    // zero-width no-break space
        {0xFF01, 0xFF5E},    // full-width forms of ASCII
        {0xFF61, 0xFF61},    // half-width ideographic full stop
        {0x1D7CE, 0x1D7FF},  // mathematical digits
    };
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [c](const auto& r) { return c >= r.first && c <= r.last; });
}

// True when `value`, held as a single, is still the number typed: the
// shortest text of that single reads back as `value`.
bool KeptAsSingle(double value)
{
    const float held = static_cast<float>(value);
    return std::isfinite(held) && std::strtod(SingleHeldText(value).c_str(), nullptr) == value;
}

std::string CodeName(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

std::string QuotedText(const std::string& text)
{
    std::string shown;
    std::vector<char32_t> codes;
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++characters) {
        const TCharacter c = CharacterAt(text, at);
        if (characters < kQuotedCharacters) {
            shown.append(text, at, c.length);
            if (c.length > 1 && LooksLikeAnother(c.code) && std::find(codes.begin(), codes.end(), c.code) == codes.end())
                codes.push_back(c.code);
        }
        at += c.length;
    }
    std::string notes;
    for (const char32_t code : codes)
        notes += (notes.empty() ? "" : ", ") + CodeName(code);
    if (characters > kQuotedCharacters) {
        shown += "\xE2\x80\xA6";  // …
        notes += (notes.empty() ? "" : "; ") + std::to_string(characters) + " characters";
    }
    return "\"" + shown + "\"" + (notes.empty() ? std::string() : " (" + notes + ")");
}

std::optional<double> ReadNumberText(const std::string& raw)
{
    const std::string text = TrimBlanks(raw);
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-')
            plain += '-';
        ++i;
    }
    int digits = 0;
    bool mark = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            plain += c;
        } else if (IsDecimalMark(c) && !mark) {
            mark = true;
            plain += '.';
        } else {
            break;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain += 'e';
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            plain += text[i++];
        int exponentDigits = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++exponentDigits)
            plain += text[i];
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (end != plain.data() + plain.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too large for any field: it is out of every range. Too small to
        // be held at all is no number that could be stored as typed.
        const double magnitude = std::strtod(plain.c_str(), nullptr);
        if (std::fabs(magnitude) < 1)
            return std::nullopt;
        return plain[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (error != std::errc())
        return std::nullopt;
    // "-0" typed (a minus on a fresh zero) is zero: no field hands on a
    // zero with a sign, which a model file would write as "-0".
    return value == 0 ? 0.0 : value;
}

bool NumberReadsTwoWays(const std::string& raw)
{
    const std::string text = TrimBlanks(raw);
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos || comma == sign || comma - sign > 3 || text[sign] == '0')
        return false;
    if (text.size() - comma - 1 != 3)
        return false;
    for (std::size_t i = sign; i < text.size(); ++i)
        if (i != comma && !IsDigit(text[i]))
            return false;
    return true;
}

TTypedNumber ReadTypedNumber(const std::string& text, const TNumberField& field)
{
    TTypedNumber out;
    const std::optional<double> value = ReadNumberText(text);
    if (!value)
        return out;
    out.value = *value;
    if (NumberReadsTwoWays(text)) {
        out.refusal = TNumberRefusal::ReadsTwoWays;
        return out;
    }
    if (!std::isfinite(*value)) {
        out.refusal = TNumberRefusal::OutOfRange;
        return out;
    }
    // A decimal mark in a field for whole numbers is refused even before a
    // zero fraction: "1,000" is one, not a thousand, and must not pass.
    const std::string trimmed = TrimBlanks(text);
    const std::string mantissa = trimmed.substr(0, trimmed.find_first_of("eE"));
    if (field.whole && (std::trunc(*value) != *value || mantissa.find_first_of(".,") != std::string::npos)) {
        out.refusal = TNumberRefusal::NotWhole;
        return out;
    }
    if (field.minValue != field.maxValue && (*value < field.minValue || *value > field.maxValue)) {
        out.refusal = TNumberRefusal::OutOfRange;
        return out;
    }
    if (field.maxDecimals >= 0) {
        char buffer[400];
        std::snprintf(buffer, sizeof buffer, "%.*f", field.maxDecimals, *value);
        if (std::strtod(buffer, nullptr) != *value) {
            out.refusal = TNumberRefusal::TooManyDecimals;
            return out;
        }
        if (field.single && !KeptAsSingle(*value)) {
            out.refusal = TNumberRefusal::NotKeptExactly;
            return out;
        }
    }
    out.refusal = TNumberRefusal::None;
    return out;
}

std::string SingleHeldText(double value)
{
    const float held = static_cast<float>(value);
    char buffer[400];
    if (!std::isfinite(held)) {
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(held));
        return buffer;
    }
    // The fewest decimals that still name this single and no other.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(held));
        if (std::strtof(buffer, nullptr) == held)
            return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.9g", static_cast<double>(held));
    return buffer;
}

std::optional<std::string> PastedPiece(const std::string& pasted)
{
    std::string piece = PasteEndsTrimmed(pasted);
    if (HoldsControl(piece))
        return std::nullopt;
    return piece;
}

TPastedNumber PastedNumber(const std::string& pasted)
{
    TPastedNumber out;
    // Quoted as pasted, less the blanks and the line end around it, also
    // when refused.
    out.text = PasteEndsTrimmed(pasted);
    if (HoldsControl(out.text)) {
        out.refusal = TNumberRefusal::NotANumber;
        return out;
    }
    if (NumberReadsTwoWays(out.text)) {
        out.refusal = TNumberRefusal::ReadsTwoWays;
        return out;
    }
    const std::string& text = out.text;
    const std::size_t point = text.find('.'), comma = text.find(',');
    if (point == std::string::npos || comma == std::string::npos)
        return out;
    // The last mark is the decimal one; it must come once, the other mark
    // only before it, grouping the integer part in threes.
    const std::size_t decimalAt = text.find_last_of(".,");
    const char decimal = text[decimalAt];
    const char group = decimal == '.' ? ',' : '.';
    if (text.find(decimal) != decimalAt)
        return out;
    const std::size_t sign = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (!GroupedInThrees(text.substr(sign, decimalAt - sign), group))
        return out;
    std::string plain;
    plain.reserve(text.size());
    for (const char c : text)
        if (c != group)
            plain += c;
    out.text = std::move(plain);
    return out;
}

std::string NumberRefusalMessage(TNumberRefusal refusal, const std::string& fieldName, const std::string& text,
                                 int maxDecimals)
{
    // The field and the text as typed, the blanks around it left out.
    const std::string quoted = fieldName + ": " + QuotedText(WithoutSpaces(text));
    switch (refusal) {
    case TNumberRefusal::NotKeptExactly:
        return quoted + " has more digits than the model keeps (about 7 significant digits); it would be held as " +
               SingleHeldText(ReadNumberText(text).value_or(0)) + ".";
    case TNumberRefusal::NotWhole:
        return quoted + "; the field takes whole numbers only.";
    case TNumberRefusal::TooManyDecimals:
        return quoted + "; the field takes at most " + std::to_string(maxDecimals) + " decimals.";
    case TNumberRefusal::ReadsTwoWays: {
        const std::string typed = TrimBlanks(text);
        const std::size_t comma = typed.find(',');
        const std::string grouped = typed.substr(0, comma) + typed.substr(comma + 1);
        std::string decimal = typed;
        decimal[comma] = '.';
        while (decimal.back() == '0')
            decimal.pop_back();
        if (decimal.back() == '.')
            decimal.pop_back();
        return fieldName + ": " + QuotedText(typed) + " reads two ways, as " + decimal + " or as " + grouped +
               ". Please type a point as the decimal mark (" + decimal + "), or the number without a comma (" +
               grouped + ").";
    }
    case TNumberRefusal::NotANumber:
    case TNumberRefusal::OutOfRange:
    case TNumberRefusal::None:
        break;
    }
    return quoted + " is not a number.";
}
