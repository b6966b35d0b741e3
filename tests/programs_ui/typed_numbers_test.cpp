// The typing rules of the number fields, each tried in a real field of each
// program as a person types: the dialog opened through its menu item and
// shown modally for real, closed once and opened again before typing, keys
// to the field that has the keyboard, the model checked after OK. Each case
// is named by the rule it tries, as the help topic "Typing numbers" states
// it. A rule another test already tries in a program's field names that
// test instead of running here again.

#include "each_program.h"
#include "program_fixture.h"

#include "chart/scale_file.h"
#include "core/str_utilx.h"
#include "multi/model_data.h"
#include "stage/model_store.h"
#include "support/modal_steps.h"
#include "support/proportion_action.h"
#include "support/real_modals.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "support/user_input.h"
#include "support/window_steps.h"
#include "ui/scale_form.h"
#include "ui/string_align_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One number field of a program: the dialog it is in, the keys that reach
// it from the dialog's opening, its object name, its name as a refusal
// gives it, and the number the model holds of it.
struct TNumberFieldOf {
    const char* item;
    std::function<void()> reach;
    const char* objectName;
    QString name;
    std::function<double()> stored;
};

// A program's fields for the rules: a field with decimals, a numeric field
// for whole numbers, a field with arrows; what the field with decimals
// keeps (the longest number it takes, one decimal more that it refuses,
// and how many decimals that refusal says).
struct TProgramFields {
    TNumberFieldOf decimal, whole, arrows;
    const char* longest;
    const char* tooLong;
    int keptDecimals;
};

double StageNumber(const std::string& text) { return TextToRealDef(text, -1); }

TProgramFields FieldsOf(const std::string& program)
{
    const TNumberFieldOf arrows{"GeneralItem", [] { Press(Qt::Key_R, Qt::AltModifier); }, "ReplicationsSpinEdit",
                                "Replications",
                                [program] {
                                    return program == "Stage" ? double(Info.replications)
                                                              : double(multi::Model.Replications);
                                }};
    if (program == "Stage")
        return {{"PopulationsItem", [] { Press(Qt::Key_M, Qt::AltModifier); }, "MaxGrowthRateEdit",
                 "Max growth rate (Rmax)", [] { return StageNumber(Info.populations[1].rmaxtext); }},
                {"PopulationsItem", [] { Press(Qt::Key_K, Qt::AltModifier); }, "CarryingCapacityEdit",
                 "Carrying capacity (K)", [] { return StageNumber(Info.populations[1].ktext); }},
                arrows, "1.123456789", "1.1234567891", 9};
    const auto text = [](std::string multi::PopulationRecord::*field) {
        return [field] { return TextToRealDef(multi::Model.Populations[1].*field, -1); };
    };
    // Plurimod's growth rate has no access key of its own: it follows
    // Initial abundance.
    std::function<void()> reachR = [] { Press(Qt::Key_R, Qt::AltModifier); };
    if (program == "Multi")
        reachR = [] {
            Press(Qt::Key_I, Qt::AltModifier);
            Press(Qt::Key_Tab);
        };
    return {{"PopulationsItem", reachR, "GrowthRateEdit", "Growth rate (R)",
             text(&multi::PopulationRecord::GrowthRateText)},
            {"PopulationsItem", [] { Press(Qt::Key_I, Qt::AltModifier); }, "InitialAbundanceEdit",
             "Initial abundance", text(&multi::PopulationRecord::InitialAbundanceText)},
            arrows, "1.12345678", "1.123456789", 8};
}

enum class TFieldKind { Decimal, Whole, Arrows };

class TypedNumbersTest : public TProgramTest {
protected:
    void SetUp() override
    {
        TProgramTest::SetUp();
        fields = FieldsOf(GetParam().name);
        // A model whose population has the fields in use: Strativa's
        // density dependence of a type with Rmax and K, Plurimod's sample.
        if (Is("Multi"))
            Open(CopySample());
        sink = std::make_unique<RecordingSink>();
        ShowActive(Window());
        if (Is("Stage")) {
            OpenTwice(Window(), real, "PopulationsItem", [](QDialog& d) {
                Press(Qt::Key_D, Qt::AltModifier);
                Press(Qt::Key_Down);
                Click(ButtonOf(d, "OK"));
            });
        }
        ASSERT_TRUE(Boxes().empty());
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        sink.reset();
        TProgramTest::TearDown();
    }

