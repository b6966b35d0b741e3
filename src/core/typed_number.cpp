#include "core/typed_number.h"

#include "core/str_utilx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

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

}  // namespace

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
    }
    out.refusal = TNumberRefusal::None;
    return out;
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
    switch (refusal) {
    case TNumberRefusal::NotWhole:
        return fieldName + " takes whole numbers only.";
    case TNumberRefusal::TooManyDecimals:
        return fieldName + " takes at most " + std::to_string(maxDecimals) + " decimals.";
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
        return fieldName + ": \"" + typed + "\" reads two ways, as " + decimal + " or as " + grouped +
               ". Please type a point as the decimal mark (" + decimal + "), or the number without a comma (" +
               grouped + ").";
    }
    case TNumberRefusal::NotANumber:
    case TNumberRefusal::OutOfRange:
    case TNumberRefusal::None:
        break;
    }
    return fieldName + ": \"" + WithoutSpaces(text) + "\" is not a number.";
}
