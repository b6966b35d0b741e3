/*
 * Runs the populations dialog over a working copy of the model's population records. The
 * constructor lays out the list with its buttons and a panel holding the name edit, the density
 * type combo box and one numeric edit per entry of kParameterFields, then connects each control to
 * its slot. A program-driven show copies the model's populations into populations_ and loads the
 * selected entry. From then on lastIndex_ names the entry whose values sit in the edits: leaving
 * it, Add, Duplicate, OK, Apply and Display first check the edits with EditsValid, and leaving it
 * or applying stores them back. Rows of list_ and populations_ stay index-aligned: each insert,
 * removal and swap is done to both with the list's signals blocked, so PopulationsListBoxClick
 * runs only where a slot calls it or the user moves the selection.
 */
#include "multi_ui/population_form.h"

#include "core/messages.h"
#include "multi/population_editing.h"
#include "multi/result_kinds.h"
#include "unstructured_ui/population_fields.h"
#include "unstructured_ui/range_limits.h"
#include "ui/combo_box_ex.h"
#include "ui/dialog_buttons.h"
#include "ui/invalid_entry_check.h"
#include "ui/model_text.h"
#include "ui/modal_dialogs.h"
#include "ui/numeric_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QShortcut>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>
#include <utility>

namespace multi {

TPopulationForm::TPopulationForm(TMultiModel& model, TDisplayResult displayResult, TShowPopulationDisplay showDisplay,
                                 QWidget* parent)
    : QDialog(parent), model_(model), displayResult_(std::move(displayResult)), showDisplay_(std::move(showDisplay))
{
    setWindowTitle(QStringLiteral("Populations"));
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its layouts ask for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns);

    // The list and its buttons.
    auto* left = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("PopulationsListBox"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFixedWidth(170);
    auto* listLabel = new QLabel(QStringLiteral("Pop&ulations:"), this);
    listLabel->setBuddy(list_);
    left->addWidget(listLabel);
    left->addWidget(list_, 1);
    auto* listButtons = new QGridLayout;
    add_ = new QPushButton(QStringLiteral("&Add"), this);
    delete_ = new QPushButton(QStringLiteral("&Delete"), this);
    moveUp_ = new QPushButton(QStringLiteral("&Move Up"), this);
    moveDown_ = new QPushButton(QStringLiteral("Move Do&wn"), this);
    duplicate_ = new QPushButton(QStringLiteral("Duplica&te"), this);
    listButtons->addWidget(add_, 0, 0);
    listButtons->addWidget(delete_, 0, 1);
    listButtons->addWidget(moveUp_, 1, 0);
    listButtons->addWidget(moveDown_, 1, 1);
    listButtons->addWidget(duplicate_, 2, 0);
    left->addLayout(listButtons);
    columns->addLayout(left);
    columns->addSpacing(8);

    // The values of the population on show.
    auto* right = new QVBoxLayout;
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel"));
    auto* fields = new QGridLayout(panel_);
    fields->setContentsMargins(0, 0, 0, 0);
    unstructured_ui::TFieldRows rows(*fields);
    nameEdit_ = new QLineEdit(panel_);
    nameEdit_->setObjectName(QStringLiteral("NameEdit"));
    // StoreEdits cuts the stored bytes of the name to the same kNameLength.
    nameEdit_->setMaxLength(static_cast<int>(kNameLength));
    nameEdit_->setMinimumWidth(150);
    // The filter lets eventFilter see each key press before the name edit does, so a refused
    // character can be swallowed.
    nameEdit_->installEventFilter(this);
    rows.Add(new QLabel(QStringLiteral("&Name:"), panel_), nameEdit_);
    typeCombo_ = unstructured_ui::NewDensityTypeComboBox(*panel_);
    typeLabel_ = new QLabel(QStringLiteral("D&ensity dependence type:"), panel_);

    // Created before the loop because each AddParameterEdit call registers its edit with this
    // check.
    entryCheck_ = new TInvalidEntryCheck(*this);
    // The table's rows are the edits, in the order of the edit indexes.
    static_assert(std::size(kParameterFields) == kEditCount);
    for (int k = 0; k < kEditCount; ++k) {
        const TParameterField& field = kParameterFields[k];
        // The type row goes just above the carrying capacity, next to the two edits its value
        // enables or disables in UpdateEnabling.
        if (k == kCarryingCapacity)
            rows.Add(typeLabel_, typeCombo_);
        TFnpNumericEdit* edit = unstructured_ui::AddParameterEdit(*panel_, *entryCheck_, field.name, field.map.decimals,
                                                 field.minValue, field.maxValue);
        // UpdateEnabling and the header's accessors reach edits and labels by TEditIndex value, so
        // entry k of kParameterFields has to describe edit k.
        edits_[static_cast<std::size_t>(k)] = edit;
        labels_[static_cast<std::size_t>(k)] = new QLabel(QString::fromLatin1(field.map.label), panel_);
        rows.Add(labels_[static_cast<std::size_t>(k)], edit);
    }
    right->addWidget(panel_);
    auto* displayRow = new QHBoxLayout;
    display_ = new QPushButton(QStringLiteral("Disp&lay..."), this);
    displayRow->addStretch();
    displayRow->addWidget(display_);
    right->addSpacing(6);
    right->addLayout(displayRow);
    right->addStretch();
    columns->addLayout(right);

    layout->addSpacing(6);
    const TDialogButtons buttons = AddDialogButtons(*this, *layout, kHelpContext);
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    help_ = buttons.Help;
    // Apply stands between Cancel and Help.
    apply_ = new QPushButton(QStringLiteral("A&pply"), this);
    // Relies on the button row being the last item of the top layout; if the cast gives null,
    // Apply is created but left out of the row.
    if (auto* buttonRow = qobject_cast<QBoxLayout*>(layout->itemAt(layout->count() - 1)->layout()))
        buttonRow->insertWidget(buttonRow->indexOf(help_), apply_);

    popupMenu_ = new QMenu(this);
    const std::pair<const char*, int> items[] = {{"&Density Dependence in R", kDensityDependenceInR},
                                                 {"&Replacement Curve", kReplacementCurve},
                                                 {"Dis&persal", kDispersal},
                                                 {"&Habitat Change", kHabitatChange}};
    for (const auto& [caption, kind] : items)
        connect(popupMenu_->addAction(QString::fromLatin1(caption)), &QAction::triggered, this,
                [this, kind = kind] { ShowPopulationResult(kind); });
    panel_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(panel_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu_->popup(panel_->mapToGlobal(at)); });

