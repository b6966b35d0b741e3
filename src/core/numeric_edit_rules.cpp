#include "core/numeric_edit_rules.h"

#include "core/typed_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int SignLength(const std::string& text) { return !text.empty() && text[0] == '-' ? 1 : 0; }

// Where the integer part ends: the separator, or the end of the text.
int IntegerEnd(const std::string& text, const TNumericEditSettings& s)
{
    if (s.decimals > 0) {
        const auto pos = text.find(s.separator);
        if (pos != std::string::npos)
            return static_cast<int>(pos);
    }
    return static_cast<int>(text.size());
}

void ClampState(TNumericEditState& st)
{
    const int size = static_cast<int>(st.text.size());
    st.caret = std::clamp(st.caret, 0, size);
    st.selStart = std::clamp(st.selStart, 0, size);
    st.selLength = std::clamp(st.selLength, 0, size - st.selStart);
}

// Rebuilds the layout from what is left of `text` once [from, to) is removed:
// each remaining digit keeps its role (integer or decimal), the integer part
// is at least "0", the decimals are padded with zeros to their number. The
// caret goes where the removed range began.
TNumericEditState Rebuild(const std::string& text, int from, int to, const TNumericEditSettings& s)
{
    const int intEnd = IntegerEnd(text, s);
    const bool negative = SignLength(text) == 1 && !(from == 0 && to > 0);
    std::string integer, decimals;
    int integerBefore = 0, decimalsBefore = 0;
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
        if ((i >= from && i < to) || !IsDigit(text[i]))
            continue;
        if (i < intEnd) {
            integer += text[i];
            integerBefore += i < from;
        } else if (static_cast<int>(decimals.size()) < s.decimals) {
            decimals += text[i];
            decimalsBefore += i < from;
        }
    }
    const int sign = negative ? 1 : 0;
    if (integer.empty()) {
        integer = "0";
        integerBefore = 1;  // after the zero, so a typed digit replaces it
    }
    TNumericEditState out;
    out.text = negative ? "-" : "";
    out.text += integer;
    if (s.decimals > 0) {
        decimals.resize(s.decimals, '0');
        out.text += s.separator;
        out.text += decimals;
    }
    out.caret = from <= intEnd ? sign + integerBefore
                               : sign + static_cast<int>(integer.size()) + 1 + decimalsBefore;
    return out;
}

bool InLayout(const std::string& text, const TNumericEditSettings& s)
{
    const int sign = SignLength(text);
    const int intEnd = IntegerEnd(text, s);
    if (intEnd == sign)
        return false;
    for (int i = sign; i < intEnd; ++i)
        if (!IsDigit(text[i]))
            return false;
    if (s.decimals == 0)
        return intEnd == static_cast<int>(text.size());
    if (static_cast<int>(text.size()) != intEnd + 1 + s.decimals)
        return false;
    return std::all_of(text.begin() + intEnd + 1, text.end(), IsDigit);
}

// A text set from outside that is not in layout but reads as a plain number
// the layout can show without losing a digit (empty, "1.5" with two
// decimals) is rebuilt before a key. Any other text is one the user typed
// as it stands ("1e-3", "12.7" in a field for whole numbers): it is edited
// as plain text, so that nothing of it is lost, until it is read.
bool Rebuildable(const std::string& text, const TNumericEditSettings& s)
{
    if (text.empty())
        return true;
    if (!ParseNumericText(text, s.separator))
        return false;
    const auto pos = text.find(s.separator);
    if (pos == std::string::npos)
        return true;
    return s.decimals > 0 && static_cast<int>(text.size() - pos - 1) <= s.decimals;
}

bool PlainText(const TNumericEditState& st, const TNumericEditSettings& s)
{
    return !InLayout(st.text, s) && !Rebuildable(st.text, s);
}

TNumericEditState Normalized(TNumericEditState st, const TNumericEditSettings& s)
{
    ClampState(st);
    if (InLayout(st.text, s) || !Rebuildable(st.text, s))
        return st;
    return Rebuild(st.text, st.caret, st.caret, s);
}

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Plain-text editing, for a text that left the layout: the selection or one
// character goes (all the bytes of a character written in several), a key
// is inserted at the caret.
TNumericEditState PlainDelete(TNumericEditState st, bool backward)
{
    if (st.selLength > 0) {
        st.text.erase(st.selStart, st.selLength);
        st.caret = st.selStart;
    } else if (backward && st.caret > 0) {
        int from = st.caret - 1;
        while (from > 0 && IsContinuationByte(st.text[from]))
            --from;
        st.text.erase(from, st.caret - from);
        st.caret = from;
    } else if (!backward && st.caret < static_cast<int>(st.text.size())) {
        int to = st.caret + 1;
        while (to < static_cast<int>(st.text.size()) && IsContinuationByte(st.text[to]))
            ++to;
        st.text.erase(st.caret, to - st.caret);
    }
    st.selStart = st.caret;
    st.selLength = 0;
    return st;
}