    const TNumberFieldOf& Field(TFieldKind kind) const
    {
        return kind == TFieldKind::Decimal ? fields.decimal : kind == TFieldKind::Whole ? fields.whole : fields.arrows;
    }

    std::vector<QString> Boxes() const
    {
        std::vector<QString> texts;
        for (const RecordedBox& box : sink->boxes)
            texts.push_back(QString::fromStdString(box.text));
        return texts;
    }

    TProgramFields fields;
    RealModals real;
    std::unique_ptr<RecordingSink> sink;
};

// What a case sees of the field it types into.
struct TFieldInView {
    QDialog& dialog;
    QLineEdit& edit;  // the field's text
    const TNumberFieldOf& field;
    const TProgramFields& fields;
    std::function<std::vector<QString>()> boxes;

    QString Text() const { return edit.text(); }
    bool HasKeyboard() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus == &edit || (focus && focus->objectName() == field.objectName);
    }
    // The one refusal told, as the field's name and what follows it.
    void ExpectRefusal(const QString& after) const
    {
        const std::vector<QString> told = boxes();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0], field.name + after);
        EXPECT_TRUE(HasKeyboard());
    }
};

struct TTypingCase {
    const char* rule;
    TFieldKind kind;
    // Keys typed into the field, its whole text selected, with the checks
    // inside the dialog.
    std::function<void(TFieldInView&)> type;
    // The number the model then holds after OK; none: the dialog is
    // cancelled and the model keeps what it had.
    std::function<std::optional<double>(const TProgramFields&)> stored;
    // The programs whose field another test tries the rule in (named by
    // the case).
    std::vector<std::string> triedElsewhere = {};
};

std::function<std::optional<double>(const TProgramFields&)> Holds(double value)
{
    return [value](const TProgramFields&) { return std::optional<double>(value); };
}
const std::function<std::optional<double>(const TProgramFields&)> kCancelled = [](const TProgramFields&) {
    return std::optional<double>();
};

void Paste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    Press(Qt::Key_V, Qt::ControlModifier);
}

// Tab leaves the field; a refusal gives the keyboard back.
void Leave()
{
    Press(Qt::Key_Tab);
    Settle();
}

