// What holds in every window and dialog of the three programs, checked over
// all the windows the screenshot tool pictures, each built as a user sees
// it: every number field (numeric edit, spin edit) is named in its
// refusals as the window shows it (its label, the radio button or check
// box that chooses it, its group box), never "This field".

#include "screen_registry.h"
#include "support/screen_driver.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_modals.h"
#include "ui/field_name.h"
#include "ui/numeric_edit.h"
#include "ui/qt_message_sink.h"
#include "ui/spin_edit_ex.h"

#include <gtest/gtest.h>

#include <memory>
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
