#include "ui/dialog_services.h"

#include "core/file_names.h"
#include "ui/dialog_buttons.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTextLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TDialogServices* installed = nullptr;

// The patterns of one entry of a Qt name filter: "Bitmap (*.bmp *.BMP)".
QStringList EntryPatterns(const QString& entry)
{
    const qsizetype open = entry.lastIndexOf(QLatin1Char('(')), close = entry.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return {};
    return entry.mid(open + 1, close - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The extension an entry gives a name without one: that of its first
// pattern "*.ext"; none for "*".
QString EntrySuffix(const QString& entry)
{
    const QStringList patterns = EntryPatterns(entry);
    return patterns.isEmpty() ? QString() : QString::fromStdString(PatternExtension(patterns[0].toStdString()));
}

std::vector<std::vector<std::string>> EntryPatternLists(const QStringList& entries)
{
    std::vector<std::vector<std::string>> lists;
    for (const QString& entry : entries) {
        std::vector<std::string> patterns;
        for (const QString& pattern : EntryPatterns(entry))
            patterns.push_back(pattern.toStdString());
        lists.push_back(std::move(patterns));
    }
    return lists;
}

// The save dialog that settles the name written and its type before it
// closes, so that its question about replacing a file asks about the file
// really written.
class TTypedSaveDialog : public QFileDialog {
public:
    TTypedSaveDialog(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
        : QFileDialog(parent, caption, folder, filter), entries_(filter.split(QStringLiteral(";;")))
    {
        setAcceptMode(QFileDialog::AcceptSave);
        // The dialog adds the chosen entry's extension to a name without
        // one itself.
        setDefaultSuffix(EntrySuffix(entries_.value(0)));
        connect(this, &QFileDialog::filterSelected, this,
                [this](const QString& entry) { setDefaultSuffix(EntrySuffix(entry)); });
    }

    // The name and type a chosen file is written as.
    TSaveChoice Typed(const QString& file) const
    {
        const TTypedSaveName typed = SaveNameForType(QFile::encodeName(file).toStdString(),
                                                     EntryPatternLists(entries_),
                                                     static_cast<int>(entries_.indexOf(selectedNameFilter())));
        return {QFile::decodeName(QByteArray::fromStdString(typed.name)), typed.type};
    }

protected:
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.size() == 1 && !QFileInfo(files.constFirst()).isDir()) {
            const QString name = Typed(files.constFirst()).FileName;
            if (name != files.constFirst())
                selectFile(name);
        }
        QFileDialog::accept();
    }

private:
    QStringList entries_;
};

// The most of a message a box lays out: far more than any screen shows.
constexpr qsizetype kLaidOutCharacters = 20000;

// A place where a line may break that shows nothing, and a blank where it
// may not.
constexpr QChar kBreakHere(0x200B);
constexpr QChar kNoBreak(0x00A0);

// The width a message box wraps its text at, at least: the box is half the
// screen wide, up to 500 pixels, with its icon and margins beside the text.
int BoxTextWidth(const QSize& available) { return std::max(120, std::min(available.width() / 2, 500) - 130); }

// The widest a box's text gets, to hold a word it cannot break: a box grows
// up to the screen's width less 480 pixels (at most 1000), or to the whole
// width of a small screen.
int MostBoxTextWidth(const QSize& available)
{
    const int screen = available.width();
    return std::max(120, (screen <= 1024 ? screen : std::min(screen - 480, 1000)) - 130);
}

bool IsPathSeparator(QChar c) { return c == QLatin1Char('/') || c == QLatin1Char('\\'); }

bool HasPathSeparator(const QString& word) { return std::any_of(word.begin(), word.end(), IsPathSeparator); }

// A word that ends a phrase: the words after it are no part of a path
// before it.
bool EndsPhrase(const QString& word)
{
    return word.endsWith(QLatin1Char(':')) || word.endsWith(QLatin1Char(',')) || word.endsWith(QLatin1Char(';'));
}

// A word that ends with a file's extension ("census.st", "run.SCL:").
bool EndsWithExtension(const QString& word)
{
    static const QRegularExpression extension(QStringLiteral("\\.[A-Za-z0-9]{1,4}[.,:;)]?$"));
    return extension.match(word).hasMatch();
}

// The words of a paragraph with each path made one: the blanks of its
// folder and file names do not break a line, a line may break after each
// of its separators. A path runs from a word with a separator to the last
// word with one that follows within a few words, and on to a file name
// with an extension within a few more.
QStringList PathsKeptWhole(const QStringList& words)
{
    constexpr int kReach = 3;
    QStringList out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (!HasPathSeparator(words[i])) {
            out << words[i];
            continue;
        }
        qsizetype last = i;
        for (bool grown = true; grown;) {
            grown = false;
            for (qsizetype k = last + 1; k < words.size() && k <= last + kReach && !EndsPhrase(words[k - 1]); ++k)
                if (HasPathSeparator(words[k])) {
                    last = k;
                    grown = true;
                    break;
                }
        }
        if (!EndsWithExtension(words[last]) && !EndsPhrase(words[last]))
            for (qsizetype k = last + 1; k < words.size() && k <= last + kReach && !EndsPhrase(words[k - 1]); ++k)
                if (EndsWithExtension(words[k])) {
                    last = k;
                    break;
                }
        QString path = words.mid(i, last - i + 1).join(kNoBreak);
        for (qsizetype at = path.size() - 1; at >= 0; --at)
            if (IsPathSeparator(path[at]) && at + 1 < path.size())
                path.insert(at + 1, kBreakHere);
        out << path;
        i = last;
    }
    return out;
}