const TTypingCase kCases[] = {
    // The keys in a dialog's number field.
    {"a selected number is replaced by what is typed", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type(".5");
         EXPECT_EQ(f.Text(), "0.5000");
     },
     Holds(0.5),
     // TypedNumbersTest.TabThenATypedNumberReplacesTheProportion (Strativa),
     // MultiTypedNumbersTest.ASelectedGrowthRateIsReplacedByWhatIsTyped.
     {"Single"}},
    {"minus changes the sign wherever it is typed", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("2");
         Press(Qt::Key_End);
         Type("-");
         EXPECT_EQ(f.Text(), "-2.0000");
         Press(Qt::Key_Home);
         Type("-");
         EXPECT_EQ(f.Text(), "2.0000");
     },
     Holds(2)},
    {"minus on a new number shows -0 and is 0", TFieldKind::Whole,
     [](TFieldInView& f) {
         Type("-");
         EXPECT_EQ(f.Text(), "-0");
         Leave();
         EXPECT_EQ(f.Text(), "0");
         EXPECT_TRUE(f.boxes().empty());
     },
     Holds(0)},
    {"the decimal point moves the caret to the first decimal", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("3.25");
         EXPECT_EQ(f.Text(), "3.2500");
     },
     Holds(3.25)},
    {"a digit among the decimals takes the place of the next one", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("1.55");
         Press(Qt::Key_Home);
         Press(Qt::Key_Right);
         Press(Qt::Key_Right);
         Type("7");
         EXPECT_EQ(f.Text(), "1.7500");
     },
     Holds(1.75)},
    {"a digit replaces a selected part", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("2.75");
         Press(Qt::Key_Home);
         Press(Qt::Key_Right, Qt::ShiftModifier);
         Type("3");
         EXPECT_EQ(f.Text(), "3.7500");
     },
     Holds(3.75)},
    {"the decimal point leaves a selected part and moves the caret", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("12.75");
         Press(Qt::Key_Home);
         Press(Qt::Key_Right, Qt::ShiftModifier);
         Type(".");
         EXPECT_EQ(f.Text(), "12.7500");
         Type("9");
         EXPECT_EQ(f.Text(), "12.9500");
     },
     Holds(12.95)},
    {"a comma before any decimal is read with the text", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("12,75");
         EXPECT_EQ(f.Text(), "12,75");
         Leave();
         EXPECT_EQ(f.Text(), "12.7500");
     },
     Holds(12.75)},
    {"a comma on a new number is read with the text", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type(",5");
         EXPECT_EQ(f.Text(), ",5");
     },
     Holds(0.5)},
    {"a comma after typed decimals moves the caret to them", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("12.75");
         Press(Qt::Key_Home);
         Press(Qt::Key_Right);
         Press(Qt::Key_Right);
         Type(",5");
         EXPECT_EQ(f.Text(), "12.5500");
     },
     Holds(12.55)},
    {"a comma among the decimals is a second mark", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("1.5,");
         EXPECT_EQ(f.Text(), "1.5,");
         Leave();
         f.ExpectRefusal(": \"1.5,\" is not a number.");
         EXPECT_EQ(f.Text(), "1.5,");
     },
     kCancelled},
    {"any other character is kept as typed and read with the text", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("1e-3");
         EXPECT_EQ(f.Text(), "1e-3");
         Leave();
         EXPECT_TRUE(f.boxes().empty());
     },
     Holds(0.001)},
    {"Ctrl+Z undoes the keys typed in a row, Ctrl+Y and Ctrl+Shift+Z redo them", TFieldKind::Decimal,
     [](TFieldInView& f) {
         const QString before = f.Text();
         Type("3.5");
         Press(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_EQ(f.Text(), before);
         Press(Qt::Key_Y, Qt::ControlModifier);
         EXPECT_EQ(f.Text(), "3.5000");
         Press(Qt::Key_Z, Qt::ControlModifier);
         Press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
         EXPECT_EQ(f.Text(), "3.5000");
     },
     Holds(3.5)},
    {"a move of the caret starts a new change to undo", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("3");
         Press(Qt::Key_End);
         Type("7");
         EXPECT_EQ(f.Text(), "3.00007");
         Press(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_EQ(f.Text(), "3.0000");
     },
     Holds(3)},
    {"Ctrl+Z after a refusal brings back the text before the refused entry", TFieldKind::Decimal,
     [](TFieldInView& f) {
         const QString before = f.Text();
         Type("1,500");
         Leave();
         ASSERT_EQ(f.boxes().size(), 1u);
         Press(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_EQ(f.Text(), before);
     },
     kCancelled,
     // TypedNumbersTest.AThousandsCommaTypedIsRefusedAndCtrlZTakesItBack,
     // MultiTypedNumbersTest.AThousandsCommaInRIsRefusedAndAltNeverTypes.
     {"Stage", "Single"}},
    {"Alt with a letter never types into a number field", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("1.4");
         // The letter of the numeric field for whole numbers.
         f.fields.whole.reach();
         EXPECT_EQ(QApplication::focusWidget()->objectName(), f.fields.whole.objectName);
         EXPECT_EQ(f.Text(), "1.4000");
     },
     Holds(1.4)},
    // The fields with arrows.
    {"a minus goes where it is typed in a field with arrows", TFieldKind::Arrows,
     [](TFieldInView& f) {
         Type("5-");
         EXPECT_EQ(f.Text(), "5-");
         Leave();
         f.ExpectRefusal(": \"5-\" is not a number.");
     },
     kCancelled},
    {"a comma stays a comma in a field with arrows", TFieldKind::Arrows,
     [](TFieldInView& f) {
         Type("2,5");
         EXPECT_EQ(f.Text(), "2,5");
         Leave();
         f.ExpectRefusal(": \"2,5\"; the field takes whole numbers only.");
         EXPECT_EQ(f.Text(), "2,5");
     },
     kCancelled},
    {"Ctrl+Z undoes typing in a field with arrows", TFieldKind::Arrows,
     [](TFieldInView& f) {
         const QString before = f.Text();
         Type("12");
         EXPECT_EQ(f.Text(), "12");
         Press(Qt::Key_Z, Qt::ControlModifier);
         EXPECT_EQ(f.Text(), before);
     },
     kCancelled},
    {"Alt with a letter never types into a field with arrows", TFieldKind::Arrows,
     [](TFieldInView& f) {
         Type("12");
         Press(Qt::Key_D, Qt::AltModifier);
         EXPECT_EQ(QApplication::focusWidget()->objectName(), "DurationSpinEdit");
         EXPECT_EQ(f.Text(), "12");
     },
     Holds(12)},
    // What a field reads as a number.
    {"a thousands comma is refused", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("-1,500");
         EXPECT_EQ(f.Text(), "-1,500");
         Leave();
         f.ExpectRefusal(": \"-1,500\" reads two ways, as -1.5 or as -1500. Please type a point as the decimal "
                         "mark (-1.5), or the number without a comma (-1500).");
         EXPECT_EQ(f.Text(), "-1,500");
     },
     kCancelled},
    {"a thousands comma is refused in a field for whole numbers", TFieldKind::Whole,
     [](TFieldInView& f) {
         Type("12,345");
         Leave();
         ASSERT_EQ(f.boxes().size(), 1u);
         EXPECT_TRUE(f.boxes()[0].startsWith(f.field.name + ": \"12,345\" reads two ways"))
             << f.boxes()[0].toStdString();
     },
     kCancelled},
    {"a thousands comma is refused in a field with arrows", TFieldKind::Arrows,
     [](TFieldInView& f) {
         Type("1,000");
         Leave();
         ASSERT_EQ(f.boxes().size(), 1u);
         EXPECT_TRUE(f.boxes()[0].startsWith(f.field.name + ": \"1,000\" reads two ways"))
             << f.boxes()[0].toStdString();
     },
     kCancelled},
    {"a comma after a leading 0 is a decimal comma", TFieldKind::Decimal, [](TFieldInView&) { Type("0,500"); },
     Holds(0.5)},
    {"a field for whole numbers refuses a decimal mark, even before zeros", TFieldKind::Whole,
     [](TFieldInView& f) {
         Type("2.0");
         EXPECT_EQ(f.Text(), "2.0");
         Leave();
         f.ExpectRefusal(": \"2.0\"; the field takes whole numbers only.");
     },
     kCancelled},
    {"letters are no number", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("2x");
         Leave();
         f.ExpectRefusal(": \"2x\" is not a number.");
     },
     kCancelled},
    {"a number beyond the limits gets the range message", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("25");
         Leave();
         ASSERT_EQ(f.boxes().size(), 1u);
         EXPECT_EQ(f.boxes()[0], "This value must be between 0 and 20, inclusive.");
         EXPECT_TRUE(f.HasKeyboard());
     },
     kCancelled},
    // Pasting.
    {"a paste is one number, its blanks and line end ignored", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Paste(" 2.5 \r\n");
         EXPECT_EQ(f.Text(), "2.5000");
     },
     Holds(2.5)},
    {"pasted cells are refused at once", TFieldKind::Decimal,
     [](TFieldInView& f) {
         const QString before = f.Text();
         Paste("0.5\t3");
         f.ExpectRefusal(": \"0.5\t3\" is not a number.");
         EXPECT_EQ(f.Text(), before);
     },
     kCancelled,
     // MultiTypedNumbersTest.ASelectedGrowthRateIsReplacedByWhatIsTyped.
     {"Single"}},
    {"grouping is read with a decimal mark of the other kind", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Paste("1,234.5");
         EXPECT_EQ(f.Text(), "1234.5000");
     },
     kCancelled},
    {"grouping without a decimal mark of the other kind is no number", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Paste("1,234,567");
         EXPECT_EQ(f.Text(), "1,234,567");
         Leave();
         f.ExpectRefusal(": \"1,234,567\" is not a number.");
         Press(Qt::Key_A, Qt::ControlModifier);
         Paste("2 000");
         Leave();
         ASSERT_EQ(f.boxes().size(), 2u);
         EXPECT_EQ(f.boxes()[1], f.field.name + ": \"2 000\" is not a number.");
     },
     kCancelled},
    {"a paste that reads two ways is refused at once", TFieldKind::Arrows,
     [](TFieldInView& f) {
         const QString before = f.Text();
         Paste("1,500");
         ASSERT_EQ(f.boxes().size(), 1u);
         EXPECT_TRUE(f.boxes()[0].startsWith(f.field.name + ": \"1,500\" reads two ways"))
             << f.boxes()[0].toStdString();
         EXPECT_EQ(f.Text(), before);
     },
     kCancelled},
    // What a refusal says.
    {"a text longer than 40 characters is quoted by its start and length", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type(QString(44, '1') + "x");
         Leave();
         f.ExpectRefusal(": \"" + QString(40, '1') + QString::fromUtf8("\xE2\x80\xA6") +
                         "\" (45 characters) is not a number.");
     },
     kCancelled},
    {"a character that looks like another is named by its code", TFieldKind::Decimal,
     [](TFieldInView& f) {
         for (const QString& key : {QString("1"), QString(QChar(0x066B)), QString("5")})
             KeyOfText(QApplication::focusWidget(), key);
         Leave();
         f.ExpectRefusal(QString::fromUtf8(": \"1\xD9\xAB" "5\" (U+066B) is not a number."));
     },
     kCancelled},
    // How many decimals a field keeps.
    // The model then holds a number shown with 5 decimals.
    {"digits after the last decimal are kept", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type("1.2345");
         Press(Qt::Key_End);
         Type("6");
         EXPECT_EQ(f.Text(), "1.23456");
     },
     Holds(1.23456)},
    {"a number the model holds is shown in full", TFieldKind::Decimal,
     [](TFieldInView& f) { EXPECT_EQ(f.Text(), "1.23456"); }, Holds(1.23456)},
    {"the most decimals the field keeps are taken", TFieldKind::Decimal,
     [](TFieldInView& f) { Type(f.fields.longest); },
     [](const TProgramFields& fields) { return std::optional<double>(std::stod(fields.longest)); }},
    {"more decimals than the field keeps are refused", TFieldKind::Decimal,
     [](TFieldInView& f) {
         Type(f.fields.tooLong);
         Leave();
         f.ExpectRefusal(": \"" + QString::fromStdString(f.fields.tooLong) + "\"; the field takes at most " +
                         QString::number(f.fields.keptDecimals) + " decimals.");
     },
     kCancelled},
};

}  // namespace