    // Cancel and Help need no valid value and Delete drops the edits; OK,
    // Apply, the list operations that store the edits and Display (which
    // may apply them) check them themselves when clicked.
    for (QPushButton* b : {cancel_, help_, delete_})
        entryCheck_->Exempt(*b);
    for (QWidget* w : std::initializer_list<QWidget*>{ok_, apply_, add_, duplicate_, list_, display_})
        entryCheck_->ChecksItself(*w);

    // Page Up and Page Down move the list's selection from anywhere in the
    // dialog.
    for (const auto& [key, step] : {std::pair{Qt::Key_PageUp, -1}, std::pair{Qt::Key_PageDown, 1}}) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] {
            // Moves one row and stops at the ends: with 3 rows and row 2 current, Page Down aims
            // at row 3, which is not below count 3, so nothing happens. setCurrentRow is not
            // blocked here, so PopulationsListBoxClick checks and stores the edits as for a click.
            const int target = list_->currentRow() + step;
            if (target >= 0 && target < list_->count())
                list_->setCurrentRow(target);
        });
    }

    // Programmatic selection goes through Select, which blocks this signal, so the slot runs on
    // user moves, the Page shortcuts and explicit calls.
    connect(list_, &QListWidget::currentRowChanged, this, &TPopulationForm::PopulationsListBoxClick);
    connect(nameEdit_, &QLineEdit::textChanged, this, &TPopulationForm::NameEditChange);
    // textEdited is not emitted by setText, so the corrected text set below does not re-enter this
    // handler.
    connect(nameEdit_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // A pasted name loses its commas.
        const QString kept = ModelText(WithoutRefusedNameChars(ModelBytes(text)));
        if (kept.size() == text.size())
            return;
        WarningBeep();
        // Assumes the dropped characters lay before the cursor: pasting to get "ab,c" with the
        // cursor at 4 keeps "abc" and puts the cursor at 4 - 1 = 3; max keeps it from going
        // negative.
        const int cursor = nameEdit_->cursorPosition() - static_cast<int>(text.size() - kept.size());
        nameEdit_->setText(kept);
        nameEdit_->setCursorPosition(std::max(0, cursor));
    });
    // Only enabling follows the combo at once; the type reaches the record when StoreEdits runs.
    connect(typeCombo_, &QComboBox::currentIndexChanged, this, &TPopulationForm::UpdateEnabling);
    connect(add_, &QPushButton::clicked, this, &TPopulationForm::AddButtonClick);
    connect(delete_, &QPushButton::clicked, this, &TPopulationForm::DeleteButtonClick);
    connect(moveUp_, &QPushButton::clicked, this, &TPopulationForm::MoveUpButtonClick);
    connect(moveDown_, &QPushButton::clicked, this, &TPopulationForm::MoveDownButtonClick);
    connect(duplicate_, &QPushButton::clicked, this, &TPopulationForm::DuplicateButtonClick);
    connect(ok_, &QPushButton::clicked, this, &TPopulationForm::OkButtonClick);
    connect(apply_, &QPushButton::clicked, this, &TPopulationForm::ApplyButtonClick);
    connect(display_, &QPushButton::clicked, this, &TPopulationForm::DisplayButtonClick);

    // The list is still empty here; populations are loaded by showEvent.
    UpdateButtons();
}

