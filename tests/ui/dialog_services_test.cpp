#include "ui/dialog_services.h"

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
        EXPECT_EQ(buttons, (QStringList{"&Overwrite", "Cancel", "Save &As..."}));
    }
}

}  // namespace