// Each rule in the program's field: the keys, what the field shows, the
// refusal it tells and the number the model holds after OK.
TEST_P(TypedNumbersTest, EachRuleOfTypingNumbersHoldsInARealField)
{
    for (const TTypingCase& c : kCases) {
        SCOPED_TRACE(c.rule);
        if (std::find(c.triedElsewhere.begin(), c.triedElsewhere.end(), GetParam().name) != c.triedElsewhere.end())
            continue;
        sink->boxes.clear();
        const TNumberFieldOf& field = Field(c.kind);
        const double before = field.stored();
        const std::optional<double> stored = c.stored(fields);
        OpenTwice(Window(), real, field.item, [&](QDialog& d) {
            field.reach();
            auto* widget = d.findChild<QWidget*>(field.objectName);
            ASSERT_NE(widget, nullptr);
            auto* edit = qobject_cast<QLineEdit*>(widget);
            if (!edit)
                edit = widget->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            TFieldInView view{d, *edit, field, fields, [this] { return Boxes(); }};
            ASSERT_TRUE(view.HasKeyboard());
            Press(Qt::Key_A, Qt::ControlModifier);
            c.type(view);
            if (stored) {
                Click(ButtonOf(d, "OK"));
                EXPECT_FALSE(d.isVisible()) << (Boxes().empty() ? "" : Boxes()[0].toStdString());
            } else {
                Click(ButtonOf(d, "Cancel"));
            }
        });
        if (stored) {
            EXPECT_DOUBLE_EQ(field.stored(), *stored);
            // A zero is held without a sign, which a file would write as "-0".
            EXPECT_FALSE(std::signbit(field.stored()));
            EXPECT_TRUE(Boxes().empty()) << Boxes()[0].toStdString();
        } else {
            EXPECT_EQ(field.stored(), before);
        }
    }
}

