// Damaged ".sp" files: deterministic mutations of a sample model with a
// short results section through the reader the ".mp" file shares
// (multi/model_file_mutations.h says what every outcome must be); a refused
// first line leaves the model in hand.

#include "single/model_file.h"

#include "multi/model_file_mutations.h"
#include "sim/results_section.h"
#include "single/run_simulation.h"
#include "single_model.h"

using namespace multi;

TEST_F(SingleModelTest, MutatedFilesGiveLoadCodes)
{
    SetDiskSpaceProvider({});
    TempDir dir;
    ASSERT_EQ(single::LoadModelFile(m, std::string(PV_EXAMPLES) + "/marsh_frogs.sp"), kModelFileOk);
    // A short run keeps the section small, so that mutations hit its
    // structure often.
    m.Duration = 6;
    m.Replications = 8;
    ASSERT_TRUE(single::RunSimulation(m, [](std::int32_t, std::int32_t) { return true; }));
    const std::string original = dir.file("original.sp");
    ASSERT_EQ(single::SaveModelFile(m, original), kModelFileOk);

    const TMutationCounts n = LoadMutatedFiles(m, single::SinglePopulationFile(), ".sp",
                                               {SplitLines(ReadAll(original))}, 20261210, 1000, 25, dir, sink);
    // Every kind of outcome is well represented.
    EXPECT_GT(n.loaded, 500);
    EXPECT_GT(n.failed, 100);
    EXPECT_GT(n.refused, 10);
}
