/*
 * Tests the result window over a FakeProducer that records each call with its mode, kind, warning
 * flag and colour mode. Execute first checks with warnings; the shown window then asks the
 * producer for its text and its chart. Tests press the window's buttons (copy, save, print, chart
 * properties, help) through scripted or real dialogs, a recording message sink and temporary
 * folders. They compare the clipboard, the written files and the producer's calls with what the
 * same chart call records at the view's size. Two globals are shared between tests: ModelFileName,
 * which each test sets back, and DefaultScaleInfo, which an OK in the properties dialog changes.
 */
#include "ui/result_window.h"

#include "chart/recording_canvas.h"
#include "core/config.h"
#include "core/file_io.h"
#include "metafile_player.h"
#include "support/fake_producer.h"
#include "support/real_modals.h"
#include "support/recording_help.h"
#include "support/recording_sink.h"
#include "support/screen_driver.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_modals.h"
#include "support/temp_dir.h"
#include "support/user_input.h"
#include "ui/clipboard_copy.h"
#include "ui/dialog_services.h"
#include "ui/numeric_edit.h"
#include "ui/picture_files.h"
#include "ui/result_chart.h"
#include "ui/scale_form.h"

#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolButton>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Kind 19 picks the row of the settings table whose title is "Trajectory summary"; kSetup pairs it
// with the window title and help context 30000, which the help test expects back.
constexpr int kTrajectory = 19;   // "Trajectory summary"
const TResultWindowSetup kSetup{kTrajectory, "Trajectory Summary", 30000};

// The CSV MIME type as a QString, for hasFormat and data on the clipboard's contents.
const QString kCsv = QString::fromLatin1(kCsvMimeType);

// A shown window in chart view, as Execute leaves it.
struct ShownWindow {
    FakeProducer producer;
    TResultTemplateForm window{producer, kSetup};
    // Painting the window at once makes the first chart call happen before a test starts counting.
    ShownWindow() { GrabWindow(window); }
};

TModalResult ResultOf(QDialog& dialog)
{
    // Turns a scripted dialog's outcome into the TModalResult a step must return.
    return dialog.result() == QDialog::Accepted ? TModalResult::Ok : TModalResult::Cancel;
}

std::vector<std::string> Texts(const std::vector<TCanvasCall>& calls)
{
    // Keeps only the text of TextOut calls, in order, so the texts of a recorded chart can be
    // compared with those of a played EMF or WMF.
    std::vector<std::string> texts;
    for (const TCanvasCall& c : calls)
        if (c.Op == TCanvasCall::Kind::TextOut)
            texts.push_back(c.Text);
    return texts;
}

}  // namespace

TEST(ResultWindow, ExecuteChecksWithWarningsOnceAndOpensOnlyWhenTheResultExists)
{
    // A failed check must leave Execute with Abort and no window shown; a passed one shows the
    // window once and returns what the window returned.
    for (const bool exists : {false, true}) {
        RecordingSink sink;
        FakeProducer producer;
        producer.checkPasses = exists;
        // Each pushed step runs on a dialog shown modally, and its return value becomes that
        // dialog's result.
        ScriptedModals modals(true);
        if (exists)
            modals.steps.push_back([&](QDialog& dialog) {
                auto& window = static_cast<TResultTemplateForm&>(dialog);
                EXPECT_EQ(window.windowTitle(), "Trajectory Summary");
                EXPECT_FALSE(window.ShowingNumbers());
                EXPECT_EQ(window.ScaleInfo().Title, "Trajectory summary");
                GrabWindow(window);   // painted
                return TModalResult::Cancel;
            });
        const TModalResult result = TResultTemplateForm::Execute(producer, kSetup);

        EXPECT_EQ(result, exists ? TModalResult::Cancel : TModalResult::Abort);
        EXPECT_EQ(modals.shown.size(), exists ? 1u : 0u);
        ASSERT_FALSE(producer.calls.empty());
        // The first call must be a check, with warnings on, for the window's kind.
        EXPECT_EQ(producer.calls[0].mode, kModeCheck);
        EXPECT_TRUE(producer.calls[0].warn);
        EXPECT_EQ(producer.calls[0].kind, kTrajectory);
        // The producer's message (why not, or a warning) appears once.
        EXPECT_EQ(sink.boxes.size(), 1u);
        if (!exists) {
            EXPECT_EQ(producer.calls.size(), 1u);
            continue;
        }
        EXPECT_GE(producer.CallsOf(kModeText), 1);
        EXPECT_GE(producer.CallsOf(kModeChart), 1);
        // Every call after the first runs without warnings, which is why the producer's message is
        // shown only once.
        for (size_t i = 1; i < producer.calls.size(); ++i)
            EXPECT_FALSE(producer.calls[i].warn) << i;
    }
    // Execute must give back any override cursor it set, on both paths.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    FakeProducer producer;
    // Kinds 0 and 34 fall outside the table, and the constructor refuses them.
    EXPECT_THROW(TResultTemplateForm(producer, {0, "No kind", 0}), std::invalid_argument);
    EXPECT_THROW(TResultTemplateForm(producer, {34, "Beyond the table", 0}), std::invalid_argument);
}

