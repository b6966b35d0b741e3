// One mistake, one message: a number refused in a dialog of any of the three
// programs is told in one message box, whichever way the person leaves the
// field for the button that checks it, and the box names the field as the
// dialog shows it. The boxes are real: each runs its
// own loop, in which whatever else is pending gets its turn.

#include "each_program.h"
#include "program_fixture.h"

#include "support/modal_steps.h"
#include "support/real_modals.h"
#include "support/window_steps.h"
#include "ui/dialog_services.h"
#include "ui/string_align_grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The message boxes shown for real, each closed with a click on its OK as
// soon as it is up; their texts in the order shown.
class RealBoxes {
public:
    RealBoxes()
    {
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || box == last_)
                return;
            last_ = box;
            texts.push_back(box->text());
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        watch_.start(0);
    }
    std::vector<QString> texts;

private:
    TQtDialogServices qt_;
    TScopedDialogServices installed_{qt_};
    QTimer watch_;
    QPointer<QMessageBox> last_;
};

// A field of a dialog and a text it refuses. The dialog is opened by a menu
// item, or "ChartProperties": Scale in the Trajectory summary.
struct TRefusedField {
    const char* program;
    const char* item;
    const char* field;  // its object name; "cell": a cell of the first row of the grid
    const char* typed;
    // How the box begins: the field named as the dialog shows it (a range
    // message names none).
    const char* told;
    int column = 1;     // the cell's
    // What the person does first (turn Autoscale off, choose a density
    // dependence with Rmax).
    std::function<void(QDialog&)> before = {};
};

// Lets go of the key once a button it pressed has been clicked (a
// button's access key clicks it a moment after it goes down).
void AfterAccessKey(QDialog& d)
{
    EXPECT_TRUE(QTest::qWaitFor([&d] {
        for (QPushButton* button : d.findChildren<QPushButton*>())
            if (button->isDown())
                return false;
        return true;
    }));
    Settle();
}

// Alt with the letter the button's caption marks ("A&pply" is Alt+P).
void PressAccessKeyOf(const QAbstractButton& button)
{
    const QString caption = button.text();
    const qsizetype at = caption.indexOf(QLatin1Char('&'));
    ASSERT_TRUE(at >= 0 && at + 1 < caption.size() && caption[at + 1].isLetter()) << caption.toStdString();
    Press(static_cast<Qt::Key>(Qt::Key_A + (caption[at + 1].toUpper().unicode() - 'A')), Qt::AltModifier);
}

// A way to leave the field for a button that checks it; `applies` says
// whether the dialog has that button.
struct TLeaving {
    const char* name;
    std::function<bool(QDialog&)> applies;
    std::function<void(QDialog&)> leave;
};

std::vector<TLeaving> Leavings()
{
    const auto always = [](QDialog&) { return true; };
    const auto withApply = [](QDialog& d) { return VisibleButton(d, "Apply") != nullptr; };
    return {
        {"a click on OK", always, [](QDialog& d) { Click(ButtonOf(d, "OK")); }},
        // Pressed and let go before anything else runs, as a quick click
        // comes from a busy window system.
        {"a quick click on OK", always,
         [](QDialog& d) {
             QTest::mouseClick(&ButtonOf(d, "OK"), Qt::LeftButton);
             Settle();
         }},
        {"OK's access key", always,
         [](QDialog& d) {
             PressAccessKeyOf(ButtonOf(d, "OK"));
             AfterAccessKey(d);
         }},
        {"Enter", always, [](QDialog&) { Press(Qt::Key_Return); }},
        {"Tab", always, [](QDialog&) { Press(Qt::Key_Tab); }},
        {"a click on Apply", withApply, [](QDialog& d) { Click(ButtonOf(d, "Apply")); }},
        {"Apply's access key", withApply,
         [](QDialog& d) {
             PressAccessKeyOf(ButtonOf(d, "Apply"));
             AfterAccessKey(d);
         }},
    };
}

void PutRefused(QDialog& d, const TRefusedField& f)
{
    if (f.before)
        f.before(d);
    if (std::string(f.field) == "cell") {
        ClickCell(*d.findChild<TStringAlignGrid*>("Grid"), f.column, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type(QString::fromLatin1(f.typed));
        return;
    }
    auto* field = d.findChild<QWidget*>(QString::fromLatin1(f.field));
    ASSERT_NE(field, nullptr) << f.field;
    ASSERT_TRUE(field->isEnabled()) << f.field;
    RetypeField(*field, QString::fromLatin1(f.typed));
}

class RefusalOnceTest : public TProgramTest {};

}  // namespace

