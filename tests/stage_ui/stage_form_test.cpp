/*
 * Tests the stage editor dialog against a four-stage model that the fixture writes into the global
 * Info before the form loads it. Each test drives the grid and its Add, Delete, Move Up and Move
 * Down buttons, then checks which buttons are enabled, the grid's columns, and after OK the stage
 * matrix, abundances, actions and stage properties in Info. Message boxes are read through
 * BoxTexts, and the edit helpers come from EditorTest. One test runs the dialog modally through
 * scripted steps to check what Execute stores and whether it marks the inputs changed.
 */
#include "stage_ui/stage_form.h"

#include "support/editor_fixture.h"
#include "support/scripted_modals.h"

#include <QPushButton>

#include "support/qt_gtest_print.h"

namespace {

// Four stages A to D (Delete needs more than three) of five allocated;
// element (r, c) of the stage matrix is 10 r + c; action 1 covers stages 3
// to 4.
class StageFormTest : public EditorTest {
public:
    // Info must be filled before LoadFromModel, because the grid shows what the model holds at
    // that moment; the Column checks below read back these names and weights.
    void SetUp() override
    {
        EditorTest::SetUp();
        Info.stages = 4;
        const char* names[] = {"A", "B", "C", "D"};
        const char* weights[] = {"1.0", "0.5", "2", "0.00001"};
        for (int s = 1; s <= 4; ++s) {
            // The third field is the weight (value2text), shown in grid column 2; stage 4's
            // "0.00001" checks that a stored weight is kept as text and not rounded.
            Info.stageprops[s] = {names[s - 1], "1.0", weights[s - 1], false};
            for (int c = 1; c <= 4; ++c)
                Info.stagematrix[1][s][c] = static_cast<float>(10 * s + c);
            Info.initialabundance[1][s] = 100 * s;
        }
        Info.actioncount = 1;
        Info.actions[1].firststage = 3;
        Info.actions[1].laststage = 4;
        form.LoadFromModel();
        ShowActive(form);
    }

    // One character per button, in the order Add, Delete, Move Up, Move Down; for example "1101"
    // means only Move Up is disabled, as on the first row.
    std::string Buttons() const
    {
        std::string enabled;
        for (QPushButton* b : {&form.AddButton(), &form.DeleteButton(), &form.MoveUpButton(), &form.MoveDownButton()})
            enabled += b->isEnabled() ? "1" : "0";
        return enabled;
    }

    // Starts at row 1 to skip the header row, so a grid with RowCount 5 yields four texts.
    std::vector<QString> Column(int col) const
    {
        std::vector<QString> texts;
        for (int row = 1; row < form.Grid().RowCount(); ++row)
            texts.push_back(form.Grid().Cells(col, row));
        return texts;
    }

    // Reads all five allocated columns, so the fifth, unused column shows up as a trailing 0;
    // elements are cut to int, which is exact for the 10 r + c values.
    std::string MatrixRow(int r) const
    {
        std::string row;
        for (int c = 1; c <= 5; ++c)
            row += (c > 1 ? " " : "") + std::to_string(static_cast<int>(Info.stagematrix[1][r][c]));
        return row;
    }

    TStageForm form;
};

}  // namespace

TEST_F(StageFormTest, ButtonsKeepTheStagesBetweenThreeAndTheAllocatedNumber)
{
    EXPECT_EQ(Column(0), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(Buttons(), "1101");  // Add, Delete, Move Up, Move Down
    Click(form.AddButton());
    EXPECT_EQ(form.Grid().RowCount(), 6);
    // The cursor moves onto the new stage, whose weight column gets a default of "1".
    EXPECT_EQ(form.Grid().Row(), 2);  // the new stage, after stage 1
    EXPECT_EQ(Column(1), (std::vector<QString>{"A", "", "B", "C", "D"}));
    EXPECT_EQ(Column(2), (std::vector<QString>{"1.0", "1", "0.5", "2", "0.00001"}));
    // Five stages fill every allocated slot, so Add is disabled.
    EXPECT_EQ(Buttons(), "0111");

    Click(form.DeleteButton());
    // The first Delete removes the new empty stage; the cursor stays on row 2, which then holds B.
    Click(form.DeleteButton());  // B, now in row 2
    EXPECT_EQ(Column(1), (std::vector<QString>{"A", "C", "D"}));
    EXPECT_EQ(Column(0), (std::vector<QString>{"1", "2", "3"}));
    // Three stages left, so Delete is disabled.
    EXPECT_EQ(Buttons(), "1011");
    form.Grid().SetCurrentCell(1, 3);
    // Row 3 is now the last stage, so Move Down is disabled as well.
    EXPECT_EQ(Buttons(), "1010");
}

TEST_F(StageFormTest, AStageThatAnActionNamesIsNotDeleted)
{
    // Row 3 is C, inside action 1's range of stages 3 to 4.
    form.Grid().SetCurrentCell(1, 3);
    Click(form.DeleteButton());
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Cannot delete this stage because population management action "
                                                   "#1 refers to it.  Please change the referring population "
                                                   "management action before deleting."});
    // The header plus four stages: nothing was deleted.
    EXPECT_EQ(form.Grid().RowCount(), 5);
}