TEST(ResultWindow, CopyPutsTheViewOnTheClipboardReplacingEveryOlderFormat)
{
    ShownWindow w;
    EXPECT_EQ(w.window.CopyButton().toolTip(), "Copy");
    EXPECT_EQ(w.window.CopyButton().statusTip(), "Copy graph to clipboard");

    // Chart view: a picture of the view's size, and nothing else.
    SetClipboardData(MakeClipboardData("old", {"old,csv"}));
    w.window.CopyBtnClick();
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(data->hasImage());
    // The picture copied from chart view has the paint box's size.
    EXPECT_EQ(qvariant_cast<QImage>(data->imageData()).size(), w.window.PaintBox().size());
    EXPECT_FALSE(data->hasText());
    EXPECT_FALSE(data->hasFormat(kCsv));

    // Numbers view, nothing selected: all the text and the CSV lines.
    w.window.NumbersBtnClick();
    EXPECT_TRUE(w.window.ShowingNumbers());
    EXPECT_EQ(w.window.CopyButton().statusTip(), "Copy all results to clipboard");
    w.window.CopyBtnClick();
    data = QApplication::clipboard()->mimeData();
    // The text lines are joined by CR LF with no final break, while the CSV lines each end with CR
    // LF.
    EXPECT_EQ(data->text(), "Time     Mean\r\n   0     10.0\r\n   1     12.5");
    EXPECT_EQ(QString::fromUtf8(data->data(kCsv)), "Time,Mean\r\n0,10.0\r\n1,12.5\r\n");
    EXPECT_FALSE(data->hasImage());

    // A selection is copied alone, and the hint says so.
    QTextCursor cursor = w.window.Memo().textCursor();
    // From the start, Down with the anchor kept and then EndOfLine select the first two lines
    // whole; the copy must be exactly those two lines.
    cursor.setPosition(0);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    w.window.Memo().setTextCursor(cursor);
    EXPECT_EQ(w.window.CopyButton().statusTip(), "Copy selected results to clipboard");
    w.window.CopyBtnClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "Time     Mean\r\n   0     10.0");

    // No comma-separated lines: the old ones do not stay for a spreadsheet.
    w.producer.csv.clear();
    w.window.CopyBtnClick();
    data = QApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(), "Time     Mean\r\n   0     10.0");
    EXPECT_FALSE(data->hasFormat(kCsv));

    w.window.PlotBtnClick();
    EXPECT_FALSE(w.window.ShowingNumbers());
    EXPECT_FALSE(w.window.PaintBox().isHidden());
    EXPECT_TRUE(w.window.Memo().isHidden());
    EXPECT_EQ(w.window.CopyButton().statusTip(), "Copy graph to clipboard");
}

