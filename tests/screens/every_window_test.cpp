// What holds in every window and dialog of the three programs, checked over
// all the windows the screenshot tool pictures, each built as a user sees
// it: every number field (numeric edit, spin edit) is named in its
// refusals as the window shows it (its label, the radio button or check
// box that chooses it, its group box), never "This field"; each access key
// stands for one field or button, each button of a dialog has one, and one
// whose target is disabled or absent changes nothing.

#include "screen_registry.h"
#include "support/screen_driver.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_modals.h"
#include "ui/field_name.h"
#include "ui/numeric_edit.h"
#include "ui/qt_message_sink.h"
#include "ui/spin_edit_ex.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSet>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

TEST(EveryWindow, EveryNumberFieldIsNamedAsTheWindowShowsIt)
{
    UseScreenSettings();
    ScriptedDialogs dialogs;
    ScriptedModals modals;
    TQtMessageSink messages;
    int fields = 0;
    for (const TScreen& screen : Screens()) {
        SCOPED_TRACE(screen.Program + "-" + screen.Window);
        const std::unique_ptr<QWidget> window = screen.Make();
        std::vector<const QWidget*> numberFields;
        for (const QWidget* edit : window->findChildren<TFnpNumericEdit*>())
            numberFields.push_back(edit);
        for (const QWidget* spin : window->findChildren<TSpinEditEx*>())
            numberFields.push_back(spin);
        for (const QWidget* field : numberFields) {
            ++fields;
            EXPECT_NE(FieldName(*field), "This field") << field->objectName().toStdString();
        }
    }
    EXPECT_GT(fields, 20);  // the windows were built with their fields
}

namespace {

// The access key a caption marks ("Max&imum:" is I), or none; "&&" is an
// ampersand shown.
std::optional<QChar> AccessKey(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != QLatin1Char('&'))
            continue;
        if (text[i + 1] == QLatin1Char('&')) {
            ++i;
            continue;
        }
        return text[i + 1].toUpper();
    }
    return std::nullopt;
}

// One access key of a window: the caption that marks it and the widget it
// goes to.
struct TAccessKey {
    QChar key;
    QString caption;
    const QWidget* target;
};

// Every access key the window shows: labels of fields, buttons, check boxes
// and radio buttons, group boxes and the menu bar.
std::vector<TAccessKey> AccessKeys(const QWidget& window)
{
    std::vector<TAccessKey> keys;
    auto shown = [&window](const QWidget* w) { return w->window() == &window && w->isVisibleTo(&window); };
    auto add = [&keys](const QString& caption, const QWidget* target) {
        if (const std::optional<QChar> key = AccessKey(caption))
            keys.push_back({*key, caption, target});
    };
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (shown(label) && label->buddy())
            add(label->text(), label->buddy());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        if (shown(button))
            add(button->text(), button);
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        if (shown(group) && group->isCheckable())
            add(group->title(), group);
    for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
        if (shown(bar))
            for (const QAction* action : bar->actions())
                if (action->isVisible())
                    add(action->text(), bar);
    return keys;
}

// Everything a key could change in the window: the texts of its fields and
// the states of its buttons and lists.
QStringList WindowState(const QWidget& window)
{
    QStringList state;
    for (const QLineEdit* edit : window.findChildren<QLineEdit*>())
        state << edit->objectName() + "=" + edit->text();
    for (const QTextEdit* edit : window.findChildren<QTextEdit*>())
        state << edit->objectName() + "=" + edit->toPlainText();
    for (const QPlainTextEdit* edit : window.findChildren<QPlainTextEdit*>())
        state << edit->objectName() + "=" + edit->toPlainText();
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        state << button->text() + "=" + QString::number(button->isChecked());
    for (const QComboBox* combo : window.findChildren<QComboBox*>())
        state << combo->objectName() + "=" + QString::number(combo->currentIndex());
    return state;
}

