#include "ui/dialog_services.h"

#include "core/typed_number.h"

#include "support/user_input.h"

#include "support/qt_gtest_print.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The question before a file that another program changed is replaced, as
// the Qt dialogs show it: its three buttons, each reached by its key, and
// Enter and Escape both cancel, so that no stray key replaces the file.
TEST(QtDialogServices, TheOverwriteQuestionAnswersByItsButtons)
{
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        TBoxAnswer answer;
    };
    const Case cases[] = {
        {"Alt+O", Qt::Key_O, Qt::AltModifier, TBoxAnswer::Overwrite},
        {"Alt+A", Qt::Key_A, Qt::AltModifier, TBoxAnswer::SaveAs},
        {"Alt+C", Qt::Key_C, Qt::AltModifier, TBoxAnswer::Cancel},
        {"Enter", Qt::Key_Return, Qt::NoModifier, TBoxAnswer::Cancel},
        {"Escape", Qt::Key_Escape, Qt::NoModifier, TBoxAnswer::Cancel},
    };
    TQtDialogServices qtDialogs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no question shown";
                for (QWidget* window : QApplication::topLevelWidgets())
                    if (auto* other = qobject_cast<QMessageBox*>(window))
                        other->reject();
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowActive(box.data()));
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            Press(c.key, c.modifiers);
            // A button's key clicks it as the mouse would, shown pressed for
            // a moment first.
            (void)QTest::qWaitFor([&box] { return !box || !box->isVisible(); });
            if (box && box->isVisible()) {
                ADD_FAILURE() << "the key left the question open";
                box->reject();
            }
        });
        EXPECT_EQ(qtDialogs.ShowMessageBox(nullptr, TBoxIcon::Warning, "Confirm", "m.st was changed.",
                                           TBoxButtons::OverwriteSaveAsCancel),
                  c.answer);
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"&Cancel", "&Overwrite", "Save &As..."}));
    }
}

}  // namespace

// The text a message box is given: each paragraph stays one, for the box
// to wrap at its own width (its lines then end where the box's do, never
// where a narrower layout broke them first); a path is kept whole, its
// blanks not breaking a line, a line breaking only after a separator.
TEST(MessageBoxText, AParagraphStaysOneAndAPathBreaksOnlyAfterASeparator)
{
    const QFont font = QApplication::font();
    const QSize screen(1280, 1024);
    const QString twoWays = QString::fromStdString(
        NumberRefusalMessage(TNumberRefusal::ReadsTwoWays, "Maximum growth rate (Rmax)", "1,500"));
    const QString lines = QStringLiteral("Save changes to meadow.st?\nResults will not be saved.");
    for (const QString& text : {twoWays, lines})
        EXPECT_EQ(MessageBoxText(text, font, screen), text);

    const QString path = QStringLiteral(
        "/home/ecologist/field seasons 2026/upper river valley/census plots/a_very_long_folder_name_"
        "without_any_blank_in_it_at_all/meadow herb census.SCL");
    const QString warning = QStringLiteral("The chart settings of meadow herb census.st cannot be kept: ") + path +
                            QStringLiteral(" holds the chart settings of a model of another kind with the same name.");
    const QString given = MessageBoxText(warning, font, screen);
    EXPECT_FALSE(given.contains(QLatin1Char('\n')));
    QString read = given;
    read.remove(QChar(0x200B));
    read.replace(QChar(0x00A0), QLatin1Char(' '));
    EXPECT_EQ(read, warning);
    // The path is one word: no blank in it breaks a line, and a line may
    // break after its separators only.
    const qsizetype from = given.indexOf(QLatin1Char('/')), to = given.indexOf(QStringLiteral(".SCL"));
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    EXPECT_FALSE(given.mid(from, to - from).contains(QLatin1Char(' ')));
    for (qsizetype at = given.indexOf(QChar(0x200B)); at >= 0; at = given.indexOf(QChar(0x200B), at + 1))
        EXPECT_TRUE(at > 0 && given[at - 1] == QLatin1Char('/')) << at;
    EXPECT_TRUE(given.contains(QStringLiteral("cannot be kept: /")));
    EXPECT_TRUE(given.contains(QStringLiteral("census.SCL holds the chart settings")));
}