TEST(ResultWindow, SavesTheChartInTheChosenFormatAndTheNumbersAsText)
{
    ShownWindow w;
    TempDir dir;
    ScriptedDialogs dialogs;
    RecordingSink sink;
    // Wider than 100 pixels, so the chart has a real layout to compare against.
    const QSize size = w.window.PaintBox().size();
    ASSERT_GT(size.width(), 100);

    // What the same chart call records at the view's size.
    RecordingCanvas recorded({0, 0, size.width(), size.height()});
    TScaleInfo settings = w.window.ScaleInfo();
    TGraph graph;
    DrawResultChart(w.producer, graph, settings, kTrajectory, recorded);
    const std::vector<std::string> texts = Texts(recorded.Calls());
    ASSERT_FALSE(texts.empty());

    // The scripted dialog hands out one name for each SaveBtnClick, in order: bitmap, EMF, then
    // WMF.
    dialogs.fileNames = {QString::fromStdString(dir.file("chart.bmp")), QString::fromStdString(dir.file("chart.emf")),
                         QString::fromStdString(dir.file("chart.wmf"))};
    for (int i = 0; i < 3; ++i)
        w.window.SaveBtnClick();
    EXPECT_TRUE(sink.boxes.empty());

    const QImage bitmap(QString::fromStdString(dir.file("chart.bmp")), "BMP");
    EXPECT_EQ(bitmap.size(), size);
    EXPECT_TRUE(HasSeveralColours(bitmap));

    const TPlayedPicture emf = PlayEmf(ReadAll(dir.file("chart.emf")));
    EXPECT_TRUE(emf.Errors.empty());
    // The EMF bounds are inclusive, so a 300-pixel-wide view gives a right edge of 299.
    EXPECT_EQ(emf.Bounds, (TRect{0, 0, size.width() - 1, size.height() - 1}));
    EXPECT_EQ(emf.Texts(), texts);
    EXPECT_EQ(emf.Description, (std::vector<std::string>{"Trajectory summary", "Voran Pelivo: Test"}));
    const TPlayedPicture wmf = PlayWmf(ReadAll(dir.file("chart.wmf")));
    EXPECT_TRUE(wmf.Errors.empty());
    EXPECT_EQ(wmf.Texts(), texts);
    // Polyline and line counts in both saved formats must match the reference, so no stroke is
    // lost in conversion.
    for (const auto kind : {TCanvasCall::Kind::Polyline, TCanvasCall::Kind::Line}) {
        EXPECT_EQ(emf.CallsOf(kind).size(), recorded.CallsOf(kind).size());
        EXPECT_EQ(wmf.CallsOf(kind).size(), recorded.CallsOf(kind).size());
    }

    // Cancel writes nothing; a type the dialog does not offer is refused.
    dialogs.fileNames = {QString(), QString::fromStdString(dir.file("chart.png"))};
    w.window.SaveBtnClick();
    w.window.SaveBtnClick();
    EXPECT_FALSE(std::filesystem::exists(dir.file("chart.png")));
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_EQ(sink.boxes[0].text, "Unsupported output type");

    // The numbers as the view shows them, each line ended by CR LF.
    w.window.NumbersBtnClick();
    // The second, empty name cancels the second save, so the folder holds just four files: the
    // bitmap, EMF, WMF and text.
    dialogs.fileNames = {QString::fromStdString(dir.file("numbers.txt")), QString()};
    w.window.SaveBtnClick();
    EXPECT_EQ(ReadAll(dir.file("numbers.txt")), JoinCrlf(w.producer.text));
    w.window.SaveBtnClick();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}

// The save dialogs open in the model's folder, and a file the user keeps
// read-only is not replaced by an export: the message says why.
TEST(ResultWindow, SaveDialogsOpenInTheModelsFolderAndKeepReadOnlyFiles)
{
    ShownWindow w;
    TempDir dir;
    ScriptedDialogs dialogs;
    RecordingSink sink;
    // ModelFileName is global; it is saved here and set back before any assertion that could end
    // the test early.
    const std::string savedName = ModelFileName;
    std::filesystem::create_directory(dir.file("runs"));
    ModelFileName = dir.file("runs/f_R1.1.sp");
    const std::string picture = dir.file("chart.bmp"), text = dir.file("numbers.txt");
    for (const std::string& path : {picture, text}) {
        // Each file holds "kept", so the check below shows whether an export replaced it.
        WriteAll(path, "kept");
        ::chmod(path.c_str(), 0444);
    }
    dialogs.fileNames = {QString::fromStdString(picture)};
    w.window.SaveBtnClick();
    w.window.NumbersBtnClick();
    dialogs.fileNames = {QString::fromStdString(text)};
    w.window.SaveBtnClick();
    ModelFileName = savedName;

    const QString folder = QString::fromStdString(dir.file("runs"));
    // Both the picture dialog and the text dialog must open in the folder of the model file.
    EXPECT_EQ(dialogs.fileFolders, (std::vector<QString>{folder, folder}));
    ASSERT_EQ(sink.boxes.size(), 2u);
    EXPECT_EQ(sink.boxes[0].text, "Cannot save to " + picture + ": the file is read-only.");
    EXPECT_EQ(sink.boxes[1].text, "Cannot save to " + text + ": the file is read-only.");
    for (const std::string& path : {picture, text}) {
        EXPECT_EQ(ReadAll(path), "kept");
        ::chmod(path.c_str(), 0644);
    }
}