TPopulationForm::~TPopulationForm() = default;

bool TPopulationForm::Execute(QWidget* parent, TMultiModel& model, TDisplayResult displayResult,
                              TShowPopulationDisplay showDisplay)
{
    TPopulationForm form(model, std::move(displayResult), std::move(showDisplay), parent);
    ShowModal(form);
    // True if any OK or Apply wrote the list, even when the dialog was then cancelled.
    return form.Stored();
}

void TPopulationForm::LoadFromModel()
{
    // Blocked so clearing and refilling cannot run PopulationsListBoxClick while populations_ is
    // half built.
    const QSignalBlocker blocker(list_);
    list_->clear();
    populations_.clear();
    // The model's populations are numbered 1 to PopCount; model population i becomes entry and row
    // i - 1.
    for (int i = 1; i <= model_.PopCount; ++i) {
        populations_.push_back(model_.Populations[i]);
        list_->addItem(ModelText(populations_.back().Name));
    }
}

void TPopulationForm::LoadPopulation(int index)
{
    // An index out of range leaves the edits as they were.
    if (index < 0 || index >= static_cast<int>(populations_.size()))
        return;
    const PopulationRecord& record = populations_[static_cast<std::size_t>(index)];
    {
        // Blocked so NameEditChange does not run for the loaded text.
        const QSignalBlocker blocker(nameEdit_);
        nameEdit_->setText(ModelText(record.Name));
    }
    for (int k = 0; k < kEditCount; ++k) {
        TFnpNumericEdit& edit = *edits_[static_cast<std::size_t>(k)];
        // record.*text selects, through a pointer to member, the record's string for field k.
        edit.SetValueExactly(ParameterTextValue(record.*kParameterFields[k].text));
    }
    // setCurrentIndex emits no signal when the index is unchanged, so UpdateEnabling is also
    // called directly.
    typeCombo_->setCurrentIndex(DensityDependenceIndex(record.DDType));
    UpdateEnabling();
}

void TPopulationForm::StorePopulation(int index)
{
    if (index >= 0 && index < static_cast<int>(populations_.size()))
        StoreEdits(populations_[static_cast<std::size_t>(index)]);
}

void TPopulationForm::StoreEdits(PopulationRecord& record) const
{
    // substr only shortens: a name of kNameLength bytes or fewer is kept whole.
    record.Name = ModelBytes(nameEdit_->text()).substr(0, kNameLength);
    for (int k = 0; k < kEditCount; ++k) {
        std::string& text = record.*kParameterFields[k].text;
        // The record's current text goes in so EditedParameterText can decide whether that text
        // still stands for the shown value.
        text = EditedParameterText(text, edits_[static_cast<std::size_t>(k)]->ShownValue(),
                                   kParameterFields[k].emptyIsZero);
    }
    record.DDType = StoredDensityDependence(record.DDType, typeCombo_->currentIndex());
}

