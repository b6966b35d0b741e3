// Numbers as a person types them into the program's windows, opened through
// the Model menu and shown modally for real, each dialog closed once and
// opened again before typing: a comma is the decimal point in every number
// cell and numeric edit (kept as typed until the field is read), a
// thousands comma is refused, never a number a thousand times smaller, and
// Ctrl+Z takes a refused number back; a whole-number field refuses either
// separator, the
// General Information limits refuse an over-long number with the range
// message, and a matrix cell shows a stored single without noise.

#include "core/str_utilx.h"
#include "new_model_window.h"
#include "stage/model_store.h"
#include "support/real_modals.h"
#include "support/file_lines.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "ui/numeric_edit.h"
#include "ui/refused_separator.h"
#include "ui/spin_edit_ex.h"
#include "ui/string_align_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QToolTip>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The program's windows over a new model; messages and beeps are recorded.
using TypedNumbersTest = RecordedNewModelWindowTest;

}  // namespace

// "0,5" typed into a number cell is 0.5, never 5.
TEST_F(TypedNumbersTest, ACommaIsTheDecimalPointInEveryNumberCell)
{
    const struct {
        const char* item;
        int col, row;
        std::function<double()> element;
    } cases[] = {
        {"StageMatrixItem", 1, 1, [] { return double(Info.stagematrix[1][1][1]); }},
        {"StandardDeviationMatrixItem", 1, 1, [] { return double(Info.stdevmatrix[1][1][1]); }},
        {"InitialAbundancesItem", 1, 1, [] { return Info.initialabundance[1][1]; }},
        {"StagesItem", 2, 1, [] { return TextToRealDef(Info.stageprops[1].value2text, -1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        OpenTwice(c.item, [&c](QDialog& d) {
            TStringAlignGrid& grid = GridOf(d);
            ClickCell(grid, c.col, c.row);
            Press(Qt::Key_A, Qt::ControlModifier);
            Type("0,5");
            EXPECT_EQ(grid.Cells(c.col, c.row), "0,5");
            Press(Qt::Key_Return);
            ClickButton(d, "OK");
        });
        EXPECT_FLOAT_EQ(c.element(), 0.5);
    }
    EXPECT_TRUE(BoxTexts().empty());
}

// A Stage Matrix cell keeps every key: "1e-3" is 0.001 in the model, "-0.3"
// is refused with the range message, the cell still in edit with the text
// as typed, and nothing is stored until it is mended. A pasted "1.234,5"
// is 1234.5, as in a numeric edit.
TEST_F(TypedNumbersTest, AStageMatrixCellTakesWhatIsTypedOrRefusesIt)
{
    OpenTwice("StageMatrixItem", [this](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        ClickCell(grid, 1, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("1e-3");
        EXPECT_EQ(grid.Cells(1, 1), "1e-3");
        Press(Qt::Key_Tab);
        ClickCell(grid, 2, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("-0.3");
        ClickButton(d, "OK");
        Settle();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(BoxTexts(), std::vector<QString>{"Number must be between 0 and 350."});
        EXPECT_EQ(grid.Cells(2, 1), "-0.3");
        EXPECT_EQ(grid.Row(), 1);
        EXPECT_EQ(grid.Col(), 2);
        ASSERT_NE(grid.InplaceEditor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor());
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("0.3");
        ClickButton(d, "OK");
    });
    EXPECT_FLOAT_EQ(Info.stagematrix[1][1][1], 0.001f);
    EXPECT_FLOAT_EQ(Info.stagematrix[1][1][2], 0.3f);
    EXPECT_EQ(BoxTexts().size(), 1u);
    OpenTwice("InitialAbundancesItem", [](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        ClickCell(grid, 1, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("1.234,5"));
        Press(Qt::Key_V, Qt::ControlModifier);
        Press(Qt::Key_Return);
        ClickButton(d, "OK");
    });
    EXPECT_EQ(Info.initialabundance[1][1], 1234.5);
    EXPECT_EQ(BoxTexts().size(), 1u);
}

// K, a whole number: "100,5" stays as typed and is refused, naming the
// field, with the keyboard back in it; a K of 15 digits is typed in full
// and refused with the range message, never cut to 10 digits.
TEST_F(TypedNumbersTest, WholeNumberFieldsRefuseAFractionOrALongNumberVisibly)
{
    OpenTwice("PopulationsItem", [this](QDialog& d) {
        auto& rmax = *d.findChild<TFnpNumericEdit*>("MaxGrowthRateEdit");
        auto& k = *d.findChild<TFnpNumericEdit*>("CarryingCapacityEdit");
        // A type with a growth rate and a ceiling: both fields in use.
        Press(Qt::Key_D, Qt::AltModifier);
        Press(Qt::Key_Down);
        ASSERT_TRUE(rmax.isEnabled() && k.isEnabled());
        Press(Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), &rmax);
        Type("1,25");
        EXPECT_EQ(rmax.text(), "1,25");

        Press(Qt::Key_K, Qt::AltModifier);
        EXPECT_EQ(QApplication::focusWidget(), &k);
        EXPECT_EQ(rmax.text(), "1.2500");
        Type("100,5");
        EXPECT_EQ(k.text(), "100,5");
        ClickButton(d, "OK");
        Settle();
        ASSERT_EQ(BoxTexts().size(), 1u) << BoxTexts()[1].toStdString();
        EXPECT_TRUE(BoxTexts()[0].endsWith(" takes whole numbers only.")) << BoxTexts()[0].toStdString();
        EXPECT_FALSE(BoxTexts()[0].startsWith("This field")) << BoxTexts()[0].toStdString();
        EXPECT_EQ(QApplication::focusWidget(), &k);
        EXPECT_EQ(k.text(), "100,5");

        Press(Qt::Key_A, Qt::ControlModifier);
        Type("123456789012345");
        EXPECT_EQ(k.text(), "123456789012345");
        Press(Qt::Key_Tab);
        Settle();
        ClickButton(d, "OK");
        Settle();
        ASSERT_GE(BoxTexts().size(), 2u);
        EXPECT_EQ(BoxTexts()[1], "This value must be between 0 and 2147483647, inclusive.");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), &k);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("125");
        ClickButton(d, "OK");
    });
    EXPECT_EQ(Info.populations[1].rmaxtext, "1.25");
    EXPECT_EQ(Info.populations[1].ktext, "125");
}

// Replications and duration take a number longer than their limit in full;
// leaving the field, or OK, refuses it with the range message and the
// setting it comes from, the field gets the keyboard back, and nothing is
// stored until the number is mended.
TEST_F(TypedNumbersTest, GeneralInformationRefusesANumberBeyondItsLimitInFull)
{
    const int replications = Info.replications;
    const int duration = Info.duration;
    const QString repMessage = "This value must be between 0 and 1000, inclusive.\n"
                               "The limit is the setting REP of the configuration file ZERKANOL.CFG.";
    const QString durMessage = "This value must be between 1 and 50, inclusive.\n"
                               "The limit is the setting DUR of the configuration file ZERKANOL.CFG.";
    OpenTwice("GeneralItem", [&](QDialog& d) {
        auto& rep = *d.findChild<TSpinEditEx*>("ReplicationsSpinEdit");
        auto& dur = *d.findChild<TSpinEditEx*>("DurationSpinEdit");
        Press(Qt::Key_R, Qt::AltModifier);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("5000");
        EXPECT_EQ(rep.cleanText(), "5000");
        Press(Qt::Key_Tab);
        EXPECT_EQ(BoxTexts(), std::vector<QString>{repMessage});
        EXPECT_EQ(QApplication::focusWidget(), &rep);
        Type("500");

        Press(Qt::Key_D, Qt::AltModifier);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("99999999");
        EXPECT_EQ(dur.cleanText(), "99999999");
        ClickButton(d, "OK");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(BoxTexts(), (std::vector<QString>{repMessage, durMessage}));
        EXPECT_EQ(QApplication::focusWidget(), &dur);
        // Enter keeps the number as typed and is refused the same way.
        Type("77");
        Press(Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(BoxTexts().size(), 3u);
        EXPECT_EQ(dur.cleanText(), "77");
        EXPECT_EQ(Info.replications, replications);
        EXPECT_EQ(Info.duration, duration);
        // A whole number: a fraction stays as typed and is refused, naming
        // the field.
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("2,5");
        EXPECT_EQ(dur.cleanText(), "2,5");
        ClickButton(d, "OK");
        EXPECT_TRUE(d.isVisible());
        ASSERT_EQ(BoxTexts().size(), 4u);
        EXPECT_EQ(BoxTexts()[3], "Duration: \"2,5\"; the field takes whole numbers only.");
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("25");
        ClickButton(d, "OK");
    });
    EXPECT_EQ(BoxTexts().size(), 4u);
    EXPECT_EQ(Info.replications, 500);
    EXPECT_EQ(Info.duration, 25);
}

// Two numbers beyond their limits at once (the first left for Help, which
// needs no valid number): leaving the second tells of it once and gives it
// the keyboard back; the first is not told of while the focus only passes
// through it.
TEST_F(TypedNumbersTest, GeneralInformationTellsOfOneNumberAtATime)
{
    const QString repMessage = "This value must be between 0 and 1000, inclusive.\n"
                               "The limit is the setting REP of the configuration file ZERKANOL.CFG.";
    const QString durMessage = "This value must be between 1 and 50, inclusive.\n"
                               "The limit is the setting DUR of the configuration file ZERKANOL.CFG.";
    OpenTwice("GeneralItem", [&](QDialog& d) {
        auto& rep = *d.findChild<TSpinEditEx*>("ReplicationsSpinEdit");
        auto& dur = *d.findChild<TSpinEditEx*>("DurationSpinEdit");
        Press(Qt::Key_D, Qt::AltModifier);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("99999999");
        ClickButton(d, "&Help");
        EXPECT_TRUE(BoxTexts().empty());
        Press(Qt::Key_R, Qt::AltModifier);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("5000");
        Press(Qt::Key_Tab);
        for (int i = 0; i < 10; ++i)
            Settle();
        EXPECT_EQ(BoxTexts(), std::vector<QString>{repMessage});
        EXPECT_EQ(QApplication::focusWidget(), &rep);
        Type("500");
        ClickButton(d, "OK");
        for (int i = 0; i < 10; ++i)
            Settle();
        EXPECT_EQ(BoxTexts(), (std::vector<QString>{repMessage, durMessage}));
        EXPECT_EQ(QApplication::focusWidget(), &dur);
        Type("25");
        ClickButton(d, "OK");
    });
    EXPECT_EQ(Info.replications, 500);
    EXPECT_EQ(Info.duration, 25);
}

// An element a repair left as 4/13 shows the seven digits a single holds,
// and OK keeps it to the last bit.
TEST_F(TypedNumbersTest, AStoredMatrixElementShowsWithoutNoise)
{
    Info.stagematrix[1][1][2] = 4.0f / 13;
    Info.stagematrix[1][2][1] = 1.0f / 3;
    OpenTwice("StageMatrixItem", [](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        EXPECT_EQ(grid.Cells(2, 1), "0.3076923");
        EXPECT_EQ(grid.Cells(1, 2), "0.3333333");
        ClickButton(d, "OK");
    });
    EXPECT_EQ(Info.stagematrix[1][1][2], 4.0f / 13);
    EXPECT_EQ(Info.stagematrix[1][2][1], 1.0f / 3);
}

// Management: Tab into Proportion selects its 0.0500; ".5" typed then is a
// fresh entry, 0.5 in the model and in the saved file, never 0.55.
TEST_F(TypedNumbersTest, TabThenATypedNumberReplacesTheProportion)
{
    AddProportionAction();
    OpenTwice("PopulationManagementItem", [](QDialog& d) {
        auto& proportion = *d.findChild<TFnpNumericEdit*>("ProportionEdit");
        Press(Qt::Key_P, Qt::AltModifier);
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &proportion);
        EXPECT_EQ(proportion.text(), "0.0500");
        EXPECT_EQ(proportion.selectedText(), "0.0500");
        Type(".5");
        EXPECT_EQ(proportion.text(), "0.5000");
        ClickButton(d, "OK");
    });
    EXPECT_EQ(Info.actions[1].proportion, 0.5f);
    EXPECT_TRUE(BoxTexts().empty());

    TempDir dir;
    const std::string saved = dir.file("managed.st");
    dialogs.fileNames.push_back(QString::fromStdString(saved));
    Form().Item("SaveAsItem").trigger();
    const std::string text = ReadAll(saved);
    const std::size_t at = text.find("1 (pop mgmnt)");
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t from = text.find('\n', at) + 1;
    const std::string line = text.substr(from, text.find('\n', from) - from);
    EXPECT_NE(line.find(" 0.5000 "), std::string::npos) << line;
}

// Two cells of a spreadsheet pasted into a Stage Matrix cell are refused at
// once, naming the matrix and quoting the paste; the cell and the model keep
// their number, never 0.53.
TEST_F(TypedNumbersTest, PastedCellsAreRefusedInAStageMatrixCell)
{
    const float before = Info.stagematrix[1][1][1];
    OpenTwice("StageMatrixItem", [this](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        const QString shown = grid.Cells(1, 1);
        ClickCell(grid, 1, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QStringLiteral("0.5\t3"));
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(BoxTexts(), std::vector<QString>{"Stage Matrix: \"0.5\t3\" is not a number."});
        EXPECT_EQ(grid.Cells(1, 1), shown);
        Press(Qt::Key_Return);
        ClickButton(d, "OK");
        Settle();
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Info.stagematrix[1][1][1], before);
    EXPECT_EQ(BoxTexts().size(), 1u);
}

// "1,500" typed key by key into Rmax or a Stage Matrix cell, then OK: it
// reads two ways, and is refused naming the field, the text left as typed
// with the keyboard in it; Ctrl+Z takes it back to what the field showed
// before, and the saved file is the file saved before, never 1.5.
TEST_F(TypedNumbersTest, AThousandsCommaTypedIsRefusedAndCtrlZTakesItBack)
{
    // A type with a growth rate and a ceiling: Rmax in use.
    OpenTwice("PopulationsItem", [](QDialog& d) {
        Press(Qt::Key_D, Qt::AltModifier);
        Press(Qt::Key_Down);
        ClickButton(d, "OK");
    });
    const struct {
        const char* item;
        const char* field;
        std::function<QString(QDialog&)> shown;
        std::function<void(QDialog&)> enter;
    } cases[] = {
        {"PopulationsItem", "Rmax", [](QDialog& d) { return d.findChild<TFnpNumericEdit*>("MaxGrowthRateEdit")->text(); },
         [](QDialog&) { Press(Qt::Key_M, Qt::AltModifier); }},
        {"StageMatrixItem", "Stage Matrix", [](QDialog& d) { return GridOf(d).Cells(1, 1); },
         [](QDialog& d) {
             ClickCell(GridOf(d), 1, 1);
             Press(Qt::Key_A, Qt::ControlModifier);
         }},
    };
    TempDir dir;
    const std::string saved = dir.file("commas.st");
    dialogs.fileNames.push_back(QString::fromStdString(saved));
    Form().Item("SaveAsItem").trigger();
    const std::string before = ReadAll(saved);
    ASSERT_FALSE(before.empty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        sink->boxes.clear();
        OpenTwice(c.item, [this, &c](QDialog& d) {
            const QString shown = c.shown(d);
            c.enter(d);
            Type("1,500");
            ClickButton(d, "OK");
            Settle();
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(BoxTexts().size(), 1u);
            EXPECT_TRUE(BoxTexts()[0].contains(c.field) && BoxTexts()[0].contains("\"1,500\" reads two ways"))
                << BoxTexts()[0].toStdString();
            EXPECT_EQ(c.shown(d), "1,500");
            Press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(c.shown(d), shown);
            ClickButton(d, "OK");
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_EQ(BoxTexts().size(), 1u);
        Form().Item("SaveItem").trigger();
        EXPECT_EQ(ReadAll(saved), before);
    }
}

// A Stage Matrix element is held in single precision: "99.999999" would be
// held as 100, so the cell refuses it, naming the grid and what would be
// held, the text left as typed and in edit. Cancel then leaves the model,
// and the saved file, as they were.
TEST_F(TypedNumbersTest, AStageMatrixCellRefusesANumberASingleWouldHoldAsAnother)
{
    TempDir dir;
    const std::string saved = dir.file("singles.st");
    dialogs.fileNames.push_back(QString::fromStdString(saved));
    Form().Item("SaveAsItem").trigger();
    const std::string before = ReadAll(saved);
    ASSERT_FALSE(before.empty());
    const float element = Info.stagematrix[1][1][1];
    OpenTwice("StageMatrixItem", [this](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        ClickCell(grid, 1, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("99.999999");
        ClickButton(d, "OK");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(BoxTexts(), std::vector<QString>{"Stage Matrix: \"99.999999\" has more digits than the model keeps "
                                                   "(about 7 significant digits); it would be held as 100."});
        EXPECT_EQ(grid.Cells(1, 1), "99.999999");
        ASSERT_NE(grid.InplaceEditor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor());
        ClickButton(d, "Cancel");
    });
    EXPECT_EQ(Info.stagematrix[1][1][1], element);
    EXPECT_EQ(BoxTexts().size(), 1u);
    Form().Item("SaveItem").trigger();
    EXPECT_EQ(ReadAll(saved), before);
}