TEST(ResultWindow, PrintsOnAGreyScalePrinterInBlackAndCancelPrintsNothing)
{
    // A printer that prints in grey scale only.
    struct GreyPrinter : ScriptedDialogs {
        bool ChoosePrinter(QWidget* parent, QPrinter& printer) override
        {
            // The choice made by the script is kept; the printer is then made grey-scale, as a
            // mono printer would report itself.
            const bool chosen = ScriptedDialogs::ChoosePrinter(parent, printer);
            printer.setColorMode(QPrinter::GrayScale);
            return chosen;
        }
    } dialogs;
    ShownWindow w;
    TempDir dir;
    const QString chart = QString::fromStdString(dir.file("chart.pdf"));
    const QString numbers = QString::fromStdString(dir.file("numbers.pdf"));

    // The first print is cancelled by an empty name; the second prints the chart to a PDF.
    dialogs.printFiles = {QString(), chart};
    w.producer.calls.clear();
    w.window.PrintBtnClick();   // cancelled
    EXPECT_EQ(w.producer.CallsOf(kModeChart), 0);
    EXPECT_FALSE(std::filesystem::exists(chart.toStdString()));
    w.window.PrintBtnClick();
    ASSERT_EQ(w.producer.CallsOf(kModeChart), 1);
    // On a grey-scale printer, the chart is asked for in monochrome.
    EXPECT_TRUE(w.producer.calls.back().monochrome);
    // More than 500 bytes is taken as a sign that something was drawn, not an empty document.
    EXPECT_GT(std::filesystem::file_size(chart.toStdString()), 500u);

    w.window.NumbersBtnClick();
    dialogs.printFiles = {numbers};
    w.window.PrintBtnClick();
    EXPECT_GT(std::filesystem::file_size(numbers.toStdString()), 500u);
    // Three dialogs were shown: the cancelled one, the chart, and the numbers.
    EXPECT_EQ(dialogs.printDialogs, 3);
}

TEST(ResultWindow, ChartPropertiesChangeTheWindowAndLaterWindowsOfItsKind)
{
    ShownWindow w;
    ScriptedModals modals(true);
    RecordingSink sink;

    // Cancel changes nothing.
    modals.steps.push_back([](QDialog& dialog) {
        // The title is edited before Cancel, so an unchanged title shows that Cancel discarded the
        // edit.
        static_cast<TScaleForm&>(dialog).TitleEdit().setText("Discarded");
        static_cast<TScaleForm&>(dialog).CancelButton().click();
        return ResultOf(dialog);
    });
    w.window.ScaleBtnClick();
    EXPECT_EQ(w.window.ScaleInfo().Title, "Trajectory summary");
    // The shared default for the kind is also left alone by Cancel.
    EXPECT_EQ(DefaultScaleInfo[kTrajectory].Title, "Trajectory summary");

    const int textCalls = w.producer.CallsOf(kModeText);
    modals.steps.push_back([](QDialog& dialog) {
        auto& form = static_cast<TScaleForm&>(dialog);
        EXPECT_EQ(form.TitleEdit().text(), "Trajectory summary");
        form.TitleEdit().setText("Meadow herb, 50 years");
        form.AutoscaleCheckBox().setChecked(false);
        form.XAxisMaxEdit().SetValue(50);
        form.YAxisMaxEdit().SetValue(5000);
        form.OkButton().click();
        return ResultOf(dialog);
    });
    w.window.ScaleBtnClick();
    EXPECT_EQ(w.window.ScaleInfo().Title, "Meadow herb, 50 years");
    EXPECT_FALSE(w.window.ScaleInfo().AutoScale);
    EXPECT_EQ(w.window.ScaleInfo().YMaximum, 5000);
    // OK copies the window's settings into the global DefaultScaleInfo for kind 19, which is why a
    // later window starts from them.
    EXPECT_EQ(DefaultScaleInfo[kTrajectory], w.window.ScaleInfo());
    // Accepting the dialog asks for the numbers once more.
    EXPECT_EQ(w.producer.CallsOf(kModeText), textCalls + 1);   // the numbers follow
    EXPECT_TRUE(sink.boxes.empty());

    // The next window of the kind starts from the edited settings.
    FakeProducer producer;
    TResultTemplateForm next(producer, kSetup);
    GrabWindow(next);
    EXPECT_EQ(next.ScaleInfo().Title, "Meadow herb, 50 years");
    SelectKindTable(TKindTable::Strativa);
}