void TPopulationForm::UpdateEnabling()
{
    // Enabling depends on the model's Replications and the combo's index, not on the record on
    // show.
    const TPopulationEditEnabling enabling = PopulationEditEnabling(model_.Replications, typeCombo_->currentIndex());
    for (int k : {kStdDevOfR, kSurvival}) {
        edits_[static_cast<std::size_t>(k)]->setEnabled(enabling.stochastic);
        labels_[static_cast<std::size_t>(k)]->setEnabled(enabling.stochastic);
    }
    for (int k : {kCarryingCapacity, kTrendInK}) {
        edits_[static_cast<std::size_t>(k)]->setEnabled(enabling.capacity);
        labels_[static_cast<std::size_t>(k)]->setEnabled(enabling.capacity);
    }
}

void TPopulationForm::UpdateButtons()
{
    // currentRow is -1 with no selection; PopulationListButtons derives all five states from it,
    // the row count and MaxPops.
    const TPopulationListButtons b = PopulationListButtons(list_->count(), list_->currentRow(), model_.MaxPops);
    add_->setEnabled(b.add);
    delete_->setEnabled(b.remove);
    duplicate_->setEnabled(b.duplicate);
    moveUp_->setEnabled(b.moveUp);
    moveDown_->setEnabled(b.moveDown);
}

// Qualified to call the namespace function; an unqualified name would resolve to this member and
// recurse.
void TPopulationForm::ValidatePopulations() { multi::ValidatePopulations(model_, populations_); }

void TPopulationForm::PopulationsListBoxClick()
{
    const int selected = SelectedIndex();
    // Re-selecting the entry on show, as after a refusal, neither stores nor reloads; with no
    // selection nothing loads.
    if (selected >= 0 && selected != lastIndex_) {
        if (lastIndex_ >= 0) {
            if (!EditsValid()) {
                // Back to the entry whose value is refused.
                Select(lastIndex_);
                UpdateButtons();
                return;
            }
            // Store before load: loading overwrites the edits that hold the old entry's values.
            StorePopulation(lastIndex_);
        }
        LoadPopulation(selected);
        lastIndex_ = selected;
    }
    UpdateButtons();
}

void TPopulationForm::AddButtonClick()
{
    const int count = static_cast<int>(populations_.size());
    // Validity is checked only when an entry is on show, since only then do the edits hold values
    // to keep.
    if (count >= model_.MaxPops || (lastIndex_ >= 0 && !EditsValid()))
        return;
    populations_.push_back(NewPopulationRecord(count));
    {
        const QSignalBlocker blocker(list_);
        list_->addItem(ModelText(populations_.back().Name));
    }
    // Select blocks the signal, so the explicit call stores the entry on show and loads the new
    // one: with entry 1 on show out of 3, Add appends entry 3, stores into 1 and shows 3.
    Select(count);
    PopulationsListBoxClick();
}

void TPopulationForm::DeleteButtonClick()
{
    const int row = SelectedIndex();
    // The last remaining population cannot be deleted.
    if (row < 0 || populations_.size() <= 1)
        return;
    // The entry goes with the edits on show.
    populations_.erase(populations_.begin() + row);
    {
        const QSignalBlocker blocker(list_);
        delete list_->takeItem(row);
    }
    // Deleting row 2 of 3 leaves 2 rows, so row 1 is selected. lastIndex_ is reset because it
    // would now name a different entry; the click then neither checks nor stores and only loads.
    Select(std::min(row, list_->count() - 1));
    lastIndex_ = -1;
    PopulationsListBoxClick();
}

void TPopulationForm::DuplicateButtonClick()
{
    const int row = SelectedIndex();
    if (row < 0 || static_cast<int>(populations_.size()) >= model_.MaxPops || !EditsValid())
        return;
    // Stored first so the copy carries the edits on show; the copy is appended at the end and the
    // original stays on show.
    StorePopulation(row);
    PopulationRecord copy = populations_[static_cast<std::size_t>(row)];
    copy.Name = DuplicateName(copy.Name);
    populations_.push_back(copy);
    {
        const QSignalBlocker blocker(list_);
        list_->addItem(ModelText(copy.Name));
    }
    UpdateButtons();
}

void TPopulationForm::MoveUpButtonClick()
{
    const int row = SelectedIndex();
    if (row <= 0)
        return;
    // The entry on show moves with its row, so lastIndex_ follows it and the unstored edits still
    // belong to it.
    std::swap(populations_[static_cast<std::size_t>(row)], populations_[static_cast<std::size_t>(row - 1)]);
    {
        const QSignalBlocker blocker(list_);
        list_->insertItem(row - 1, list_->takeItem(row));
    }
    Select(row - 1);
    lastIndex_ = row - 1;
    UpdateButtons();
}