// Every dialog with number fields, in the program that has it: the refused
// text, then the field left by each way in turn, on a dialog opened twice
// (the first showing cancelled); exactly one box each time, and the dialog
// stays open for the field to be mended.
TEST_P(RefusalOnceTest, ARefusedNumberIsToldOnceWhicheverWayItIsLeft)
{
    const auto autoscaleOff = [](QDialog& d) {
        auto& autoscale = *d.findChild<QCheckBox*>("AutoscaleCheckBox");
        if (autoscale.isChecked())
            Click(autoscale, QPoint(6, autoscale.height() / 2));
    };
    const auto logistic = [](QDialog& d) { d.findChild<QComboBox*>("DensityDependenceComboBox")->setCurrentIndex(2); };
    const std::vector<TRefusedField> fields = {
        {"Stage", "GeneralItem", "ReplicationsSpinEdit", "50000", "This value must be between 0 and 1000"},
        {"Stage", "StagesItem", "cell", "-0.3", "Average Weight must be 0 or more.", 2},
        {"Stage", "StageMatrixItem", "cell", "abc", "Stage Matrix: \"abc\" is not a number."},
        {"Stage", "StandardDeviationMatrixItem", "cell", "1,500", "Standard Deviation Matrix: \"1,500\" reads two ways"},
        {"Stage", "InitialAbundancesItem", "cell", "-1", "Number must be between 0 and 2147483647."},
        {"Stage", "PopulationManagementItem", "ProportionEdit", "abc", "Proportion of individuals: \"abc\""},
        {"Stage", "PopulationsItem", "MaxGrowthRateEdit", "abc", "Max growth rate (Rmax): \"abc\"", 1, logistic},
        {"Stage", "ChartProperties", "XAxisMaxEdit", "abc", "X-Axis Maximum: \"abc\"", 1, autoscaleOff},
        {"Multi", "GeneralItem", "DurationSpinEdit", "0", "This value must be between 1 and 50"},
        {"Multi", "PopulationsItem", "SurvivalEdit", "-0.3", "This value must be between 0 and 1"},
        {"Multi", "DispersalItem", "AverageDispersalDistanceEdit", "abc", "Average dispersal distance: \"abc\""},
        {"Multi", "ChartProperties", "YAxisMinEdit", "1,500", "Y-Axis Minimum: \"1,500\" reads two ways", 1,
         autoscaleOff},
        {"Single", "GeneralItem", "ReplicationsSpinEdit", "50000", "This value must be between 0 and 1000"},
        {"Single", "PopulationsItem", "GrowthRateEdit", "1,500", "Growth rate (R): \"1,500\" reads two ways"},
        {"Single", "PopulationsItem", "GrowthRateEdit", "-25", "This value must be between 0 and 20"},
        {"Single", "ChartProperties", "YAxisMaxEdit", "abc", "Y-Axis Maximum: \"abc\"", 1, autoscaleOff},
    };
    Open(Is("Stage") ? Copy("pond_turtle.st") : CopySample());  // a management action with a proportion
    {
        RealModals runner;
        RunFromMenu(runner);
    }
    for (const TRefusedField& f : fields) {
        if (!Is(f.program))
            continue;
        for (const TLeaving& way : Leavings()) {
            SCOPED_TRACE(std::string(f.item) + ", " + f.field + " \"" + f.typed + "\" left by " + way.name);
            RealModals real;
            RealBoxes boxes;
            bool applies = true;
            real.steps.push_back([](QDialog& d) { Click(ButtonOf(d, "Cancel")); });
            real.steps.push_back([&](QDialog& d) {
                applies = way.applies(d);
                if (applies) {
                    PutRefused(d, f);
                    way.leave(d);
                    EXPECT_TRUE(d.isVisible());
                }
                Click(ButtonOf(d, "Cancel"));
            });
            if (std::string(f.item) == "ChartProperties") {
                real.steps.push_front([](QDialog& result) {
                    auto& scale = *result.findChild<QToolButton*>(QStringLiteral("ScaleBtn"));
                    Click(scale);
                    Click(scale);
                    PressEscape(result);
                });
                Window().Item("TrajectorySummaryItem").trigger();
                Settle();
            } else {
                for (int showing = 0; showing < 2; ++showing) {
                    Window().Item(f.item).trigger();
                    Settle();
                }
            }
            ASSERT_EQ(boxes.texts.size(), applies ? 1u : 0u) << (boxes.texts.empty() ? "" : boxes.texts[0].toStdString());
            // The box breaks its text into lines of its width.
            if (applies) {
                EXPECT_TRUE(boxes.texts[0].simplified().startsWith(QString::fromLatin1(f.told)))
                    << boxes.texts[0].toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EachProgram, RefusalOnceTest, ::testing::ValuesIn(EachProgram()), EntryName);
