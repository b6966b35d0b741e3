#pragma once
// Model files with a results section, edited line by line so that the
// section is kept out and the inputs load: what both model files share (the
// replications and duration lines are the file's 7th and 8th in both, and a
// damaged shared block is damage in both), and the loop that loads each
// edited file. Each file's tests add their own edits and say what the model
// must hold afterwards.

#include "support/file_lines.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct TSectionEdit {
    const char* what;
    std::function<void(std::vector<std::string>&)> edit;
    int code;             // the load code
    std::string message;  // the warning; for code 6 the file's name follows
};

inline const std::string kSectionDamaged = "Error in loading results from file: ";

// One damaged shared block (the section's heading at line `section`), and
// the count lines beyond the limits, which gate the section.
inline std::vector<TSectionEdit> SharedSectionEdits(std::size_t section)
{
    return {
        {"letters in a value", [section](auto& l) { l[section + 4] = "1 x 2 3"; }, 6, kSectionDamaged},
        {"replications line clamped", [](auto& l) { l[6] = "5000"; }, 9,
         "Only input data can be loaded (too many replications)"},
        {"duration line clamped", [](auto& l) { l[7] = "500"; }, 10,
         "Only input data can be loaded (duration too large)"},
    };
}

// Writes each edit of `lines` to `file`, loads it with `load`, expects its
// code and warning, then runs `check` on what was loaded.
inline void ExpectEachEditKeepsTheSectionOut(const std::vector<std::string>& lines,
                                             const std::vector<TSectionEdit>& edits, const std::string& file,
                                             RecordingSink& sink, const std::function<int(const std::string&)>& load,
                                             const std::function<void()>& check)
{
    for (const TSectionEdit& e : edits) {
        SCOPED_TRACE(e.what);
        std::vector<std::string> edited = lines;
        e.edit(edited);
        WriteAll(file, JoinLines(edited));
        sink.boxes.clear();
        EXPECT_EQ(load(file), e.code);
        EXPECT_TRUE(sink.HasBox(e.code == 6 ? e.message + file : e.message)) << sink.BoxTexts();
        check();
    }
}