// A field a person types into.
bool TakesTyping(const QWidget& widget)
{
    if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
        return !edit->isReadOnly() && !qobject_cast<const QAbstractSpinBox*>(edit->parentWidget());
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(&widget))
        return !spin->isReadOnly();
    if (const auto* edit = qobject_cast<const QTextEdit*>(&widget))
        return !edit->isReadOnly();
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(&widget))
        return !edit->isReadOnly();
    return false;
}

class WindowsOnShow {
public:
    template <class Check>
    void ForEach(Check check)
    {
        ScriptedDialogs dialogs;
        ScriptedModals modals;
        TQtMessageSink messages;
        for (const TScreen& screen : Screens()) {
            SCOPED_TRACE(screen.Program + "-" + screen.Window);
            const std::unique_ptr<QWidget> window = screen.Make();
            window->show();
            QApplication::processEvents();
            check(*window);
            window->close();
        }
    }
};

}  // namespace

// Alt with a letter goes to one field or button of a window: no letter is
// marked twice in one window, each number field that has a label is reached
// by the label's letter, and each button of a dialog has a letter of its own.
TEST(EveryWindow, EveryAccessKeyIsUsedOnceAndEveryLabelledNumberFieldHasOne)
{
    UseScreenSettings();
    int windows = 0;
    WindowsOnShow().ForEach([&windows](QWidget& window) {
        ++windows;
        std::map<QChar, QStringList> captions;
        for (const TAccessKey& key : AccessKeys(window))
            captions[key.key] << key.caption;
        for (const auto& [key, marked] : captions)
            EXPECT_EQ(marked.size(), 1) << "Alt+" << QString(key).toStdString() << ": "
                                        << marked.join(QStringLiteral(", ")).toStdString();
        // Each push button, check box and radio button of a dialog or message
        // box; tool buttons (a result or run window's tool bar, "..." beside
        // a field) are left to the mouse and Tab.
        if (qobject_cast<const QDialog*>(&window)) {
            for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
                if (button->window() == &window && button->isVisibleTo(&window) && !button->text().isEmpty() &&
                    !qobject_cast<const QToolButton*>(button)) {
                    EXPECT_TRUE(AccessKey(button->text()).has_value()) << button->text().toStdString();
                }
            }
        }
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            const QWidget* field = label->buddy();
            if (field && label->isVisibleTo(&window) &&
                (qobject_cast<const TFnpNumericEdit*>(field) || qobject_cast<const TSpinEditEx*>(field))) {
                EXPECT_TRUE(AccessKey(label->text()).has_value()) << label->text().toStdString();
            }
        }
    });
    EXPECT_GT(windows, 20);
}

// Alt with a letter that stands for nothing enabled in the window changes
// nothing, whichever field has the keyboard: a text field no more than a
// number field.
TEST(EveryWindow, AltWithALetterWhoseTargetIsDisabledOrAbsentChangesNoField)
{
    UseScreenSettings();
    int tried = 0;
    WindowsOnShow().ForEach([&tried](QWidget& window) {
        QSet<QChar> live;
        for (const TAccessKey& key : AccessKeys(window))
            if (key.target->isEnabled())
                live.insert(key.key);
        for (QWidget* field : window.findChildren<QWidget*>()) {
            if (!TakesTyping(*field) || !field->isEnabled() || !field->isVisibleTo(&window))
                continue;
            field->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QWidget* focus = QApplication::focusWidget();
            if (!focus)
                focus = field;
            const QStringList before = WindowState(window);
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                if (live.contains(QChar(letter)))
                    continue;
                QTest::keyClick(focus, static_cast<Qt::Key>(Qt::Key_A + (letter - 'A')), Qt::AltModifier);
                ++tried;
            }
            QApplication::processEvents();
            EXPECT_EQ(WindowState(window), before) << field->objectName().toStdString();
        }
    });
    EXPECT_GT(tried, 100);
}
