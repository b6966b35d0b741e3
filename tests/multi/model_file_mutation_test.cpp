// Damaged ".mp" files: thousands of deterministic mutations of good files
// through the reader (model_file_mutations.h says what every outcome must
// be).

#include "model_file_fixture.h"
#include "model_file_mutations.h"

using namespace multi;

TEST_F(MultiModelFileTest, MutatedFilesGiveLoadCodesAndWholeModels)
{
    // Two good files: one with a results section, one with a stored
    // dispersal matrix.
    // A short run keeps the section small, so that mutations hit its
    // structure often.
    ASSERT_EQ(LoadModelFile(model, DataFile("canonical.mp")), kModelFileOk);
    model.Duration = 8;
    FillResults(12);
    const std::string withResults = dir.file("results.mp");
    ASSERT_EQ(SaveModelFile(model, withResults), kModelFileOk);
    std::vector<std::string> withMatrix = SplitLines(ReadAll(DataFile("canonical.mp")));
    const std::size_t migration = IndexOf(withMatrix, "Migration");
    withMatrix[migration + 1] = "FALSE";
    withMatrix.insert(withMatrix.begin() + static_cast<std::ptrdiff_t>(migration) + 3,
                      {" 0, 0.1, 0,", " 0.1, 0, 0.05,", " 0, 0.05, 0,"});

    const TMutationCounts n = LoadMutatedFiles(model, MultiPopulationFile(), ".mp",
                                               {SplitLines(ReadAll(withResults)), withMatrix}, 20260510, 3000, 40,
                                               dir, sink);
    // Both kinds of outcome are well represented.
    EXPECT_GT(n.loaded, 500);
    EXPECT_GT(n.failed, 500);
    EXPECT_GT(n.withResults, 100);
}
