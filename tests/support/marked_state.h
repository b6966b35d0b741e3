#pragma once
// A numeric edit's state written as text: "|" marks the caret and "[...]" a
// selection (the caret then stands at the selection's end), as "1.[55]00"
// or "0.|0500".

#include "core/numeric_edit_rules.h"

#include <string>

inline TNumericEditState MarkedState(const std::string& marked)
{
    TNumericEditState st;
    int selFrom = -1;
    for (const char c : marked) {
        const int at = static_cast<int>(st.text.size());
        if (c == '|') {
            st.caret = at;
        } else if (c == '[') {
            selFrom = at;
        } else if (c == ']') {
            st.selStart = selFrom;
            st.selLength = at - selFrom;
            st.caret = at;
        } else {
            st.text += c;
        }
    }
    return st;
}
