/*
 * A small file-open dialog: a name field, the files of one folder that match the chosen filter, a
 * filter box, and Open and Cancel. The filter string is split on ";;" into combo entries, and
 * PatternsOf keeps each entry's patterns in masks_ at the same index. Choosing an entry sets
 * mask_, which FillFileList turns into QDir name filters for directory_. Clicking or moving in the
 * list copies a name into the field. Open accepts only a name that is not a pattern; a typed
 * pattern becomes the new mask instead. FileName joins the field to directory_, and SetDirectory,
 * SetMask and each showing refill the list.
 */
#include "stage_ui/open_form.h"

#include "ui/dialog_buttons.h"
#include "ui/ellipsis_label.h"
#include "ui/modal_dialogs.h"
#include "ui/numeric_edit.h"

#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

// The patterns of one file type of a filter: "Models (*.st *.ST)" gives
// "*.st *.ST"; an entry without parentheses is a pattern itself.
QString PatternsOf(const QString& entry)
{
    // Matches a parenthesized group at the end of the entry: "Models (*.st *.ST)" captures "*.st
    // *.ST". An entry with no such group is returned trimmed.
    static const QRegularExpression inParentheses(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    const QRegularExpressionMatch match = inParentheses.match(entry);
    return match.hasMatch() ? match.captured(1).trimmed() : entry.trimmed();
}

bool IsPattern(const QString& text)
{
    // Any wildcard makes the text a filter, not a file name: "a*.st" is a pattern, "a.st" is not.
    return text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?'));
}

}  // namespace

// directory_ starts as the process's current directory until SetDirectory replaces it.
TOpenForm::TOpenForm(const QString& filter, QWidget* parent) : QDialog(parent), directory_(QDir::currentPath())
{
    setWindowTitle(QStringLiteral("Open"));
    auto* layout = new QVBoxLayout(this);
    // Fixed size: the window takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);

    filenameEdit_ = new QLineEdit(this);
    filenameEdit_->setObjectName(QStringLiteral("FilenameEdit"));
    auto* nameLabel = new QLabel(QStringLiteral("File &name:"), this);
    nameLabel->setBuddy(filenameEdit_);
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(filenameEdit_, 1, 0);

    fileList_ = new QListWidget(this);
    fileList_->setObjectName(QStringLiteral("FileListBox"));
    fileList_->setFixedSize(220, 180);
    grid->addWidget(fileList_, 2, 0);

    filterCombo_ = new QComboBox(this);
    filterCombo_->setObjectName(QStringLiteral("FilterComboBox"));
    // Empty pieces are dropped, and each entry adds one mask, so masks_ stays index-aligned with
    // the combo items.
    for (const QString& entry : filter.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        filterCombo_->addItem(entry);
        masks_.push_back(PatternsOf(entry));
    }
    auto* typeLabel = new QLabel(QStringLiteral("Files of &type:"), this);
    typeLabel->setBuddy(filterCombo_);
    grid->addWidget(typeLabel, 3, 0);
    grid->addWidget(filterCombo_, 4, 0);

    auto* folderCaption = new QLabel(QStringLiteral("Folder:"), this);
    folderLabel_ = new TEllipsisLabel(this);
    folderLabel_->setObjectName(QStringLiteral("FolderLabel"));
    folderLabel_->SetIsPath(true);
    folderLabel_->setFixedWidth(220);
    grid->addWidget(folderCaption, 0, 1);
    grid->addWidget(folderLabel_, 1, 1);

    auto* buttons = new QVBoxLayout;
    openBtn_ = new QPushButton(QStringLiteral("&Open"), this);
    openBtn_->setObjectName(QStringLiteral("OpenButton"));
    openBtn_->setDefault(true);
    cancelBtn_ = new QPushButton(CancelCaption(), this);
    cancelBtn_->setObjectName(QStringLiteral("CancelButton"));
    MarkAsCancelButton(*cancelBtn_);
    buttons->addWidget(openBtn_);
    buttons->addWidget(cancelBtn_);
    buttons->addStretch();
    grid->addLayout(buttons, 2, 1, 3, 1);

    // Changing the filter replaces the mask and the field's text, and refills the list.
    connect(filterCombo_, &QComboBox::currentIndexChanged, this, &TOpenForm::FilterChanged);
    connect(fileList_, &QListWidget::itemClicked, this, &TOpenForm::FileClicked);
    // Arrow keys in the list copy the name too, not only clicks. FileClicked ignores a null item,
    // such as when the list is cleared.
    connect(fileList_, &QListWidget::currentItemChanged, this,
            [this](QListWidgetItem* item) { FileClicked(item); });
    // A double-click takes the name and accepts at once, without the pattern check that Open
    // applies.
    connect(fileList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        FileClicked(item);
        accept();
    });
    connect(openBtn_, &QPushButton::clicked, this, &TOpenForm::OpenButtonClick);
    connect(cancelBtn_, &QPushButton::clicked, this, &QDialog::reject);

    // With no filter given, every file is listed.
    mask_ = masks_.isEmpty() ? QStringLiteral("*.*") : masks_.front();
    filenameEdit_->setText(mask_);
}