// Limits in the wrong order, typed and left by Tab: one message, the
// keyboard back in the limit left; a click to the other limit to mend it
// brings no second message, and what is typed goes there.
TEST(ResultWindow, ChartPropertiesTellAMistakeInTheLimitsOnceWhenTheyAreLeft)
{
    ShownWindow w;
    RecordingSink sink;
    RealModals modals;
    auto& scaleButton = *w.window.findChild<QToolButton*>("ScaleBtn");
    // The first showing is cancelled at once, so the scripted edit happens on the second showing,
    // giving two showings in all.
    modals.steps.push_back([](QDialog& d) { Click(static_cast<TScaleForm&>(d).CancelButton()); });
    modals.steps.push_back([&](QDialog& d) {
        auto& form = static_cast<TScaleForm&>(d);
        if (form.AutoscaleCheckBox().isChecked())
            Click(form.AutoscaleCheckBox(), QPoint(8, form.AutoscaleCheckBox().height() / 2));
        Click(form.XAxisMaxEdit());
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("50");
        Click(form.YAxisMaxEdit());
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("1000");
        // Trace: Y max 1000, Shift+Tab back to Y min to type 500, then Tab to Y max, which is
        // still fine. Typing 100 over the selection then makes max below min, and the next Tab
        // gives the one message and keeps the focus in Y max.
        Press(Qt::Key_Tab, Qt::ShiftModifier);
        Type("500");
        Press(Qt::Key_Tab);
        EXPECT_TRUE(sink.boxes.empty());
        Type("100");
        Press(Qt::Key_Tab);  // on to OK
        ASSERT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(sink.boxes[0].text, "Maximum y-axis value must be greater than minimum value.");
        EXPECT_EQ(QApplication::focusWidget(), &form.YAxisMaxEdit());

        // Clicking the other limit to mend the mistake must not raise the message again.
        Click(form.YAxisMinEdit());
        EXPECT_EQ(sink.boxes.size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), &form.YAxisMinEdit());
        Press(Qt::Key_A, Qt::ControlModifier);
        Type("50");
        Press(Qt::Key_Tab);
        Click(form.OkButton());
        EXPECT_EQ(sink.boxes.size(), 1u);
        EXPECT_FALSE(d.isVisible());
    });
    // The first click opens the dialog the script cancels; the second opens the one it edits.
    Click(scaleButton);
    Click(scaleButton);
    EXPECT_EQ(modals.showings, 2);
    EXPECT_FALSE(w.window.ScaleInfo().AutoScale);
    EXPECT_EQ(w.window.ScaleInfo().YMinimum, 50);
    EXPECT_EQ(w.window.ScaleInfo().YMaximum, 100);
}

TEST(ResultWindow, ARepaintDuringAProductionWaitsForItsEnd)
{
    ShownWindow w;
    int chartsDuring = -1;
    // A producer message box's event loop repaints the window while the
    // numbers are being produced.
    w.producer.during = [&](int mode) {
        if (mode != kModeText)
            return;
        const int before = w.producer.CallsOf(kModeChart);
        w.window.PaintBox().repaint();
        QApplication::processEvents();
        // No chart call may happen while the numbers are being produced.
        chartsDuring = w.producer.CallsOf(kModeChart) - before;
    };
    const int before = w.producer.CallsOf(kModeChart);
    w.window.FillNumbers();
    w.producer.during = nullptr;
    EXPECT_EQ(chartsDuring, 0);
    // Drawn once the production has ended.
    QApplication::processEvents();
    // The repaint held back during production is drawn once events are handled: exactly one more
    // chart call.
    EXPECT_EQ(w.producer.CallsOf(kModeChart), before + 1);
}