// Where the system writes numbers with a decimal comma, the fields show a
// comma and it is their decimal point: "1,500" typed is 1.5.
TEST_P(TypedNumbersTest, UnderADecimalCommaLocaleTheCommaIsTheDecimalPoint)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Restart();
    ShowActive(Window());
    OpenTwice(Window(), real, fields.decimal.item, [this](QDialog& d) {
        fields.decimal.reach();
        auto& edit = *d.findChild<QLineEdit*>(fields.decimal.objectName);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("1,500");
        EXPECT_EQ(edit.text(), "1,5000");
        Leave();
        Click(ButtonOf(d, "OK"));
    });
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(fields.decimal.stored(), 1.5);
    EXPECT_TRUE(Boxes().empty());
}

// Alt with the letter of a limit that Autoscale has disabled types nothing
// into the chart's title, a text field: Chart Properties opened from the
// Trajectory summary's Scale, closed once and opened again, the keys sent
// to the title; after OK and File, Save the chart settings beside the model
// hold the title as it was.
TEST_P(TypedNumbersTest, AltWithTheLetterOfADisabledLimitTypesNothingIntoTheChartTitle)
{
    const std::string path = CopySample();
    Open(path);
    RunFromMenu(real);
    QString title;
    real.steps.push_back([](QDialog& d) { Click(static_cast<TScaleForm&>(d).CancelButton()); });
    real.steps.push_back([&title](QDialog& d) {
        auto& form = static_cast<TScaleForm&>(d);
        ASSERT_TRUE(form.AutoscaleCheckBox().isChecked());
        Press(Qt::Key_T, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget(), &form.TitleEdit());
        title = form.TitleEdit().text();
        Press(Qt::Key_End);
        // The letters of the four limits, and one no label has.
        for (const Qt::Key key : {Qt::Key_I, Qt::Key_M, Qt::Key_N, Qt::Key_U, Qt::Key_Q})
            Press(key, Qt::AltModifier);
        EXPECT_EQ(form.TitleEdit().text(), title);
        EXPECT_EQ(QApplication::focusWidget(), &form.TitleEdit());
        Click(form.OkButton());
    });
    real.steps.push_front([](QDialog& result) {
        auto& scale = *result.findChild<QToolButton*>(QStringLiteral("ScaleBtn"));
        Click(scale);
        Click(scale);
        PressEscape(result);
    });
    Window().Item("TrajectorySummaryItem").trigger();
    Settle();
    ASSERT_FALSE(title.isEmpty());
    Window().Item("SaveItem").trigger();
    const std::string settings = ReadAll(ScaleFileName(path));
    EXPECT_NE(settings.find("=" + title.toStdString() + "\r\n"), std::string::npos) << settings;
    EXPECT_TRUE(Boxes().empty()) << Boxes()[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(EachProgram, TypedNumbersTest, ::testing::ValuesIn(EachProgram()), EntryName);

namespace {

// Strativa's own number fields: the cells of its grids.
class StageTypedNumbersTest : public TypedNumbersTest {};

TStringAlignGrid& GridOf(QDialog& d) { return *d.findChild<TStringAlignGrid*>("Grid"); }

}  // namespace

// A Stage Matrix cell: a thousands comma is refused naming the grid, the
// cell in edit with its text; Ctrl+Z undoes within the edit; Alt with a
// letter no button answers types nothing into the cell. (A comma stays a
// comma: TypedNumbersTest.ACommaIsTheDecimalPointInEveryNumberCell; Ctrl+Z
// in a cell opened again after a refusal:
// TypedNumbersTest.AThousandsCommaTypedIsRefusedAndCtrlZTakesItBack; pasted
// cells and grouping: TypedNumbersTest.PastedCellsAreRefusedInAStageMatrixCell
// and AStageMatrixCellTakesWhatIsTypedOrRefusesIt; the decimals a cell
// keeps: KeptNumbersTest.AGridCellTakesNoMoreDecimalsThanTheFileKeeps.)
TEST_P(StageTypedNumbersTest, AStageMatrixCellFollowsTheRulesOfAGridCell)
{
    const float element = Info.stagematrix[1][1][1];
    OpenTwice(Window(), real, "StageMatrixItem", [this](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        const QString shown = grid.Cells(1, 1);
        ClickCell(grid, 1, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        {
            SCOPED_TRACE("a thousands comma is refused in a grid cell");
            Type("12,345");
            Click(ButtonOf(d, "OK"));
            ASSERT_EQ(Boxes().size(), 1u);
            EXPECT_TRUE(Boxes()[0].startsWith("Stage Matrix: \"12,345\" reads two ways")) << Boxes()[0].toStdString();
            EXPECT_EQ(grid.Cells(1, 1), "12,345");
            ASSERT_NE(grid.InplaceEditor(), nullptr);
            EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor());
        }
        {
            SCOPED_TRACE("Ctrl+Z undoes what is typed in a cell");
            Press(Qt::Key_A, Qt::ControlModifier);
            Type("0.25");
            EXPECT_EQ(grid.InplaceEditor()->text(), "0.25");
            Press(Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(grid.InplaceEditor()->text(), "12,345");
        }
        {
            SCOPED_TRACE("Alt with a letter never types into a cell");
            Press(Qt::Key_A, Qt::ControlModifier);
            Type("0.5");
            QTest::keyClick(QApplication::focusWidget(), 'q', Qt::AltModifier);
            Settle();
            ASSERT_NE(grid.InplaceEditor(), nullptr);
            EXPECT_EQ(grid.InplaceEditor()->text(), "0.5");
        }
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(shown);
        Click(ButtonOf(d, "OK"));
    });
    EXPECT_EQ(Info.stagematrix[1][1][1], element);
    EXPECT_EQ(Boxes().size(), 1u);
}

// The proportion of a management action keeps 4 decimals: "0.12345" is
// refused, naming the choice that captions it; "0.1234" is taken.
TEST_P(StageTypedNumbersTest, TheProportionKeepsFourDecimals)
{
    AddProportionAction();
    OpenTwice(Window(), real, "PopulationManagementItem", [this](QDialog& d) {
        Press(Qt::Key_P, Qt::AltModifier);
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "ProportionEdit");
        Type("0.12345");
        Leave();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], "Proportion of individuals: \"0.12345\"; the field takes at most 4 decimals.");
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "ProportionEdit");
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("0.1234");
        Click(ButtonOf(d, "OK"));
    });
    EXPECT_EQ(Info.actions[1].proportion, 0.1234f);
    EXPECT_EQ(Boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Strativa, StageTypedNumbersTest, ::testing::Values(TProgramEntry{"Stage", &MakeStageDriver}),
                         EntryName);

