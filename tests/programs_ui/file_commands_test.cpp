#include "each_program.h"
#include "program_fixture.h"

#include "core/config.h"
#include "core/model_records.h"
#include "core/str_utilx.h"
#include "support/file_lines.h"
#include "support/fixed_disk_space.h"
#include "ui/dialog_services.h"
#include "ui/mru_file_list.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

const QString kPrompt = "The model has changed.  Save changes?";

class ProgramFileCommandsTest : public TProgramTest {
protected:
    // The extension of the program's model files, with its dot.
    std::string Extension() const { return std::filesystem::path(program->Sample()).extension().string(); }

    // The File menu, as the program's layout names its items.
    QStringList FileMenu()
    {
        QStringList items;
        for (QAction* a : MenuOf(Window().Item("OpenItem")).actions()) {
            if (!a->objectName().isEmpty())
                items << a->objectName();
            else
                items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        return items;
    }

    // The model at `path` opened, run and saved with its results, then a
    // disk with room for its inputs alone; the file's bytes with the
    // results (a failure, and the real disk, where the save kept none).
    std::string SavedWithResultsOnAFullDisk(const std::string& path)
    {
        Open(path);
        RunModel(6);
        Window().Item("SaveItem").trigger();
        const std::string withResults = ReadAll(path);
        if (withResults.find("Simulation results") == std::string::npos)
            ADD_FAILURE() << "the first save kept no results";
        else
            FixDiskSpace(100, 1LL << 30);
        return withResults;
    }
};

}  // namespace

// The save question when the window closes: asked only about a changed
// model; Cancel keeps the window and the model, No drops the model, Yes
// saves it. Results made from other inputs are said to be lost, and stay
// out of the file that Yes writes.
TEST_P(ProgramFileCommandsTest, ClosingAsksToSaveAChangedModel)
{
    const std::string path = CopySample();
    Open(path);
    Window().show();
    EXPECT_TRUE(Window().close());
    EXPECT_TRUE(dialogs.boxes.empty());

    struct Case {
        bool run, inputsChanged;
        TBoxAnswer answer;
        bool closed, saved;
    };
    const Case cases[] = {
        {false, false, TBoxAnswer::Cancel, false, false},
        {true, true, TBoxAnswer::Cancel, false, false},
        {true, false, TBoxAnswer::No, true, false},
        {false, false, TBoxAnswer::Yes, true, true},
        {true, true, TBoxAnswer::Yes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.run << c.inputsChanged << " answer " << int(c.answer));
        Open(CopySample());
        if (c.run)
            RunModel();
        EditTitle("Changed");
        program->SetInputsChanged(c.inputsChanged);
        ASSERT_TRUE(Window().Modified());
        Window().show();
        dialogs.boxes.clear();
        dialogs.boxAnswers = {c.answer};
        EXPECT_EQ(Window().close(), c.closed);
        EXPECT_EQ(Window().isVisible(), !c.closed);
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, c.inputsChanged ? program->ResultsLostPrompt() : kPrompt);
        EXPECT_EQ(dialogs.boxes[0].buttons, TBoxButtons::YesNoCancel);
        EXPECT_EQ(program->ModelTitle(), "Changed");
        EXPECT_EQ(Window().Modified(), !c.saved);
        const std::string file = ReadAll(path);
        EXPECT_EQ(file.find("Changed\r\n") != std::string::npos, c.saved);
        EXPECT_EQ(file.find("Simulation results"), std::string::npos);
    }
}

