// What a person types into the editors is either kept as typed or refused
// where they see it, never lost: opened through the Model menu and shown
// modally for real, each dialog closed once and opened again before typing.
// A Stages weight the dialog does not take keeps it open; a grid cell takes
// no more decimals than the model file keeps; Alt with a letter in a cell
// being edited is the dialog's, never the cell's.

#include "new_model_window.h"
#include "stage/model_store.h"
#include "stage_ui/stage_form.h"
#include "support/real_modals.h"
#include "support/recording_sink.h"
#include "ui/new_inplace_edit.h"
#include "ui/string_align_grid.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using KeptNumbersTest = RecordedNewModelWindowTest;

}  // namespace

// "-0.3" typed as a weight, then Tab and OK: refused with the range the help
// gives, the dialog stays open with the keyboard in that cell and the text
// as typed, and the model is unchanged until the weight is mended.
TEST_F(KeptNumbersTest, ANegativeWeightKeepsTheStagesDialogOpen)
{
    const std::string weight = Info.stageprops[1].value2text;
    OpenTwice("StagesItem", [this](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        ClickCell(grid, TStageForm::kWeightCol, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("-0.3");
        Press(Qt::Key_Tab);
        Settle();
        ClickButton(d, "OK");
        Settle();
        EXPECT_TRUE(d.isVisible());
        ASSERT_FALSE(BoxTexts().empty());
        EXPECT_EQ(BoxTexts().back(), "Average Weight must be 0 or more.");
        EXPECT_EQ(grid.Cells(TStageForm::kWeightCol, 1), "-0.3");
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.Col(), TStageForm::kWeightCol);
        ASSERT_NE(grid.InplaceEditor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor());
        ClickButton(d, "Cancel");
    });
    EXPECT_EQ(Info.stageprops[1].value2text, weight);
    EXPECT_FALSE(InputsChanged);

    OpenTwice("StagesItem", [](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        ClickCell(grid, TStageForm::kWeightCol, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("-0.3");
        ClickButton(d, "OK");
        Settle();
        EXPECT_TRUE(d.isVisible());
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("0.3");
        ClickButton(d, "OK");
    });
    EXPECT_EQ(Info.stageprops[1].value2text, "0.3");
}

// A matrix cell takes the 6 decimals the model file keeps of an element,
// an initial abundance the 3 it keeps: more is refused, naming the grid,
// with the cell in edit and its text as typed; nothing is stored until it
// is mended.
TEST_F(KeptNumbersTest, AGridCellTakesNoMoreDecimalsThanTheFileKeeps)
{
    const struct {
        const char* item;
        std::vector<const char*> refused;
        QString message;  // after the grid's name and the quoted text
        const char* taken;
        double value;
        std::function<double()> element;
    } cases[] = {
        {"StageMatrixItem", {"1e-7", "0.123456789"}, "Stage Matrix: \"%1\"; the field takes at most 6 decimals.", "0.123456",
         double(0.123456f), [] { return double(Info.stagematrix[1][1][1]); }},
        {"StandardDeviationMatrixItem", {"0.0000001"}, "Standard Deviation Matrix: \"%1\"; the field takes at most 6 decimals.",
         "1e-6", double(1e-6f), [] { return double(Info.stdevmatrix[1][1][1]); }},
        {"InitialAbundancesItem", {"10.1234"}, "Initial Abundances: \"%1\"; the field takes at most 3 decimals.", "10.125", 10.125,
         [] { return Info.initialabundance[1][1]; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        sink->boxes.clear();
        const double before = c.element();
        OpenTwice(c.item, [&](QDialog& d) {
            TStringAlignGrid& grid = GridOf(d);
            ClickCell(grid, 1, 1);
            for (const char* typed : c.refused) {
                Press(Qt::Key_A, Qt::ControlModifier);
                Type(typed);
                ClickButton(d, "OK");
                Settle();
                EXPECT_TRUE(d.isVisible());
                ASSERT_FALSE(BoxTexts().empty());
                EXPECT_EQ(BoxTexts().back(), c.message.arg(typed));
                EXPECT_EQ(grid.Cells(1, 1), typed);
                ASSERT_NE(grid.InplaceEditor(), nullptr);
                EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor());
                EXPECT_EQ(c.element(), before);
            }
            Press(Qt::Key_A, Qt::ControlModifier);
            Type(c.taken);
            ClickButton(d, "OK");
        });
        std::vector<QString> told;
        for (const char* typed : c.refused)
            told.push_back(c.message.arg(typed));
        EXPECT_EQ(BoxTexts(), told);
        EXPECT_EQ(c.element(), c.value);
    }
}

// A name in edit: Alt+N and Alt+M, which no button of Stages answers, leave
// it as it was; Alt+A presses Add, as outside the cell.
TEST_F(KeptNumbersTest, AltWithALetterInACellIsTheDialogs)
{
    OpenTwice("StagesItem", [](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        ClickCell(grid, TStageForm::kNameCol, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("Eggs");
        Press(Qt::Key_Return);
        EXPECT_EQ(grid.Cells(TStageForm::kNameCol, 1), "Eggs");
        Press(Qt::Key_F2);
        ASSERT_NE(grid.InplaceEditor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor());
        // As the keyboard sends them: the letter's text with Alt held.
        for (const char letter : {'n', 'm'}) {
            QTest::keyClick(QApplication::focusWidget(), letter, Qt::AltModifier);
            Settle();
        }
        ASSERT_NE(grid.InplaceEditor(), nullptr);
        EXPECT_EQ(grid.InplaceEditor()->text(), "Eggs");
        EXPECT_EQ(grid.Cells(TStageForm::kNameCol, 1), "Eggs");
        const int rows = grid.RowCount();
        Press(Qt::Key_A, Qt::AltModifier);
        // The access key presses the button as a click does, shown down a
        // moment first.
        EXPECT_TRUE(QTest::qWaitFor([&] { return grid.RowCount() == rows + 1; }, 2000));
        EXPECT_EQ(grid.Cells(TStageForm::kNameCol, 1), "Eggs");
        ClickButton(d, "OK");
    });
    EXPECT_EQ(Info.stageprops[1].name, "Eggs");
    EXPECT_EQ(Info.stages, 4);
}
