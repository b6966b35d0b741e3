#pragma once
// Damaged model files through the one reader of the unstructured engine, for
// each program's format (the ".mp" file here, the ".sp" file in
// tests/single): deterministic mutations of good files, each loaded into the
// model. Every outcome must be a load code with the model left whole.

#include "multi/model_file.h"
#include "support/file_lines.h"
#include "support/line_mutator.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct TMutationCounts {
    int loaded = 0;       // a load code that keeps the inputs
    int failed = 0;       // a failure that cleared the model
    int refused = 0;      // a first line the format refuses, the model kept
    int withResults = 0;  // loaded with its results section
};

// Loads `count` mutations of `originals` (taken in turn) with `format`, in
// files of `extension` (".mp"). A
// refused first line leaves the model in hand where the format keeps it; any
// other failure clears it to a new model; what loads stays within the
// model's limits, and a section that loads comes with code 0, the inputs
// unchanged and the replication values sorted. Every `saveEvery`-th loaded
// file, and every tenth that kept its results, is saved, loaded and saved
// again to the same bytes (saving costs a synchronised write).
inline TMutationCounts LoadMutatedFiles(multi::TMultiModel& model, const multi::TModelFileFormat& format,
                                        const std::string& extension,
                                        const std::vector<std::vector<std::string>>& originals, std::uint32_t seed,
                                        int count, int saveEvery, const TempDir& dir, RecordingSink& sink)
{
    using namespace multi;
    const std::string file = dir.file("mutant" + extension);
    const std::string first = dir.file("first" + extension);
    const std::string second = dir.file("second" + extension);
    LineMutator mutator(seed);
    TMutationCounts n;
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string> lines = mutator.Mutate(originals[static_cast<std::size_t>(k) % originals.size()]);
        // A new file each time: rewriting one in place makes the file system
        // flush it, which costs more than everything else here.
        std::filesystem::remove(file);
        WriteAll(file, JoinLines(lines));
        model.Info.Title = "Model in hand";
        sink.boxes.clear();
        sink.statuses.clear();
        const int code = LoadModelFile(model, file, format);
        EXPECT_EQ(sink.statuses.back(), "");
        switch (code) {
        case kModelFileNotModel:
            if (format.keepModelOnRejectedHeader && model.Info.Title == "Model in hand") {
                ++n.refused;  // the first line: nothing read
                EXPECT_EQ(sink.boxes.size(), 1u);
                continue;
            }
            [[fallthrough]];
        case kModelFileTooManyPops:
        case kModelFileBadInput:
            ++n.failed;
            EXPECT_FALSE(sink.boxes.empty());
            EXPECT_EQ(model.ModelState, kStateEmpty);
            EXPECT_EQ(model.Info.Title, "");
            EXPECT_EQ(model.PopCount, 1);
            if (model.PopCount == 1) {
                EXPECT_EQ(model.Populations[1].Name, "Pop 1");
            }
            continue;
        case kModelFileOk:
        case kModelFileBadResults:
        case kModelFileTooManyRepl:
        case kModelFileDurationTooLong: break;
        default: ADD_FAILURE() << "code " << code; continue;
        }
        ++n.loaded;
        EXPECT_LE(model.PopCount, model.MaxPops);
        EXPECT_GE(model.Duration, 1);
        EXPECT_LE(model.Duration, model.MaxDuration);
        EXPECT_GE(model.Replications, 0);
        EXPECT_LE(model.Replications, model.MaxReplications);
        EXPECT_GE(model.TimeBinWidth, 1);
        if (model.ModelState == kStateResults) {
            ++n.withResults;
            EXPECT_EQ(code, kModelFileOk);
            EXPECT_FALSE(model.InputsChanged);
            for (int r = 2; r <= model.ReplicationsDone; ++r)
                EXPECT_LE(model.ReplicationFinal[r - 1], model.ReplicationFinal[r]);
        }
        if (::testing::Test::HasFailure()) return n;

        if (n.loaded % saveEvery != 0 && !(model.ModelState == kStateResults && n.withResults % 10 == 0)) continue;
        const std::uint8_t state = model.ModelState;
        EXPECT_EQ(SaveModelFile(model, first, format), kModelFileOk) << sink.BoxTexts();
        EXPECT_EQ(LoadModelFile(model, first, format), kModelFileOk) << sink.BoxTexts();
        EXPECT_EQ(model.ModelState, state);
        EXPECT_EQ(SaveModelFile(model, second, format), kModelFileOk) << sink.BoxTexts();
        EXPECT_EQ(ReadAll(second), ReadAll(first));
        if (::testing::Test::HasFailure()) return n;
    }
    return n;
}
