#pragma once
// Whether a model file format saves what it read byte for byte: a
// hand-written canonical file, the same file with LF line ends (saved back
// with CR LF), and every sample model of the format's extension. Each format
// gives only how it loads and saves.

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct TResaveCase {
    std::string file;      // what is loaded
    std::string expected;  // what the save must give, byte for byte
};

// The cases: `canonical` (none when empty) and a copy of it with LF line
// ends written into `dir`, then every file of the folder `examples` whose
// extension is `extension` (".st"), at least `leastExamples` of them.
inline std::vector<TResaveCase> ResaveCases(const TempDir& dir, const std::string& canonical,
                                            const std::string& examples, const std::string& extension,
                                            std::size_t leastExamples)
{
    std::vector<TResaveCase> cases;
    if (!canonical.empty()) {
        const std::string lfCopy = dir.file("canonical_lf" + extension);
        std::string lf = ReadAll(canonical);
        for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
        WriteAll(lfCopy, lf);
        cases.push_back({canonical, canonical});
        cases.push_back({lfCopy, canonical});
    }
    std::size_t found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(examples))
        if (entry.path().extension() == extension) {
            cases.push_back({entry.path().string(), entry.path().string()});
            ++found;
        }
    EXPECT_GE(found, leastExamples) << examples;
    return cases;
}

// Runs `resave` on each case (it loads the case's file and saves it as
// `saved`, with the format's own checks) and expects the saved bytes to be
// the expected file's.
inline void ExpectResavedByteIdentical(const TempDir& dir, const std::vector<TResaveCase>& cases,
                                       const std::function<void(const std::string& file, const std::string& saved)>& resave)
{
    for (const TResaveCase& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string saved = dir.file("resaved" + std::filesystem::path(c.file).extension().string());
        std::filesystem::remove(saved);
        resave(c.file, saved);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(ReadAll(saved), ReadAll(c.expected));
    }
}
