/*
 * Helpers the main windows share: menu items and File toolbar buttons, the recent-files list, the
 * minimum window size, writing settings, the question whether to save a changed model, and model
 * file names converted between std::string bytes and QString. The functions are independent of one
 * another, and each works only on the objects the caller passes in.
 */
#include "ui/main_window_parts.h"

#include "core/file_names.h"
#include "core/messages.h"
#include "ui/dialog_services.h"
#include "ui/min_max.h"
#include "ui/mru_file_list.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QStyle>
#include <QToolBar>

#include <utility>

namespace {

const char* const kSaveQuestion = "The model has changed.  Save changes?";
const char* const kResultsNotSaved = "Results will not be saved.";
const char* const kTwoLineBreaks = "\r\n\r\n";

// Any TSettingError thrown while storing the value is shown and swallowed, so the caller gets no
// sign that the write failed.
template <typename T>
void Write(TTypedSetting<T>& setting, T value)
{
    try {
        setting.SetValue(value);
    } catch (const TSettingError& error) {
        ErrorMessage(error.what());
    }
}

}  // namespace

QAction* AddMenuItem(QMenu& menu, const char* name, const QString& text, const QString& hint,
                     std::function<void()> handler, const QKeySequence& shortcut)
{
    QAction* item = menu.addAction(text);
    item->setObjectName(QString::fromLatin1(name));
    item->setStatusTip(hint);
    item->setShortcut(shortcut);
    // The handler is moved into the lambda; with the action as context, the connection ends when
    // the action is deleted.
    QObject::connect(item, &QAction::triggered, item, [handler = std::move(handler)] { handler(); });
    return item;
}

void AddFileButtons(QToolBar& toolbar, QAction& newItem, QAction& openItem, QAction& saveItem, QAction& exitItem)
{
    // The toolbar gets the very same actions, so the icons and tool tips set here also belong to
    // the menu items.
    const struct {
        QAction* item;
        QStyle::StandardPixmap icon;
        const char* tip;
    } buttons[] = {{&newItem, QStyle::SP_FileIcon, "New"},
                   {&openItem, QStyle::SP_DialogOpenButton, "Open"},
                   {&saveItem, QStyle::SP_DialogSaveButton, "Save"},
                   {&exitItem, QStyle::SP_DialogCloseButton, "Exit"}};
    for (const auto& button : buttons) {
        button.item->setIcon(toolbar.style()->standardIcon(button.icon));
        button.item->setToolTip(QString::fromLatin1(button.tip));
        toolbar.addAction(button.item);
    }
}

TMRUFileList* AddRecentFiles(QWidget& owner, TSettingsStore& settings, const std::string& settingsKey,
                             QAction& anchor)
{
    auto* list = new TMRUFileList(settings, &owner);
    list->SetMaximum(kRecentFiles);
    list->SetUseSubmenu(true);
    list->SetSubmenuName(QStringLiteral("&Reopen"));
    list->SetInsertSeparator(false);
    list->SetAutoSaveName("\\" + settingsKey);
    list->SetAutoSaveKey("MRU Items");
    list->SetMaxCaptionWidth(300);
    list->SetFileMenu(&anchor);
    // Called only once every setting above is in place.
    list->Loaded();
    return list;
}

void LimitMainWindowSize(QWidget& window)
{
    auto* minMax = new TMinMax(window);
    // The limits first, so that no maximum of 0 x 0 holds for a moment and
    // shrinks the window.
    minMax->SetChanges(TMinMaxChange::mmMinTrackWidth | TMinMaxChange::mmMinTrackHeight);
    TMinMaxTrackSize track;
    track.MinTrackWidth = 300;
    track.MinTrackHeight = 200;
    minMax->SetMinMaxTrackSize(track);
}

void WriteSetting(TBoolSetting& setting, bool value) { Write(setting, value); }

void WriteSetting(TIntSetting& setting, int value) { Write(setting, value); }

bool QuerySaveModel(QWidget* parent, bool modified, bool resultsLost, TResultsNotice notice,
                    const std::function<bool()>& save)
{
    // An unmodified model needs no question.
    if (!modified)
        return true;
    QString text = QString::fromLatin1(kSaveQuestion);
    if (resultsLost) {
        const QString lost = QString::fromLatin1(kResultsNotSaved);
        const QString breaks = QString::fromLatin1(kTwoLineBreaks);
        // With notice Before the text reads "Results will not be saved.\r\n\r\nThe model has
        // changed.  Save changes?".
        text = notice == TResultsNotice::Before ? lost + breaks + text : text + breaks + lost;
    }
    switch (DialogServices().ShowMessageBox(parent, TBoxIcon::Question, QStringLiteral("Confirm"), text,
                                            TBoxButtons::YesNoCancel)) {
    case TBoxAnswer::No: return true;
    case TBoxAnswer::Yes: return save();
    // Cancel, or any answer other than Yes and No, keeps the model.
    default: return false;
    }
}

QString InputsOnlySaveQuestion(const std::string& name)
{
    return FileNameText(name) +
           QStringLiteral(" holds simulation results. There is not enough disk space to save the new results: only "
                          "the input data can be saved, and the results the file holds will be lost.\n\nSave only "
                          "the input data?");
}

// Decoding uses QFile's file-name encoding; FileNameBytes encodes back the same way.
QString FileNameText(const std::string& name) { return QFile::decodeName(QByteArray::fromStdString(name)); }

std::string FileNameBytes(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString FileNameOnly(const std::string& name)
{
    // The drive and folder parts are taken as a prefix: if they are "C:" and "\models\", the 10
    // characters after them leave "a.mdl".
    const TPathParts parts = SplitPath(name);
    return FileNameText(name.substr(parts.drive.size() + parts.dir.size()));
}

QString ModelFolder(const std::string& name)
{
    // QFileInfo resolves a relative name against the current folder, and cleanPath removes "." and
    // ".." parts and doubled separators.
    return QDir::cleanPath(QFileInfo(FileNameText(NativePath(name))).absolutePath());
}

QString WithModelExtension(const QString& name, const QString& extension)
{
    // Only the last path part is checked for a dot, so "runs.v2/model" becomes "runs.v2/model.ext"
    // with extension "ext", while "model.old" is left as it is.
    return QFileInfo(name).fileName().contains(QLatin1Char('.')) ? name : name + QLatin1Char('.') + extension;
}