// A run's results are in no file until the model is saved: Exit, New,
// Open, Reopen and closing the window ask to save them as for a changed
// model, without saying that results are lost (saving keeps them). Cancel
// keeps the window, the model and its results; Yes writes them into the
// model's file.
TEST_P(ProgramFileCommandsTest, UnsavedResultsAreAskedForBeforeTheyAreDropped)
{
    const std::string other = CopySample("other" + Extension());
    const std::string path = CopySample();
    Open(other);
    Open(path);
    RunModel(6);
    ASSERT_EQ(program->State(), kStateResults);
    EXPECT_FALSE(Window().Modified());
    EXPECT_TRUE(Window().ResultsUnsaved());
    Window().show();

    QAction* reopenOther = ReopenItem(Window().Item("SaveItem"), 1);
    ASSERT_NE(reopenOther, nullptr);
    for (const auto& [name, command] : CommandsThatDropTheModel(Window(), *reopenOther)) {
        SCOPED_TRACE(name);
        dialogs.boxes.clear();
        dialogs.boxAnswers = {TBoxAnswer::Cancel};
        command();
        ASSERT_EQ(dialogs.boxes.size(), 1u);
        EXPECT_EQ(dialogs.boxes[0].text, kPrompt);
        EXPECT_EQ(dialogs.boxes[0].buttons, TBoxButtons::YesNoCancel);
        EXPECT_TRUE(Window().isVisible());
        EXPECT_EQ(ModelFileName, path);
        EXPECT_EQ(program->State(), kStateResults);
    }

    dialogs.boxes.clear();
    dialogs.boxAnswers = {TBoxAnswer::Yes};
    Window().Item("ExitItem").trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, kPrompt);
    EXPECT_FALSE(Window().isVisible());
    EXPECT_FALSE(Window().ResultsUnsaved());
    EXPECT_NE(ReadAll(path).find("Simulation results"), std::string::npos);

    // The file opens with the run's results.
    Open(other);
    Open(path);
    EXPECT_EQ(program->State(), kStateResults);
    EXPECT_EQ(program->ReplicationsDone(), 6);
}

// A save with no room for the run's results over a file that holds results
// asks before it keeps only the inputs: Cancel leaves the file byte for
// byte, OK writes the inputs alone (the question said what is lost, so no
// warning follows). Over a file without results nothing is lost: the
// inputs are saved with the warning, unasked.
TEST_P(ProgramFileCommandsTest, ASaveWithNoRoomForResultsAsksBeforeDroppingTheFilesResults)
{
    const std::string path = CopySample();
    const std::string withResults = SavedWithResultsOnAFullDisk(path);
    ASSERT_FALSE(HasFailure());
    dialogs.boxes.clear();
    dialogs.boxAnswers = {TBoxAnswer::Cancel};
    Window().Item("SaveItem").trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text,
              QString::fromStdString(path) +
                  " holds simulation results. There is not enough disk space to save the new results: only the "
                  "input data can be saved, and the results the file holds will be lost.\n\nSave only the input data?");
    EXPECT_EQ(dialogs.boxes[0].buttons, TBoxButtons::OkCancelKeepDefault);
    EXPECT_EQ(ReadAll(path), withResults);

    dialogs.boxes.clear();
    dialogs.boxAnswers = {TBoxAnswer::Ok};
    Window().Item("SaveItem").trigger();
    EXPECT_EQ(dialogs.boxes.size(), 1u);
    const std::string inputsOnly = ReadAll(path);
    EXPECT_EQ(inputsOnly.find("Simulation results"), std::string::npos);
    EXPECT_EQ(inputsOnly.substr(0, 200), withResults.substr(0, 200));

    dialogs.boxes.clear();
    dialogs.boxAnswers.clear();
    Window().Item("SaveItem").trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, "Not enough disk space to save results. Only input data is saved.");
    EXPECT_EQ(ReadAll(path), inputsOnly);
    SetDiskSpaceProvider({});
}

// The same question as the Qt dialogs show it: Return alone (the default
// button) and Escape both keep the file as it is, with its results.
TEST_P(ProgramFileCommandsTest, TheNoRoomQuestionKeepsTheFileByDefault)
{
    const std::string path = CopySample();
    const std::string withResults = SavedWithResultsOnAFullDisk(path);
    ASSERT_FALSE(HasFailure());
    TQtDialogServices qtDialogs;
    const TScopedDialogServices realBoxes(qtDialogs);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QStringList buttons;
        QTimer::singleShot(0, [&] {
            QPointer<QMessageBox> box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                ADD_FAILURE() << "no question shown";
                return;
            }
            for (QAbstractButton* button : box->buttons())
                buttons << button->text();
            // The key goes where the box has its focus, as when a person
            // presses it with the box in front.
            QWidget* focused = box->focusWidget();
            QTest::keyClick(focused ? focused : box.data(), key);
            (void)QTest::qWaitFor([&box] { return !box || !box->isVisible(); });
            if (box && box->isVisible()) {
                ADD_FAILURE() << "the key left the question open";
                box->reject();
            }
        });
        Window().Item("SaveItem").trigger();
        buttons.sort();
        EXPECT_EQ(buttons, (QStringList{"&Cancel", "&OK"}));
        EXPECT_TRUE(ReadAll(path) == withResults) << "the file was saved without its results";
    }
    SetDiskSpaceProvider({});
}