TNumericEditState PlainKey(TNumericEditState st, const std::string& key)
{
    if (key.size() == 1 && key[0] == kBackspaceKey)
        return PlainDelete(st, true);
    if (st.selLength > 0)
        st = PlainDelete(st, false);
    st.text.insert(st.caret, key);
    st.caret += static_cast<int>(key.size());
    return st;
}

// True when the text is the mask's zero ("0.00", "-0.00", "0"), which no
// one typed.
bool ShowsMaskZero(const std::string& text, const TNumericEditSettings& s)
{
    if (!InLayout(text, s))
        return false;
    return text.find_first_not_of(s.decimals > 0 ? std::string("-0") + s.separator : std::string("-0")) ==
           std::string::npos;
}

// A key the calculator layout cannot take without changing the number (a
// letter, an exponent, a second decimal separator, a separator in a text
// without decimals, a digit after the last decimal): the text leaves the
// layout and the key goes in as typed. The zeros the mask padded behind the
// caret were never typed and go, so that "1e-3" reads as typed; so does the
// mask's zero in front of the caret in a field that shows 0, so that "+5"
// typed there is "+5", not "0+5".
TNumericEditState LeaveLayout(TNumericEditState st, const std::string& key, const TNumericEditSettings& s)
{
    const int intEnd = IntegerEnd(st.text, s);
    if (st.caret <= intEnd && st.maskZero && ShowsMaskZero(st.text, s)) {
        st.text.resize(SignLength(st.text));
        st.caret = static_cast<int>(st.text.size());
    } else if (s.decimals > 0 && st.caret >= intEnd) {
        const int from = st.caret == intEnd ? intEnd : st.caret;
        const int tail = st.caret == intEnd ? intEnd + 1 : st.caret;
        if (std::all_of(st.text.begin() + std::min<int>(tail, st.text.size()), st.text.end(),
                        [](char c) { return c == '0'; }))
            st.text.erase(from);
    }
    st.caret = std::min<int>(st.caret, st.text.size());
    st.selStart = st.caret;
    st.selLength = 0;
    return PlainKey(st, key);
}

// A selection of the whole text is a fresh entry, as a calculator starts a
// new number after a result: what is typed next replaces all of it. The
// text becomes the mask's zero, the caret after it, for the key to act on.
bool SelectsAll(const TNumericEditState& st)
{
    return !st.text.empty() && st.selStart == 0 && st.selLength == static_cast<int>(st.text.size());
}

TNumericEditState FreshEntry(const TNumericEditSettings& s) { return Rebuild(std::string(), 0, 0, s); }

// The minus key: the sign goes, or comes in front; the caret stays with
// the digits.
TNumericEditState ToggleSign(TNumericEditState st)
{
    if (SignLength(st.text) == 1) {
        st.text.erase(0, 1);
        st.caret = std::max(st.caret - 1, 0);
    } else {
        st.text.insert(0, 1, '-');
        st.caret += 1;
    }
    st.selStart = st.caret;
    st.selLength = 0;
    return st;
}

// A number typed with a decimal comma and kept as typed: an optional "-",
// digits and one comma ("1,5", "-12,", ",5").
bool TypedWithComma(const std::string& text)
{
    const int sign = SignLength(text);
    const std::size_t comma = text.find(kDecimalComma, sign);
    if (comma == std::string::npos)
        return false;
    for (std::size_t i = sign; i < text.size(); ++i)
        if (i != comma && !IsDigit(text[i]))
            return false;
    return true;
}

// Deletes one character under the layout rules: the character left of the
// caret (backward) or right of it.
TNumericEditState DeleteOne(TNumericEditState st, bool backward, const TNumericEditSettings& s)
{
    const int i = backward ? st.caret - 1 : st.caret;
    if (i < 0 || i >= static_cast<int>(st.text.size()))
        return st;
    const int sign = SignLength(st.text);
    const int intEnd = IntegerEnd(st.text, s);
    if (i < sign) {  // the minus sign: the number becomes positive
        st.text.erase(0, 1);
        st.caret = 0;
    } else if (s.decimals > 0 && i == intEnd) {  // the separator stays
        st.caret = backward ? intEnd : intEnd + 1;
    } else if (i > intEnd) {  // a decimal: the later ones move left, a zero comes in
        st.text.erase(i, 1);
        st.text += '0';
        st.caret = i;
    } else if (intEnd - sign == 1) {  // the only integer digit
        st.text[i] = '0';
        st.caret = sign + 1;
    } else {
        st.text.erase(i, 1);
        st.caret = i;
    }
    return st;
}

}  // namespace

