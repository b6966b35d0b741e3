// What a refused number looks like to the person who typed or pasted it,
// in the program's windows opened through the Model menu, each dialog
// closed once and opened again before typing: the box names the field as
// the dialog shows it, quotes a long paste by its start and length, names
// a character that looks like another by its code, fits the screen with
// its OK button in reach, and one mistake is told once.

#include "new_model_window.h"
#include "stage/model_store.h"
#include "stage_ui/stage_form.h"
#include "support/real_modals.h"
#include "support/recording_sink.h"
#include "ui/dialog_services.h"
#include "ui/numeric_edit.h"
#include "ui/spin_edit_ex.h"
#include "ui/string_align_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A paste of several cells, far longer than any box could quote.
QString LongPaste() { return QString(100000, QLatin1Char('7')).replace(50000, 1, QLatin1Char('\t')); }

// The message boxes as the program shows them, for real.
class RefusalBoxTest : public NewModelWindowTest {
protected:
    TQtDialogServices qtDialogs;
};

using RecordedRefusalTest = RecordedNewModelWindowTest;

}  // namespace

// A paste of 100,000 characters with a tab into the Proportion: the box
// that refuses it stays within the screen, quotes the paste's start and
// length, and its OK closes it; the proportion is as it was.
TEST_F(RefusalBoxTest, ARefusedLongPasteIsToldInABoxThatFitsTheScreen)
{
    AddProportionAction();
    OpenTwice("PopulationManagementItem", [this](QDialog& d) {
        auto& proportion = *d.findChild<TFnpNumericEdit*>("ProportionEdit");
        Press(Qt::Key_P, Qt::AltModifier);
        Press(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &proportion);
        QApplication::clipboard()->setText(LongPaste());

        TScopedDialogServices realBoxes(qtDialogs);
        QRect boxFrame, screen;
        QString shown;
        QPointer<QMessageBox> box;
        QTimer::singleShot(0, [&] {
            box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxFrame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            shown = box->text();
            QPushButton* ok = qobject_cast<QPushButton*>(box->button(QMessageBox::Ok));
            ASSERT_NE(ok, nullptr);
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        Press(Qt::Key_V, Qt::ControlModifier);
        EXPECT_TRUE(box.isNull() || !box->isVisible());
        EXPECT_TRUE(screen.contains(boxFrame)) << boxFrame.width() << "x" << boxFrame.height() << " on "
                                               << screen.width() << "x" << screen.height();
        // The box breaks the message into lines of its width.
        EXPECT_EQ(shown.simplified().toStdString(), "Proportion of individuals: \"" + std::string(40, '7') +
                                           "\xE2\x80\xA6\" (100000 characters) is not a number.");
        EXPECT_EQ(proportion.text(), "0.0500");
        ClickButton(d, "Cancel");
    });
    EXPECT_EQ(Info.actions[1].proportion, 0.05f);
}

// Any message, however long, is laid out within the screen: one long line
// without a blank, and a thousand short lines.
TEST_F(RefusalBoxTest, NoMessageBoxOutgrowsTheScreen)
{
    for (const QString& text : {QString(30000, QLatin1Char('x')), QStringLiteral("line\n").repeated(1000)}) {
        QRect boxFrame, screen;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxFrame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        EXPECT_EQ(qtDialogs.ShowMessageBox(&Form(), TBoxIcon::Error, QStringLiteral("Error"), text, TBoxButtons::Ok),
                  TBoxAnswer::Ok);
        EXPECT_TRUE(screen.contains(boxFrame)) << boxFrame.width() << "x" << boxFrame.height();
    }
}

// The Proportion and the Number of individuals are captioned by the radio
// buttons that choose them: a refusal names each so.
TEST_F(RecordedRefusalTest, TheManagementFieldsAreNamedByTheirChoices)
{
    AddProportionAction();
    OpenTwice("PopulationManagementItem", [](QDialog& d) {
        QApplication::clipboard()->setText(QStringLiteral("0.5\t3"));
        d.findChild<TFnpNumericEdit*>("ProportionEdit")->setFocus();
        Press(Qt::Key_V, Qt::ControlModifier);
        for (QRadioButton* choice : d.findChildren<QRadioButton*>())
            if (choice->text() == "&Number of individuals:")
                Click(*choice);
        auto* number = d.findChild<TSpinEditEx*>("NumberSpinEdit");
        ASSERT_TRUE(number->isEnabled());
        number->setFocus();
        Press(Qt::Key_V, Qt::ControlModifier);
        ClickButton(d, "Cancel");
    });
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{"Proportion of individuals: \"0.5\t3\" is not a number.",
                                                 "Number of individuals: \"0.5\t3\" is not a number."}));
}

// A negative weight and a click on OK: one box, the cell in edit. A weight
// typed with the Arabic decimal separator is quoted with its code, as
// typed, never as a comma.
TEST_F(RecordedRefusalTest, AStageWeightIsRefusedOnceAndQuotedAsTyped)
{
    OpenTwice("StagesItem", [this](QDialog& d) {
        TStringAlignGrid& grid = GridOf(d);
        ClickCell(grid, TStageForm::kWeightCol, 1);
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("-0.3");
        ClickButton(d, "OK");
        EXPECT_EQ(BoxTexts(), std::vector<QString>{"Average Weight must be 0 or more."});
        ASSERT_NE(grid.InplaceEditor(), nullptr);
        EXPECT_EQ(QApplication::focusWidget(), grid.InplaceEditor());

        Press(Qt::Key_A, Qt::ControlModifier);
        Type("1");
        KeyOfText(QApplication::focusWidget(), QString(QChar(0x066B)));
        Type("5");
        ClickButton(d, "OK");
        EXPECT_EQ(BoxTexts().size(), 2u);
        EXPECT_EQ(BoxTexts().back(), QString::fromUtf8("Average Weight: \"1\u066B5\" (U+066B) is not a valid number."));
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("1.5");
        ClickButton(d, "OK");
        EXPECT_FALSE(d.isVisible());
    });
    EXPECT_EQ(Info.stageprops[1].value2text, "1.5");
    EXPECT_EQ(BoxTexts().size(), 2u);
}