// Save As to a name without an extension writes "<name>" and the program's
// extension, names the model after it and puts it on top of the recent
// files; the file opens again as it was, and a plain Save then writes the
// same bytes without asking. A cancelled Save As saves nothing, and the
// next Save asks again.
TEST_P(ProgramFileCommandsTest, SaveAsRoundTrip)
{
    Open(CopySample());
    EditTitle("Round trip");
    const std::string saved = dir.file("copy" + Extension());
    dialogs.fileNames.push_back(QString::fromStdString(dir.file("copy")));
    Window().SaveAsItemClick();
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_EQ(dialogs.fileCaptions.back(), "Save As");
    EXPECT_EQ(Caption(), program->Title() + " - copy" + QString::fromStdString(Extension()));
    EXPECT_EQ(ModelFileName, saved);
    EXPECT_FALSE(Window().NeedsFileName());
    EXPECT_FALSE(Window().Modified());
    EXPECT_EQ(Window().MRUFileList().Items().front(), QString::fromStdString(saved));

    const std::string bytes = ReadAll(saved);
    EXPECT_NE(bytes.find("Round trip\r\n"), std::string::npos);
    modals.steps.push_back(PressButton("Cancel"));   // General Information after New
    Window().NewItemClick();
    Open(saved);
    EXPECT_EQ(program->ModelTitle(), "Round trip");
    const std::size_t asked = dialogs.fileCaptions.size();
    Window().SaveItemClick();
    EXPECT_EQ(dialogs.fileCaptions.size(), asked) << "Save asked for a name";
    EXPECT_EQ(ReadAll(saved), bytes);

    Window().SaveAsItemClick();
    EXPECT_TRUE(Window().NeedsFileName());
    EXPECT_EQ(ReadAll(saved), bytes);
    Window().SaveItemClick();
    EXPECT_EQ(dialogs.fileCaptions.size(), asked + 2);
}

// The recent files: at most ten, newest first, in "&Reopen" where the
// program's File menu has it, kept in the settings; Reopen brings a file
// back on top even when the user cancels.
TEST_P(ProgramFileCommandsTest, RecentFilesKeepTheTenNewest)
{
    std::vector<std::string> files;
    for (int i = 1; i <= 12; ++i) {
        files.push_back(CopySample("m" + std::to_string(i) + Extension()));
        Open(files.back());
    }
    QStringList newest;
    for (int i = 12; i >= 3; --i)
        newest << QString::fromStdString(files[static_cast<std::size_t>(i - 1)]);
    EXPECT_EQ(Window().MRUFileList().Items(), newest);

    EXPECT_EQ(FileMenu(), program->FileMenuLayout());
    QAction* first = ReopenItem(Window().Item("OpenItem"), 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(MenuOf(*first).actions().size(), 10);
    EXPECT_TRUE(first->text().startsWith("&1 ")) << first->text().toStdString();

    EditTitle();
    dialogs.boxAnswers = {TBoxAnswer::Cancel};
    Window().MRUFileListMRUItemClick(QString::fromStdString(files[5]));
    EXPECT_EQ(Window().MRUFileList().Items().front(), QString::fromStdString(files[5]));
    EXPECT_EQ(ModelFileName, files[11]);

    // Kept for the next start.
    program->Close();
    const TSettingValues kept = settings.ReadValues(program->SettingsKey() + "\\MRU Items");
    ASSERT_EQ(kept.size(), 10u);
    EXPECT_EQ(kept[0], (std::pair<std::string, std::string>{"F0", files[5]}));
    program->Start(settings);
    EXPECT_EQ(Window().MRUFileList().Items().size(), 10);
}

// New: an empty model under the untitled name, then General Information
// with an empty title; what its OK stores is an edit of the new model, its
// Cancel leaves the new model unmodified. Cancel in the save question keeps
// the model there was.
TEST_P(ProgramFileCommandsTest, NewShowsGeneralInformationForTheNewModel)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        Open(CopySample());
        RunModel();
        EditTitle();
        dialogs.boxAnswers = {TBoxAnswer::No};
        modals.shown.clear();
        QString shownTitle = "not shown";
        modals.steps.push_back(PressButton(ok ? "OK" : "Cancel", [&](QDialog& d) {
            shownTitle = program->TitleIn(d);
            program->SetTitle(d, "Fresh");
        }));
        Window().NewItemClick();
        EXPECT_EQ(modals.shown, std::vector<QString>{"General Information"});
        EXPECT_EQ(shownTitle, "");
        EXPECT_EQ(Caption(), program->Title() + " - " + program->UntitledName());
        EXPECT_TRUE(Window().NeedsFileName());
        EXPECT_EQ(Window().Modified(), ok);
        EXPECT_EQ(program->ModelTitle(), ok ? "Fresh" : "");
        EXPECT_EQ(program->State(), kStateEmpty);
        EXPECT_FALSE(TrajectoryCanBeChosen());
    }
    dialogs.boxAnswers = {TBoxAnswer::Cancel};
    Window().NewItemClick();
    EXPECT_EQ(program->ModelTitle(), "Fresh");
}