void TPopulationForm::MoveDownButtonClick()
{
    const int row = SelectedIndex();
    // The last row cannot move down; row < 0 means no selection.
    if (row < 0 || row >= list_->count() - 1)
        return;
    std::swap(populations_[static_cast<std::size_t>(row)], populations_[static_cast<std::size_t>(row + 1)]);
    {
        const QSignalBlocker blocker(list_);
        list_->insertItem(row + 1, list_->takeItem(row));
    }
    Select(row + 1);
    lastIndex_ = row + 1;
    UpdateButtons();
}

void TPopulationForm::StoreAndValidate()
{
    const TWaitCursor wait;
    if (SelectedIndex() >= 0)
        StorePopulation(SelectedIndex());
    ValidatePopulations();
    // Set before any close, so Execute reports the write even after Cancel.
    stored_ = true;
}

void TPopulationForm::OkButtonClick()
{
    if (!EditsValid())
        return;
    StoreAndValidate();
    accept();
}

void TPopulationForm::ApplyButtonClick()
{
    if (EditsValid())
        StoreAndValidate();
}

bool TPopulationForm::SelectForDisplay()
{
    const int row = SelectedIndex();
    if (row < 0 || !EditsValid())
        return false;
    // The charts draw the model's population at the selected place; an
    // entry added, moved or edited here is there only once applied.
    std::vector<PopulationRecord> shown = populations_;
    StoreEdits(shown[static_cast<std::size_t>(row)]);
    // If the user declines, nothing is drawn and the model keeps its old list.
    if (PopulationListDiffers(model_, shown)) {
        if (!unstructured_ui::ConfirmApplyBeforeDisplay(*this))
            return false;
        StoreAndValidate();
    }
    // The model numbers populations from 1, so list row 0 becomes population 1.
    model_.SelectedPopulation = static_cast<std::uint8_t>(row + 1);
    return true;
}

void TPopulationForm::DisplayButtonClick()
{
    if (!SelectForDisplay())
        return;
    // An empty callback is skipped.
    if (showDisplay_)
        showDisplay_(this);
    StatusMessage("");
}

void TPopulationForm::ShowPopulationResult(int kind)
{
    // SelectForDisplay runs first, so changes may be applied even when displayResult_ is empty.
    if (SelectForDisplay() && displayResult_)
        displayResult_(this, kind);
}

void TPopulationForm::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, as on restoring a minimized window;
    // only a show by the program reloads, so edits made here survive a restore.
    if (!event->spontaneous()) {
        LoadFromModel();
        // Reset so the click below loads without storing the edits into an index from an earlier
        // list.
        lastIndex_ = -1;
        if (SelectedIndex() < 0 && list_->count() > 0)
            Select(0);
        PopulationsListBoxClick();
    }
    QDialog::showEvent(event);
}

bool TPopulationForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == nameEdit_ && event->type() == QEvent::KeyPress) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Only a single ASCII character is checked; longer or non-ASCII text passes here and
        // pasted text is filtered by the textEdited handler.
        if (text.size() == 1 && text[0].unicode() < 0x80 && IsRefusedNameChar(static_cast<char>(text[0].unicode()))) {
            WarningBeep();
            // Returning true consumes the key press so the edit never sees it.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TPopulationForm::EditsValid() { return entryCheck_->CheckAll(); }

void TPopulationForm::Select(int row)
{
    // Blocked so a programmatic selection never runs PopulationsListBoxClick by itself.
    const QSignalBlocker blocker(list_);
    list_->setCurrentRow(row);
}

int TPopulationForm::SelectedIndex() const
{
    const int row = list_->currentRow();
    // Gives -1 both for no selection and for a row beyond populations_.
    return row >= 0 && row < static_cast<int>(populations_.size()) ? row : -1;
}

void TPopulationForm::NameEditChange()
{
    // The edit's text, not the signal's: a paste whose commas were taken out
    // reports its first text after the corrected one.
    if (QListWidgetItem* item = list_->currentItem())
        item->setText(nameEdit_->text());
}

}  // namespace multi