// A word still too wide for the widest box (a long run of digits, say) is
// broken where its line ends; a path is left to break after its
// separators, never inside a name.
QString BreakableWord(const QString& word, const QFontMetrics& metrics, int width)
{
    if (HasPathSeparator(word) || metrics.horizontalAdvance(word) <= width)
        return word;
    QString out, line;
    for (const QChar c : word) {
        if (!line.isEmpty() && metrics.horizontalAdvance(line + c) > width) {
            out += line + QLatin1Char('\n');
            line.clear();
        }
        line += c;
    }
    return out + line;
}

}  // namespace

QString MessageBoxText(const QString& text, const QFont& font, const QSize& available)
{
    const int width = BoxTextWidth(available);
    const QFontMetrics metrics(font);
    const int most = std::max(3, (available.height() - 200) / std::max(metrics.lineSpacing(), 1));
    const QString laidOut = text.size() > kLaidOutCharacters ? text.left(kLaidOutCharacters) : text;
    // Each paragraph stays one: the box wraps it at its own width, so that
    // its lines end where the box's do, and only a word too wide for a line
    // gets places to break.
    QStringList paragraphs;
    for (const QString& paragraph : laidOut.split(QLatin1Char('\n'))) {
        QStringList words = PathsKeptWhole(paragraph.split(QLatin1Char(' ')));
        for (QString& word : words)
            word = BreakableWord(word, metrics, MostBoxTextWidth(available));
        paragraphs << words.join(QLatin1Char(' '));
    }
    // What the screen's height holds, besides the box's title, icon and
    // buttons: the lines beyond it are left out for "…", counted as a line
    // of the box's narrowest width breaks them.
    QStringList kept;
    int lines = 0;
    bool cut = laidOut.size() < text.size();
    for (const QString& paragraph : paragraphs.join(QLatin1Char('\n')).split(QLatin1Char('\n'))) {
        if (lines >= most - 1) {
            cut = true;
            break;
        }
        if (paragraph.isEmpty()) {
            kept << QString();
            ++lines;
            continue;
        }
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        int end = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (lines == most - 1) {
                cut = true;
                break;
            }
            ++lines;
            end = line.textStart() + line.textLength();
        }
        layout.endLayout();
        kept << paragraph.left(end).trimmed();
        if (cut)
            break;
    }
    if (cut)
        kept << QStringLiteral("\u2026");
    return kept.join(QLatin1Char('\n'));
}

void MarkBoxButtons(QMessageBox& box)
{
    if (QAbstractButton* ok = box.button(QMessageBox::Ok))
        ok->setText(OkCaption());
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel))
        cancel->setText(CancelCaption());
}

void SetFittedText(QMessageBox& box, QWidget* parent, const QString& text)
{
    // A message is plain text, whatever it quotes, and never taller or
    // wider than the screen it is shown on, so that its buttons can be
    // reached.
    box.setTextFormat(Qt::PlainText);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize(800, 600);
    box.setText(MessageBoxText(text, box.font(), available));
}