TEST_F(StageFormTest, OkMovesEveryValueWithItsStage)
{
    // C up above B, then B deleted and a stage added after A: A, new, C, D.
    form.Grid().SetCurrentCell(1, 3);
    Click(form.MoveUpButton());
    EXPECT_EQ(form.Grid().Row(), 2);
    EXPECT_EQ(Column(0), (std::vector<QString>{"1", "2", "3", "4"}));
    form.Grid().SetCurrentCell(1, 3);
    Click(form.DeleteButton());
    form.Grid().SetCurrentCell(1, 1);
    Click(form.AddButton());
    form.Grid().SetCells(TStageForm::kNameCol, 2, "New");
    Click(form.OkButton());
    ASSERT_EQ(form.result(), QDialog::Accepted);

    EXPECT_EQ(Info.stages, 4);
    // Trace of the final order A, New, C, D: rows and columns follow their stages, so column 2
    // (New) is 0, columns 3 and 4 keep C's 13 and D's 14, and row 2 is all zeros.
    EXPECT_EQ(MatrixRow(1), "11 0 13 14 0");
    EXPECT_EQ(MatrixRow(2), "0 0 0 0 0");
    EXPECT_EQ(MatrixRow(3), "31 0 33 34 0");
    EXPECT_EQ(MatrixRow(4), "41 0 43 44 0");
    EXPECT_EQ(Info.initialabundance[1][2], 0);
    EXPECT_EQ(Info.initialabundance[1][3], 300);
    // C and D end up at positions 3 and 4 again, so the action's bounds are unchanged.
    EXPECT_EQ(Info.actions[1].firststage, 3);
    EXPECT_EQ(Info.actions[1].laststage, 4);
    EXPECT_EQ(Info.stageprops[2].name, "New");
    EXPECT_EQ(Info.stageprops[2].value2text, "1");
    EXPECT_EQ(Info.stageprops[4].value2text, "0.00001");
    EXPECT_TRUE(Info.matrixchanged[1]);
    EXPECT_TRUE(InputsChanged);
}

TEST_F(StageFormTest, NamesAreNoChangeOfInputsWeightsAre)
{
    ScriptedModals modals(true);
    // Clicks OK from inside the modal and reports whether the dialog accepted.
    auto ok = [](QDialog& dialog) {
        Click(static_cast<TStageForm&>(dialog).OkButton());
        return dialog.result() == QDialog::Accepted ? TModalResult::Ok : TModalResult::Cancel;
    };
    modals.steps.push_back([&](QDialog& dialog) {
        static_cast<TStageForm&>(dialog).Grid().SetCells(TStageForm::kNameCol, 1, "Seedlings of the year");
        return ok(dialog);
    });
    EXPECT_TRUE(form.Execute());
    // The name is cut to its first 10 characters, trailing space included.
    EXPECT_EQ(Info.stageprops[1].name, "Seedlings ");
    EXPECT_EQ(Info.stageprops[4].value2text, "0.00001");  // kept, not rounded
    // A name-only change marks neither the inputs nor the matrix as changed.
    EXPECT_FALSE(InputsChanged);
    EXPECT_FALSE(Info.matrixchanged[1]);

    // An emptied weight is 0.
    modals.steps.push_back([&](QDialog& dialog) {
        static_cast<TStageForm&>(dialog).Grid().SetCells(TStageForm::kWeightCol, 2, "");
        return ok(dialog);
    });
    EXPECT_TRUE(form.Execute());
    EXPECT_EQ(Info.stageprops[2].value2text, "0");
    EXPECT_TRUE(InputsChanged);
    EXPECT_FALSE(Info.matrixchanged[1]);
}

TEST_F(StageFormTest, WeightsTakeNumbersOnly)
{
    // Every key goes in as typed; the weight is read when the cell is left,
    // and a text that is no number is refused with the cell still in edit
    // and its text as typed.
    EditCell(form.Grid(), TStageForm::kWeightCol, 2);
    Type("1x,5.");
    EXPECT_EQ(form.Grid().Cells(TStageForm::kWeightCol, 2), "1x,5.");
    EXPECT_TRUE(sink.boxes.empty());
    Press(Qt::Key_Return);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Average Weight: \"1x,5.\" is not a valid number."});
    EXPECT_EQ(form.Grid().Cells(TStageForm::kWeightCol, 2), "1x,5.");
    ASSERT_NE(form.Grid().InplaceEditor(), nullptr);
    EXPECT_EQ(form.Grid().InplaceEditor()->Row(), 2);

    // A weight is kept in 10 characters: a longer one is refused, never cut.
    Press(Qt::Key_A, Qt::ControlModifier);
    Type("123456789012");
    EXPECT_EQ(form.Grid().Cells(TStageForm::kWeightCol, 2), "123456789012");
    Press(Qt::Key_Return);
    EXPECT_EQ(BoxTexts().back(), "Average Weight takes at most 10 characters.");
    Press(Qt::Key_A, Qt::ControlModifier);
    Type("1e-3");
    Press(Qt::Key_Return);
    // "1e-3" is accepted: no third box is added.
    EXPECT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(form.Grid().Cells(TStageForm::kWeightCol, 2), "1e-3");

    // Names take any text.
    EditCell(form.Grid(), TStageForm::kNameCol, 3);
    Type("x.y-z");
    EXPECT_EQ(form.Grid().Cells(TStageForm::kNameCol, 3), "x.y-z");
}