TEST(ResultWindow, HelpAsksForTheWindowsContext)
{
    RecordingHelp recorder;
    ShownWindow w;
    w.window.findChild<QToolButton*>("HelpBtn")->click();
    EXPECT_EQ(recorder.contexts, std::vector<int>{30000});
    // F1 anywhere in the window asks for the same topic.
    QApplication::setActiveWindow(&w.window);
    // F1 goes to the focused widget, or to the window if nothing has focus.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &w.window, Qt::Key_F1);
    EXPECT_EQ(recorder.contexts, (std::vector<int>{30000, 30000}));
}

// The chart's Save as a person uses the program's own file dialog: a name
// typed with the extension of an offered format is saved in that format
// whatever the type box shows; any other name gets the extension of the
// type chosen in the box.
TEST(ResultWindow, ATypedExtensionChoosesTheChartsFormatAndOtherNamesGetTheChosenOne)
{
    ShownWindow w;
    TempDir dir;
    RecordingSink sink;
    TQtDialogServices qtDialogs;
    TScopedDialogServices useTheDialogs(qtDialogs);
    const std::string savedName = ModelFileName;
    // The file dialog opens in the model's folder, so each save lands in the temporary folder.
    ModelFileName = dir.file("m.sp");  // the dialog opens in the model's folder

    // Clicks Save, moves the type box `down` entries from the first, types
    // the name and presses the dialog's Save button.
    const auto save = [&](const QString& typed, int down) {
        bool steered = false;
        // The timer fires inside the modal loop that the Save click opens; the window is its
        // context, so it is dropped if the window goes.
        QTimer::singleShot(0, &w.window, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            steered = true;
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            if (types && buttons) {
                EXPECT_TRUE(types->currentText().startsWith(QStringLiteral("Windows Bitmap")));
                // Each click puts the focus there, as a person's would.
                const auto focusOn = [](QWidget* widget) {
                    widget->setFocus(Qt::MouseFocusReason);
                    EXPECT_TRUE(QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }));
                };
                focusOn(types);
                // Trace from the results: 0 down stays on bitmap, 1 reaches EMF, 2 reaches WMF.
                for (int i = 0; i < down; ++i)
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
                focusOn(dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(QApplication::focusWidget(), typed);
                buttons->button(QDialogButtonBox::Save)->click();
            } else {
                ADD_FAILURE() << "the dialog has no type box or buttons";
            }
            // A dialog left open would block the click below, so it is rejected after the failure
            // is recorded.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open for " << typed.toStdString();
                dialog->reject();
            }
        });
        w.window.findChild<QToolButton*>(QStringLiteral("SaveBtn"))->click();
        EXPECT_TRUE(steered) << "no file dialog for " << typed.toStdString();
    };
    // A typed ".emf" wins over the bitmap type shown in the box.
    save(QStringLiteral("chart2.emf"), 0);
    save(QStringLiteral("chart3"), 0);
    save(QStringLiteral("chart4"), 1);
    // ".v5" is no offered extension, so the chosen WMF type's extension is added, giving
    // chart.v5.wmf.
    save(QStringLiteral("chart.v5"), 2);
    ModelFileName = savedName;
    EXPECT_TRUE(sink.boxes.empty());

    const TPlayedPicture emf = PlayEmf(ReadAll(dir.file("chart2.emf")));
    EXPECT_TRUE(emf.Errors.empty());
    EXPECT_GT(emf.Records, 2);
    EXPECT_EQ(ReadAll(dir.file("chart3.bmp")).substr(0, 2), "BM");
    EXPECT_FALSE(QImage(QString::fromStdString(dir.file("chart3.bmp")), "BMP").isNull());
    EXPECT_TRUE(PlayEmf(ReadAll(dir.file("chart4.emf"))).Errors.empty());
    EXPECT_TRUE(PlayWmf(ReadAll(dir.file("chart.v5.wmf"))).Errors.empty());
    // Four files: chart2.emf, chart3.bmp, chart4.emf and chart.v5.wmf; the model file itself is
    // never written.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 4);
}