TSaveChoice TDialogServices::SaveFileNameAndType(QWidget* parent, const QString& caption, const QString& folder,
                                                 const QString& filter)
{
    TSaveChoice choice;
    choice.FileName = SaveFileName(parent, caption, folder, filter);
    if (choice.FileName.isEmpty())
        return choice;
    const QString name = QFileInfo(choice.FileName).fileName();
    const QStringList entries = filter.split(QStringLiteral(";;"));
    for (int i = 0; i < entries.size() && choice.FilterIndex < 0; ++i)
        for (const QString& pattern : EntryPatterns(entries[i]))
            if (QRegularExpression::fromWildcard(pattern, Qt::CaseSensitive).match(name).hasMatch()) {
                choice.FilterIndex = i;
                break;
            }
    return choice;
}

TDialogServices& DialogServices()
{
    static TQtDialogServices qtDialogs;
    return installed ? *installed : qtDialogs;
}

void SetDialogServices(TDialogServices* services) { installed = services; }

TScopedDialogServices::TScopedDialogServices(TDialogServices& services) : previous_(installed)
{
    installed = &services;
}

TScopedDialogServices::~TScopedDialogServices() { installed = previous_; }

TBoxAnswer TQtDialogServices::ShowMessageBox(QWidget* parent, TBoxIcon icon, const QString& caption,
                                             const QString& text, TBoxButtons buttons)
{
    QMessageBox::Icon qtIcon = QMessageBox::Information;
    switch (icon) {
    case TBoxIcon::Error: qtIcon = QMessageBox::Critical; break;
    case TBoxIcon::Warning: qtIcon = QMessageBox::Warning; break;
    case TBoxIcon::Information: qtIcon = QMessageBox::Information; break;
    case TBoxIcon::Question: qtIcon = QMessageBox::Question; break;
    }
    QMessageBox::StandardButtons qtButtons = QMessageBox::Ok;
    QMessageBox::StandardButton escape = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    switch (buttons) {
    case TBoxButtons::Ok: break;
    case TBoxButtons::OkCancel:
        qtButtons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case TBoxButtons::OkCancelKeepDefault:
        qtButtons = QMessageBox::Ok | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        defaultButton = QMessageBox::Cancel;
        break;
    case TBoxButtons::YesNo:
        qtButtons = QMessageBox::Yes | QMessageBox::No;
        escape = QMessageBox::No;
        break;
    case TBoxButtons::YesNoCancel:
        qtButtons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        escape = QMessageBox::Cancel;
        break;
    case TBoxButtons::OverwriteSaveAsCancel: {
        // Cancel is the default too: Enter alone must not replace a file
        // that someone else wrote.
        QMessageBox box(qtIcon, caption, QString(), QMessageBox::NoButton, parent);
        SetFittedText(box, parent, text);
        QPushButton* overwrite = box.addButton(QStringLiteral("&Overwrite"), QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(QStringLiteral("Save &As..."), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        MarkBoxButtons(box);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == overwrite)
            return TBoxAnswer::Overwrite;
        return box.clickedButton() == saveAs ? TBoxAnswer::SaveAs : TBoxAnswer::Cancel;
    }
    }
    QMessageBox box(qtIcon, caption, QString(), qtButtons, parent);
    SetFittedText(box, parent, text);
    MarkBoxButtons(box);
    box.setEscapeButton(escape);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    switch (box.exec()) {
    case QMessageBox::Yes: return TBoxAnswer::Yes;
    case QMessageBox::No: return TBoxAnswer::No;
    case QMessageBox::Ok: return TBoxAnswer::Ok;
    default: return TBoxAnswer::Cancel;
    }
}

QString TQtDialogServices::OpenFileName(QWidget* parent, const QString& caption, const QString& folder,
                                        const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QString TQtDialogServices::SaveFileName(QWidget* parent, const QString& caption, const QString& folder,
                                        const QString& filter)
{
    return QFileDialog::getSaveFileName(parent, caption, folder, filter);
}

TSaveChoice TQtDialogServices::SaveFileNameAndType(QWidget* parent, const QString& caption,
                                                   const QString& folder, const QString& filter)
{
    TTypedSaveDialog dialog(parent, caption, folder, filter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A typed extension of an offered type chooses that type; another name
    // gets the chosen type's extension (again here, for a desktop's own
    // dialog, which does not go through accept above).
    return dialog.Typed(dialog.selectedFiles().constFirst());
}

bool TQtDialogServices::ChoosePrinter(QWidget* parent, QPrinter& printer)
{
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        if (printer.outputFileName().isEmpty())
            printer.setOutputFileName(QDir::home().filePath("print.pdf"));
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}
