// Prints the time a numeric edit's rules take to paste a long run of digits
// over a selected field and to read it, for lengths growing tenfold: a paste
// is one piece, handled in one step, so the time per digit stays flat. Then
// the time to refuse a paste of as many characters with a tab in it, from
// the paste to the message that quotes it, which should stay far below
// 0.05 s at 1,000,000 characters.

#include "core/numeric_edit_rules.h"
#include "core/typed_number.h"

#include <chrono>
#include <cstdio>
#include <string>

int main()
{
    TNumericEditSettings settings;
    settings.decimals = 0;  // a whole count, as Initial abundance
    TNumberField field;
    field.whole = true;
    field.minValue = 0;
    field.maxValue = 2147483647;
    std::printf("%10s %14s %14s\n", "digits", "total ms", "ns per digit");
    for (const int length : {1000, 10000, 100000, 1000000}) {
        const std::string digits(static_cast<std::size_t>(length), '7');
        const int repeats = length >= 100000 ? 5 : 50;
        const auto start = std::chrono::steady_clock::now();
        std::size_t sink = 0;
        for (int r = 0; r < repeats; ++r) {
            TNumericEditState state;
            state.text = "0";
            state.selLength = 1;
            state.caret = 1;
            state = NumericPaste(state, digits, settings);
            sink += state.text.size() + static_cast<std::size_t>(ReadTypedNumber(state.text, field).refusal);
        }
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        const double perPaste = elapsed.count() / repeats;
        std::printf("%10d %14.3f %14.2f   (checksum %zu)\n", length, perPaste, perPaste * 1e6 / length, sink);
    }
    std::printf("\n%10s %14s %14s\n", "characters", "refusal ms", "message bytes");
    for (const int length : {1000, 10000, 100000, 1000000}) {
        std::string pasted(static_cast<std::size_t>(length), '7');
        pasted[pasted.size() / 2] = '\t';
        const int repeats = length >= 100000 ? 5 : 50;
        const auto start = std::chrono::steady_clock::now();
        std::size_t bytes = 0;
        for (int r = 0; r < repeats; ++r) {
            const TPastedNumber paste = PastedNumber(pasted);
            bytes = NumberRefusalMessage(paste.refusal, "Initial abundance", paste.text).size();
        }
        const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
        std::printf("%10d %14.3f %14zu\n", length, elapsed.count() / repeats, bytes);
    }
    return 0;
}
