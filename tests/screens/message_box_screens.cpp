// Message boxes with the long texts they take, laid out as the program lays
// them out (SetFittedText): a refusal of a number that reads two ways, the
// warning about a chart-settings file that names long paths, and the question
// before a save that has no room for the new results.

#include "screen_registry.h"

#include "chart/scale_file.h"
#include "chart/scale_info.h"
#include "core/typed_number.h"
#include "support/recording_sink.h"
#include "support/temp_dir.h"
#include "ui/dialog_services.h"
#include "ui/main_window_parts.h"

#include <QMessageBox>

#include <filesystem>

namespace {

std::unique_ptr<QWidget> MessageBox(QMessageBox::Icon icon, const QString& caption, const std::string& text,
                                    QMessageBox::StandardButtons buttons = QMessageBox::Ok)
{
    auto box = std::make_unique<QMessageBox>(icon, caption, QString(), buttons);
    SetFittedText(*box, nullptr, QString::fromStdString(text));
    MarkBoxButtons(*box);
    return box;
}

// The warning as the program gives it for a model in folders whose names
// have blanks, beside the chart settings of another program's model.
std::string OtherProgramsChartSettingsWarning()
{
    static const TempDir dir;
    const std::filesystem::path folder = dir.path() / "field seasons 2026" / "upper river valley" / "census plots";
    std::filesystem::create_directories(folder);
    const std::string model = (folder / "meadow herb census.st").string();
    const TKindTable table = CurrentKindTable();
    WriteScaleFile(ScaleFileName(model), TKindTable::Plurimod, {});
    SelectKindTable(TKindTable::Strativa);
    RecordingSink sink;
    LoadModelScaleFile(model);
    SelectKindTable(table);
    return sink.boxes.empty() ? std::string() : sink.boxes.front().text;
}

const bool registered = RegisterScreens({
    {"strativa", "box-reads-two-ways",
     [] {
         return MessageBox(QMessageBox::Critical, QStringLiteral("Error"),
                           NumberRefusalMessage(TNumberRefusal::ReadsTwoWays, "Maximum growth rate (Rmax)", "1,500"));
     }},
    {"strativa", "box-other-programs-chart-settings",
     [] { return MessageBox(QMessageBox::Warning, QStringLiteral("Warning"), OtherProgramsChartSettingsWarning()); }},
    {"strativa", "box-no-room-for-results",
     [] {
         const std::string model = "/home/user/field seasons 2026/upper river valley/meadow herb census.st";
         auto box = MessageBox(QMessageBox::Warning, QStringLiteral("Save"),
                               InputsOnlySaveQuestion(model).toStdString(), QMessageBox::Ok | QMessageBox::Cancel);
         // Keeping the file is the question's default, as in the program.
         static_cast<QMessageBox&>(*box).setDefaultButton(QMessageBox::Cancel);
         return box;
     }},
});

}  // namespace