bool IsDecimalMarkKey(const std::string& key, char separator)
{
    return key.size() == 1 && (key[0] == '.' || key[0] == kDecimalComma || key[0] == separator);
}

TNumericEditState TypedDecimalMark(TNumericEditState st, const std::string& key)
{
    ClampState(st);
    if (SelectsAll(st)) {
        st.text = key;
        st.caret = static_cast<int>(key.size());
    } else if (const std::size_t mark = st.text.find(key); mark != std::string::npos) {
        st.caret = static_cast<int>(mark) + 1;
    } else {
        const int at = st.selLength > 0 ? st.selStart : st.caret;
        st.text.insert(at, key);
        st.caret = at + static_cast<int>(key.size());
    }
    st.selStart = st.caret;
    st.selLength = 0;
    return st;
}

int ClampDecimals(int decimals) { return std::clamp(decimals, 0, 9); }

std::string FormatNumericValue(double value, int decimals, char separator)
{
    decimals = ClampDecimals(decimals);
    if (!std::isfinite(value))
        value = 0;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // A value that rounds to zero is shown without a sign.
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        text.erase(0, 1);
    if (decimals > 0)
        std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

int ExactDecimals(double value, int decimals)
{
    decimals = ClampDecimals(decimals);
    if (!std::isfinite(value))
        return decimals;
    for (int d = decimals; d <= 9; ++d)
        if (ParseNumericText(FormatNumericValue(value, d, '.'), '.') == value)
            return d;
    return decimals;
}

std::optional<double> ParseNumericText(const std::string& text, char separator)
{
    std::string plain;
    int digits = 0, separators = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            ++digits;
            plain += c;
        } else if (c == separator && ++separators == 1) {
            plain += '.';
        } else if (c == '-' && i == 0) {
            plain += c;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size())
        return std::nullopt;
    return value;
}

bool NumericValueInRange(double value, double minValue, double maxValue)
{
    return minValue == maxValue || (minValue <= value && value <= maxValue);
}

bool NumericTextInLayout(const std::string& text, const TNumericEditSettings& s) { return InLayout(text, s); }

TNumericEditState NumericDeleteSelection(TNumericEditState st, const TNumericEditSettings& s)
{
    st = Normalized(st, s);
    if (st.selLength == 0)
        return st;
    if (PlainText(st, s))
        return PlainDelete(st, false);
    return Rebuild(st.text, st.selStart, st.selStart + st.selLength, s);
}

TNumericEditState NumericDeleteKey(TNumericEditState st, const TNumericEditSettings& s)
{
    if (s.readOnly)
        return st;
    st = Normalized(st, s);
    if (PlainText(st, s))
        return PlainDelete(st, false);
    if (st.selLength > 0)
        return NumericDeleteSelection(st, s);
    return DeleteOne(st, false, s);
}