// A model file that another program changed or replaced since the window
// loaded it is not overwritten without asking, on Save as on Exit's Yes:
// Cancel leaves the other program's file byte for byte and the model in
// hand; Overwrite writes the model over it; Save As saves the model under
// another name and leaves the file alone.
TEST_P(ProgramFileCommandsTest, SaveAsksBeforeOverwritingAFileChangedOnDisk)
{
    enum class How { Rewritten, Replaced };
    struct Case {
        const char* what;
        How how;
        const char* command;   // "SaveItem", or "ExitItem" answered Yes
        TBoxAnswer answer;
        bool overwritten, savedElsewhere;
    };
    const Case cases[] = {
        {"rewritten, Save, Cancel", How::Rewritten, "SaveItem", TBoxAnswer::Cancel, false, false},
        {"replaced, Exit, Cancel", How::Replaced, "ExitItem", TBoxAnswer::Cancel, false, false},
        {"rewritten, Save, Overwrite", How::Rewritten, "SaveItem", TBoxAnswer::Overwrite, true, false},
        {"replaced, Exit, Overwrite", How::Replaced, "ExitItem", TBoxAnswer::Overwrite, true, false},
        {"replaced, Save, Save As", How::Replaced, "SaveItem", TBoxAnswer::SaveAs, false, true},
    };
    const std::string theirs = ReadAll(std::string(PV_EXAMPLES) + "/" + program->OtherSample());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = CopySample("m" + Extension());
        const std::string elsewhere = dir.file("elsewhere" + Extension());
        std::filesystem::remove(elsewhere);
        Open(path);
        EditTitle("Mine");
        if (c.how == How::Rewritten) {
            WriteAll(path, theirs);
        } else {
            WriteAll(dir.file("spare"), theirs);
            std::filesystem::rename(dir.file("spare"), path);
        }
        Window().show();
        dialogs.boxes.clear();
        dialogs.boxAnswers = {c.answer};
        if (std::string(c.command) == "ExitItem")
            dialogs.boxAnswers.push_front(TBoxAnswer::Yes);
        if (c.savedElsewhere)
            dialogs.fileNames = {QString::fromStdString(elsewhere)};
        const std::size_t fileDialogs = dialogs.fileCaptions.size();
        Window().Item(c.command).trigger();

        ASSERT_FALSE(dialogs.boxes.empty());
        const ShownBox& question = dialogs.boxes.back();
        EXPECT_EQ(question.text, QString::fromStdString(path) +
                                     " was changed by another program since it was opened or last saved "
                                     "here.\r\n\r\nOverwrite it with this model?");
        EXPECT_EQ(question.buttons, TBoxButtons::OverwriteSaveAsCancel);
        EXPECT_EQ(dialogs.fileCaptions.size(), fileDialogs + (c.savedElsewhere ? 1 : 0));
        const bool saved = c.overwritten || c.savedElsewhere;
        if (c.overwritten)
            EXPECT_NE(ReadAll(path).find("Mine\r\n"), std::string::npos);
        else
            EXPECT_EQ(ReadAll(path), theirs);
        EXPECT_EQ(std::filesystem::exists(elsewhere), c.savedElsewhere);
        if (c.savedElsewhere) {
            EXPECT_NE(ReadAll(elsewhere).find("Mine\r\n"), std::string::npos);
        }
        EXPECT_EQ(ModelFileName, c.savedElsewhere ? elsewhere : path);
        EXPECT_EQ(Window().Modified(), !saved);
        EXPECT_EQ(program->ModelTitle(), "Mine");
        // Exit closes only once the model is saved.
        EXPECT_EQ(Window().isVisible(), !(saved && std::string(c.command) == "ExitItem"));

        // What was saved is the window's now: the next Save asks nothing.
        if (saved) {
            dialogs.boxes.clear();
            EditTitle("Mine again");
            Window().Item("SaveItem").trigger();
            EXPECT_TRUE(dialogs.boxes.empty());
            EXPECT_NE(ReadAll(ModelFileName).find("Mine again\r\n"), std::string::npos);
        }
    }
}