namespace {

// Plurimod's own number fields: Dispersal and Correlation.
class MultiOwnTypedNumbersTest : public TypedNumbersTest {};

}  // namespace

// The maximum dispersal rate keeps 3 decimals: "0.1234" is refused naming
// the field, "0.123" is taken.
TEST_P(MultiOwnTypedNumbersTest, TheMaximumDispersalRateKeepsThreeDecimals)
{
    OpenTwice(Window(), real, "DispersalItem", [this](QDialog& d) {
        Press(Qt::Key_R, Qt::AltModifier);
        ASSERT_EQ(QApplication::focusWidget()->objectName(), "MaximumDispersalRateEdit");
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("0.1234");
        Leave();
        ASSERT_EQ(Boxes().size(), 1u);
        EXPECT_EQ(Boxes()[0], "Maximum dispersal rate: \"0.1234\"; the field takes at most 3 decimals.");
        EXPECT_EQ(QApplication::focusWidget()->objectName(), "MaximumDispersalRateEdit");
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("0.123");
        Click(ButtonOf(d, "OK"));
    });
    EXPECT_EQ(TextToRealDef(multi::Model.DistanceFunctions.MaxDispersalRateText, -1), 0.123);
    EXPECT_EQ(Boxes().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Plurimod, MultiOwnTypedNumbersTest,
                         ::testing::Values(TProgramEntry{"Multi", &MakeMultiDriver}), EntryName);