bool TOpenForm::Execute() { return ShowModal(*this) == TModalResult::Ok; }

void TOpenForm::SetDirectory(const QString& directory)
{
    directory_ = directory;
    FillFileList();
}

QString TOpenForm::FileName() const
{
    const QString name = filenameEdit_->text().trimmed();
    // An empty field gives an empty name, not the folder.
    if (name.isEmpty())
        return {};
    // A relative name resolves against directory_, while an absolute one stands as typed.
    // cleanPath folds "." and ".." parts.
    return QDir::cleanPath(QDir(directory_).absoluteFilePath(name));
}

void TOpenForm::SetMask(const QString& mask)
{
    mask_ = mask;
    filenameEdit_->setText(mask);
    FillFileList();
}

void TOpenForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FillFileList();
}

void TOpenForm::FillFileList()
{
    folderLabel_->SetCaption(QDir::toNativeSeparators(directory_));
    QStringList patterns;
    // Patterns are separated by spaces, and "*.*" becomes "*" so that files without an extension
    // match too.
    for (const QString& p : mask_.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        patterns.push_back(p == QStringLiteral("*.*") ? QStringLiteral("*") : p);
    // A mask of blanks only lists every file.
    if (patterns.isEmpty())
        patterns.push_back(QStringLiteral("*"));
    QDir dir(directory_);
    dir.setNameFilters(patterns);
    // Case-sensitive matching: "*.st" does not match "A.ST", so a filter naming both "*.st" and
    // "*.ST" lists both.
    dir.setFilter(QDir::Files | QDir::CaseSensitive);
    // Sorted by name, ignoring case.
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    const QFileIconProvider icons;
    fileList_->clear();
    for (const QFileInfo& file : dir.entryInfoList())
        fileList_->addItem(new QListWidgetItem(icons.icon(file), file.fileName()));
}

void TOpenForm::FilterChanged(int index)
{
    // currentIndexChanged sends -1 when the combo is emptied. That index, and any index past
    // masks_, is ignored.
    if (index >= 0 && index < masks_.size())
        SetMask(masks_[index]);
}

void TOpenForm::FileClicked(QListWidgetItem* item)
{
    if (item)
        filenameEdit_->setText(item->text());
}

void TOpenForm::OpenButtonClick()
{
    const QString text = filenameEdit_->text().trimmed();
    // A pattern is no file: it chooses what the list shows.
    if (text.isEmpty() || IsPattern(text)) {
        // An empty field does nothing. A pattern becomes the mask and refills the list, and the
        // dialog stays open.
        if (!text.isEmpty())
            SetMask(text);
        return;
    }
    accept();
}