// A file no other program touched is saved without a question, again and
// again, also when it is a symbolic link or has several hard links (which
// the window's own saves must not make look changed), and also when it was
// deleted since it was opened: saving it again loses nothing of anyone's.
TEST_P(ProgramFileCommandsTest, SaveAsksNothingOfAFileOnlyThisWindowChanged)
{
    const std::string target = CopySample("target" + Extension());
    const std::string link = dir.file("link" + Extension());
    const std::string hard = dir.file("hard" + Extension());
    std::filesystem::create_symlink(target, link);
    std::filesystem::create_hard_link(target, hard);
    const std::string deleted = CopySample("deleted" + Extension());

    for (const std::string& path : {target, link, hard, deleted}) {
        SCOPED_TRACE(path);
        Open(path);
        if (path == deleted)
            std::filesystem::remove(deleted);
        dialogs.boxes.clear();
        for (const char* title : {"First", "Second"}) {
            EditTitle(QString::fromUtf8(title));
            Window().Item("SaveItem").trigger();
            EXPECT_NE(ReadAll(path).find(std::string(title) + "\r\n"), std::string::npos);
        }
        EXPECT_TRUE(dialogs.boxes.empty()) << dialogs.boxes.front().text.toStdString();
        EXPECT_FALSE(Window().Modified());
    }
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadAll(target), ReadAll(hard));
}

// A recent file that no longer opens (renamed on disk) leaves the model in
// the window under its own name: the caption names it, Save writes it
// without asking for a name, and the dead entry is off the recent files.
// A Save As that is refused (a read-only file) leaves the recent files as
// they were; only a save that succeeds puts its name on top.
TEST_P(ProgramFileCommandsTest, FailedReopenAndRefusedSaveAsKeepTheModelsName)
{
    const std::string keep = CopySample("keep" + Extension());
    const std::string other = CopySample("other" + Extension());
    Open(other);
    Open(keep);
    ASSERT_EQ(Window().MRUFileList().Items(), (QStringList{QString::fromStdString(keep), QString::fromStdString(other)}));
    std::filesystem::rename(other, dir.file("renamed" + Extension()));

    QAction* reopenOther = ReopenItem(Window().Item("OpenItem"), 1);
    ASSERT_NE(reopenOther, nullptr);
    dialogs.boxes.clear();
    reopenOther->trigger();
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_EQ(dialogs.boxes[0].text, QString::fromStdString("Cannot open " + other));
    const QString keepName = QString::fromStdString(std::filesystem::path(keep).filename().string());
    EXPECT_EQ(Caption(), CaptionFor(keepName));
    EXPECT_EQ(ModelFileName, keep);
    EXPECT_FALSE(Window().NeedsFileName());
    EXPECT_EQ(Window().MRUFileList().Items(), QStringList{QString::fromStdString(keep)});

    EditTitle("Still keep");
    const std::size_t fileDialogs = dialogs.fileCaptions.size();
    Window().Item("SaveItem").trigger();
    EXPECT_EQ(dialogs.fileCaptions.size(), fileDialogs);
    EXPECT_NE(ReadAll(keep).find("Still keep\r\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(other));

    const std::string readOnly = CopySample("ro" + Extension());
    const std::string before = ReadAll(readOnly);
    ::chmod(readOnly.c_str(), 0444);
    EditTitle("Not into ro");
    dialogs.boxes.clear();
    dialogs.fileNames = {QString::fromStdString(readOnly)};
    Window().Item("SaveAsItem").trigger();
    ::chmod(readOnly.c_str(), 0644);
    ASSERT_EQ(dialogs.boxes.size(), 1u);
    EXPECT_TRUE(dialogs.boxes[0].text.startsWith("Cannot save to " + QString::fromStdString(readOnly)))
        << dialogs.boxes[0].text.toStdString();
    EXPECT_EQ(ReadAll(readOnly), before);
    EXPECT_EQ(Window().MRUFileList().Items(), QStringList{QString::fromStdString(keep)});
    EXPECT_EQ(Caption(), CaptionFor(keepName));
    EXPECT_TRUE(Window().Modified());
}

INSTANTIATE_TEST_SUITE_P(EachProgram, ProgramFileCommandsTest, ::testing::ValuesIn(EachProgram()), EntryName);