namespace {

// One character under the calculator layout; NumericTypeKey adds whether a
// zero that shows is the mask's.
TNumericEditState TypeKey(TNumericEditState st, const std::string& typed, const TNumericEditSettings& s)
{
    const char key = typed.size() == 1 ? typed[0] : '\0';  // '\0': a character of several bytes
    if (key != kBackspaceKey && SelectsAll(st))
        st = FreshEntry(s);
    st = Normalized(st, s);
    if (PlainText(st, s)) {
        // A number going on with its decimal comma keeps the calculator's
        // minus key.
        if (key == '-' && TypedWithComma(st.text))
            return ToggleSign(st.selLength > 0 ? PlainDelete(st, false) : st);
        if (IsDecimalMarkKey(typed, s.separator))
            return TypedDecimalMark(st, typed);
        return PlainKey(st, typed);
    }
    const bool separatorKey = IsDecimalMarkKey(typed, s.separator);
    const bool isSeparator = separatorKey && s.decimals > 0;
    const bool hadSelection = st.selLength > 0;
    if (hadSelection) {
        // A decimal mark never deletes a selected part: it goes where the
        // selection begins, and the part stays.
        if (separatorKey) {
            st.caret = st.selStart;
            st.selLength = 0;
        } else {
            st = NumericDeleteSelection(st, s);
        }
    }

    const int size = static_cast<int>(st.text.size());
    if (key == '-')
        return ToggleSign(st);
    const int intEnd = IntegerEnd(st.text, s);
    if (isSeparator) {
        // The separator of the number, and a point, move the caret to the
        // first decimal from wherever it is, the decimals among them. A
        // comma typed among the decimals, where the edit shows a point, is
        // a second decimal mark: "1.234,5" is no number, never 1.5234.
        if (st.caret > intEnd && key == kDecimalComma && s.separator != kDecimalComma)
            return LeaveLayout(st, typed, s);
        // A comma, where the edit shows a point, typed at the end of the
        // integer part (or on the mask's zero) before any decimal: the
        // number goes on as typed, comma and all, and is read as a whole,
        // as a paste would be: "1,5" is 1.5, but "1,500" may be 1500 with
        // its thousands comma, and is refused as reading two ways, never
        // taken as 1.5.
        const bool atIntegerEnd = st.caret == intEnd || (st.maskZero && ShowsMaskZero(st.text, s));
        if (key == kDecimalComma && s.separator != kDecimalComma && atIntegerEnd &&
            std::all_of(st.text.begin() + intEnd + 1, st.text.end(), [](char c) { return c == '0'; }))
            return LeaveLayout(st, typed, s);
        st.caret = intEnd + 1;
        return st;
    }
    const int sign = SignLength(st.text);
    if (key == kBackspaceKey) {
        st.caret = std::max(st.caret, sign);
        return hadSelection ? st : DeleteOne(st, true, s);
    }
    if (!IsDigit(key))
        return LeaveLayout(st, typed, s);
    // A digit after the last decimal makes a number with more decimals.
    if (st.caret == size && s.decimals > 0)
        return LeaveLayout(st, typed, s);
    st.caret = std::max(st.caret, sign);
    if (intEnd - sign == 1 && st.text[sign] == '0' && st.caret <= intEnd) {
        st.text[sign] = key;
        st.caret = sign + 1;
    } else if (s.decimals > 0 && st.caret != intEnd) {
        st.text[st.caret] = key;
        st.caret += 1;
    } else {
        // The integer part grows without limit: a number longer than the
        // field is the range check's to refuse, never cut to fewer digits.
        st.text.insert(st.caret, 1, key);
        st.caret += 1;
    }
    return st;
}

}  // namespace

TNumericEditState NumericKeyPress(TNumericEditState st, char key, const TNumericEditSettings& s)
{
    return NumericTypeKey(std::move(st), std::string(1, key), s);
}

TNumericEditState NumericTypeKey(TNumericEditState st, const std::string& typed, const TNumericEditSettings& s)
{
    if (s.readOnly || typed.empty() || typed == "\r" || typed == "\n")
        return st;
    // A zero that shows after a digit was typed is the person's; any other
    // key keeps what the zero was, or, where no zero showed, makes the one
    // that comes (by deleting) the mask's.
    const bool zeroBefore = ShowsMaskZero(st.text, s);
    TNumericEditState out = TypeKey(st, typed, s);
    out.maskZero = typed.size() == 1 && IsDigit(typed[0]) ? false : (!zeroBefore || SelectsAll(st) || st.maskZero);
    return out;
}

TNumericEditState NumericPaste(TNumericEditState st, const std::string& pasted, const TNumericEditSettings& s)
{
    if (s.readOnly)
        return st;
    const TPastedNumber paste = PastedNumber(pasted);
    if (!paste.Accepted())
        return st;
    const std::string& text = paste.text;
    // In one step: the selection goes (all of it: a fresh entry), then the
    // piece goes in where the caret stands, never key by key.
    st = SelectsAll(st) ? FreshEntry(s) : NumericDeleteSelection(Normalized(st, s), s);
    if (text.empty())
        return st;
    TNumericEditState out = st;
    out.selStart = out.selLength = 0;
    // A field that shows 0 takes the pasted text as its text: pasting 42 at
    // a click into 0.0000 means 42.
    if (!PlainText(st, s) && ParseNumericText(st.text, s.separator) == 0.0) {
        out.text = text;
        out.caret = static_cast<int>(text.size());
        out = Normalized(out, s);
    } else {
        out.text.insert(out.caret, text);
        out.caret += static_cast<int>(text.size());
        // A piece that leaves the layout goes in as typed text would.
        out = InLayout(out.text, s) || Rebuildable(out.text, s) ? Normalized(out, s) : LeaveLayout(st, text, s);
    }
    out.maskZero = false;  // what shows was pasted
    return out;
}
