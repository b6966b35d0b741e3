/*
 * A modal dialog that edits the model's list of management actions. Each action is a harvest or an
 * introduction, by number or by proportion, over a range of stages, and each can be ignored. Each
 * showing copies the model's actions into actions_, one owned action per list row in the same
 * order. current_ points at the action whose values the controls show. Leaving an action (another
 * row, Add or OK) first checks the number and proportion, then writes the controls back with
 * StoreControls; a refusal keeps the selection where it was. Type and Ignore are written into the
 * selected action at once. Only OK stores the list into the model.
 */
#include "stage_ui/population_management_form.h"

#include "core/messages.h"
#include "core/numeric_edit_rules.h"
#include "stage/action_kinds.h"
#include "ui/combo_box_ex.h"
#include "ui/edit_ranges.h"
#include "ui/dialog_buttons.h"
#include "ui/field_name.h"
#include "ui/hints.h"
#include "ui/invalid_entry_check.h"
#include "ui/modal_dialogs.h"
#include "ui/numeric_edit.h"
#include "ui/range_message.h"
#include "ui/spin_edit_ex.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <utility>

namespace {

// Shown as the panel's hint while no action is selected.
const char* const kNoActionHint = "Please select a management action first";

QString Latin1(const std::string& text)
{
    // Model strings are read as Latin-1, byte for byte, with the length passed explicitly.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TPopulationManagementForm::TPopulationManagementForm(TCoravel& model, QWidget* parent)
    : QDialog(parent), model_(model)
{
    setWindowTitle(QStringLiteral("Management & Migration"));
    auto* layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The list and its buttons.
    auto* left = new QVBoxLayout;
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFixedSize(220, 230);
    auto* listLabel = new QLabel(QStringLiteral("&Management Actions"), this);
    listLabel->setBuddy(list_);
    left->addWidget(listLabel);
    left->addWidget(list_);
    auto* listButtons = new QGridLayout;
    add_ = new QPushButton(QStringLiteral("&Add"), this);
    delete_ = new QPushButton(QStringLiteral("&Delete"), this);
    duplicate_ = new QPushButton(QStringLiteral("Dup&licate"), this);
    moveUp_ = new QPushButton(QStringLiteral("Move &Up"), this);
    moveDown_ = new QPushButton(QStringLiteral("Move Do&wn"), this);
    listButtons->addWidget(add_, 0, 0);
    listButtons->addWidget(delete_, 0, 1);
    listButtons->addWidget(duplicate_, 0, 2);
    listButtons->addWidget(moveUp_, 1, 0);
    listButtons->addWidget(moveDown_, 1, 1);
    left->addLayout(listButtons);
    layout->addLayout(left);

    // The selected action's values.
    auto* right = new QVBoxLayout;
    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel"));
    auto* details = new QVBoxLayout(panel_);
    details->setContentsMargins(0, 0, 0, 0);
    ignore_ = new QCheckBox(QStringLiteral("&Ignore this action"), panel_);
    details->addWidget(ignore_);

    typeGroup_ = new QGroupBox(QStringLiteral("Type"), panel_);
    auto* type = new QVBoxLayout(typeGroup_);
    harvest_ = new QRadioButton(QString::fromLatin1(kActionKinds[kHarvest].caption), typeGroup_);
    introduce_ = new QRadioButton(QString::fromLatin1(kActionKinds[kIntroduction].caption), typeGroup_);
    type->addWidget(harvest_);
    type->addWidget(introduce_);
    details->addWidget(typeGroup_);

    quantityGroup_ = new QGroupBox(QStringLiteral("Quantity"), panel_);
    auto* quantity = new QGridLayout(quantityGroup_);
    number_ = new QRadioButton(QStringLiteral("&Number of individuals:"), quantityGroup_);
    numberSpin_ = new TSpinEditEx(quantityGroup_);
    numberSpin_->setObjectName(QStringLiteral("NumberSpinEdit"));
    proportion_ = new QRadioButton(QStringLiteral("&Proportion of individuals:"), quantityGroup_);
    proportionEdit_ = new TFnpNumericEdit(quantityGroup_);
    proportionEdit_->setObjectName(QStringLiteral("ProportionEdit"));
    // Each field is captioned by the choice that takes it: its refusals
    // name it so.
    NameField(*numberSpin_, number_->text());
    NameField(*proportionEdit_, proportion_->text());
    proportionEdit_->SetDecimals(4);
    // The model file keeps a proportion with 4 decimals.
    proportionEdit_->SetKeptDecimals(4);
    quantity->addWidget(number_, 0, 0, 1, 2);
    quantity->addWidget(numberSpin_, 0, 2, 1, 2);
    quantity->addWidget(proportion_, 1, 0, 1, 2);
    quantity->addWidget(proportionEdit_, 1, 2, 1, 2);
    startStage_ = new TComboBoxEx(quantityGroup_);
    startStage_->setObjectName(QStringLiteral("StartStageComboBox"));
    stopStage_ = new TComboBoxEx(quantityGroup_);
    stopStage_->setObjectName(QStringLiteral("StopStageComboBox"));
    startLabel_ = new QLabel(QStringLiteral("In &stages"), quantityGroup_);
    throughLabel_ = new QLabel(QStringLiteral("&Through"), quantityGroup_);
    startLabel_->setBuddy(startStage_);
    throughLabel_->setBuddy(stopStage_);
    quantity->addWidget(startLabel_, 2, 0);
    quantity->addWidget(startStage_, 2, 1);
    quantity->addWidget(throughLabel_, 2, 2, Qt::AlignRight);
    quantity->addWidget(stopStage_, 2, 3);
    for (TComboBoxEx* combo : {startStage_, stopStage_})
        combo->setMinimumWidth(100);
    details->addWidget(quantityGroup_);
    details->addStretch();
    right->addWidget(panel_, 1);

    const TDialogButtons buttons = AddDialogButtons(*this, *right, kHelpContext);
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    help_ = buttons.Help;
    layout->addLayout(right);

    // The spin box checks its own range when left, and its refusal arrives through OnInvalidEntry
    // below.
    SetSpinEditRange(*numberSpin_, 0, kLargestNumber);
    numberSpin_->SetCheckOnExit(true);
    SetNumericEditRange(*proportionEdit_, 0, kLargestProportion);
    entryCheck_ = new TInvalidEntryCheck(*this);
    // The proportion's own refusal, shown when the edit is left with a value outside its range.
    entryCheck_->Watch(*proportionEdit_, [](TFnpNumericEdit&) {
        WarningMessage("The proportion must be a number between 0 and 1, inclusive.");
    });
    // OK and Add check the proportion themselves; Delete drops it.
    for (QPushButton* b : {ok_, cancel_, help_, add_, delete_})
        entryCheck_->Exempt(*b);

    connect(numberSpin_, &TSpinEditEx::OnInvalidEntry, this, [this] {
        // Told once the focus has moved; a button that checks the number
        // itself, or needs none, is no leaving.
        spinPending_ = true;
        // Zero-delay: by the time this runs, focus has settled on the widget that took it, so the
        // button check below sees where the user went. NumberValid resets spinPending_, so a check
        // already made by OK or Add in the meantime cancels this one.
        QTimer::singleShot(0, this, [this] {
            if (!std::exchange(spinPending_, false) || !isVisible())
                return;
            QWidget* now = QApplication::focusWidget();
            for (QPushButton* b : {ok_, cancel_, help_, add_, delete_})
                if (now == b)
                    return;
            NumberValid();
        });
    });
    // Every user change of row goes through SelectItem, which stores the action being left.
    // Changes made in code block this signal.
    connect(list_, &QListWidget::currentRowChanged, this, &TPopulationManagementForm::SelectItem);
    connect(add_, &QPushButton::clicked, this, &TPopulationManagementForm::AddButtonClick);
    connect(delete_, &QPushButton::clicked, this, &TPopulationManagementForm::DeleteButtonClick);
    connect(duplicate_, &QPushButton::clicked, this, &TPopulationManagementForm::DuplicateButtonClick);
    connect(moveUp_, &QPushButton::clicked, this, &TPopulationManagementForm::MoveUpButtonClick);
    connect(moveDown_, &QPushButton::clicked, this, &TPopulationManagementForm::MoveDownButtonClick);
    connect(ok_, &QPushButton::clicked, this, &TPopulationManagementForm::OkButtonClick);
    // Harvest maps to kind 0 and introduction to kind 1 in TypeClick. Only the button turning on
    // reacts.
    connect(harvest_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            TypeClick(0);
    });
    connect(introduce_, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            TypeClick(1);
    });
    // Switching between number and proportion changes which edit is enabled.
    connect(number_, &QRadioButton::toggled, this, [this] { EnableControls(); });
    connect(ignore_, &QCheckBox::toggled, this, &TPopulationManagementForm::IgnoreClick);
}

TPopulationManagementForm::~TPopulationManagementForm() = default;

bool TPopulationManagementForm::Execute(QWidget* parent, TCoravel& model)
{
    TPopulationManagementForm form(model, parent);
    // True only when OK closed the dialog, and OK is the only path here that writes the list into
    // the model.
    return ShowModal(form) == TModalResult::Ok;
}

void TPopulationManagementForm::LoadActions()
{
    // Blocked so that clearing and refilling the list does not run SelectItem against actions
    // being replaced.
    const QSignalBlocker blocker(list_);
    list_->clear();
    actions_.clear();
    // Cleared so that SelectItem below treats the first row as new and stores nothing into a
    // discarded action.
    current_ = nullptr;
    for (const TManagementAction& action : LoadManagementActions(model_)) {
        actions_.push_back(std::make_unique<TManagementAction>(action));
        list_->addItem(Latin1(ActionListText(action)));
    }
    for (TComboBoxEx* combo : {startStage_, stopStage_}) {
        combo->clear();
        // Stage s sits at combo index s - 1, so with 3 stages the boxes hold indices 0 to 2.
        for (int s = 1; s <= model_.stages; ++s)
            combo->addItem(Latin1(model_.stageprops[s].name));
        // No stage shows until an action names one.
        combo->setCurrentIndex(-1);
    }
    // After clear the list has no current row, so the first action is selected when there is one.
    if (list_->currentRow() < 0 && list_->count() > 0)
        list_->setCurrentRow(0);
    SelectItem();
    list_->setFocus();
}

void TPopulationManagementForm::SelectItem()
{
    TManagementAction* selected = Selected();
    // Reselecting the same row only reloads the controls. Moving to another row first validates
    // and stores the action being left.
    if (selected && selected != current_) {
        if (current_) {
            if (!ControlsValid()) {
                // Back to the action whose proportion is refused.
                const QSignalBlocker blocker(list_);
                // The row is found by pointer, since moves may have changed the action's position.
                list_->setCurrentRow(RowOf(current_));
                return;
            }
            StoreControls(*current_);
        }
        current_ = selected;
    }
    if (selected)
        LoadControls(*selected);
    EnableControls();
}

void TPopulationManagementForm::AddButtonClick()
{
    // The list holds at most kMaxActions; beyond that, Add does nothing.
    if (static_cast<int>(actions_.size()) >= kMaxActions)
        return;
    if (current_) {
        if (!ControlsValid())
            return;
        StoreControls(*current_);
    }
    // A default-constructed action is appended and selected with the signal blocked, so SelectItem
    // does not run. MakeCurrent then loads its defaults into the controls.
    actions_.push_back(std::make_unique<TManagementAction>());
    const int row = static_cast<int>(actions_.size()) - 1;
    {
        const QSignalBlocker blocker(list_);
        list_->addItem(Latin1(ActionListText(*actions_.back())));
        list_->setCurrentRow(row);
    }
    MakeCurrent(row);
}

void TPopulationManagementForm::DeleteButtonClick()
{
    const int row = list_->currentRow();
    if (row < 0)
        return;
    // The deleted action takes its shown values with it; the action then
    // selected becomes current, so that edits to it are kept.
    current_ = nullptr;
    {
        const QSignalBlocker blocker(list_);
        // takeItem hands over the item, which is deleted here. The row and its action are erased
        // together, so the list and actions_ stay aligned.
        delete list_->takeItem(row);
        actions_.erase(actions_.begin() + row);
        // Selects the row now at the deleted position, or the new last row: deleting row 2 of 3
        // selects row 1. An emptied list gives -1, and MakeCurrent then empties the stage boxes.
        list_->setCurrentRow(std::min(row, list_->count() - 1));
    }
    MakeCurrent(list_->currentRow());
}

void TPopulationManagementForm::DuplicateButtonClick()
{
    // Copies the action as it stands in actions_ and appends the copy at the end; the selection
    // stays on the original.
    const TManagementAction* selected = Selected();
    if (!selected || static_cast<int>(actions_.size()) >= kMaxActions)
        return;
    actions_.push_back(std::make_unique<TManagementAction>(*selected));
    {
        const QSignalBlocker blocker(list_);
        list_->addItem(Latin1(ActionListText(*actions_.back())));
    }
    EnableControls();
}

void TPopulationManagementForm::MoveUpButtonClick()
{
    const int row = list_->currentRow();
    if (row <= 0)
        return;
    // The owners in actions_ and the list items move together, keeping rows aligned. current_
    // still points to the same action, now one row up.
    std::swap(actions_[static_cast<std::size_t>(row)], actions_[static_cast<std::size_t>(row - 1)]);
    const QSignalBlocker blocker(list_);
    list_->insertItem(row - 1, list_->takeItem(row));
    list_->setCurrentRow(row - 1);
    EnableControls();
}

void TPopulationManagementForm::MoveDownButtonClick()
{
    const int row = list_->currentRow();
    // The last row cannot move down: with 3 rows, row 2 is left where it is.
    if (row < 0 || row >= list_->count() - 1)
        return;
    std::swap(actions_[static_cast<std::size_t>(row)], actions_[static_cast<std::size_t>(row + 1)]);
    // Blocked so that moving the row is not taken for a change of action.
    const QSignalBlocker blocker(list_);
    list_->insertItem(row + 1, list_->takeItem(row));
    list_->setCurrentRow(row + 1);
    EnableControls();
}

void TPopulationManagementForm::OkButtonClick()
{
    // The shown values go into the selected action before the list is stored. A refused value
    // keeps the dialog open.
    if (TManagementAction* selected = Selected()) {
        if (!ControlsValid())
            return;
        StoreControls(*selected);
    }
    // Actions returns copies, so the model receives values, not the form's owned objects.
    StoreManagementActions(model_, Actions());
    accept();
}

std::vector<TManagementAction> TPopulationManagementForm::Actions() const
{
    std::vector<TManagementAction> actions;
    for (const auto& action : actions_)
        actions.push_back(*action);
    return actions;
}

void TPopulationManagementForm::showEvent(QShowEvent* event)
{
    // Each showing reloads from the model, discarding what an earlier, cancelled showing changed.
    LoadActions();
    QDialog::showEvent(event);
}

TActionControls TPopulationManagementForm::ShownControls() const
{
    TActionControls controls;
    controls.ignore = ignore_->isChecked();
    // Introduction when Harvest is not checked; proportion when Number is not.
    controls.introduce = !harvest_->isChecked();
    controls.proportion = !number_->isChecked();
    controls.number = numberSpin_->value();
    controls.proportionValue = proportionEdit_->ShownValue();
    controls.startStage = startStage_->currentIndex();
    controls.throughStage = stopStage_->currentIndex();
    return controls;
}

void TPopulationManagementForm::LoadControls(const TManagementAction& action)
{
    const TActionControls controls = ActionControls(action);
    // loading_ keeps TypeClick and IgnoreClick from writing the values being set back into the
    // selected action.
    loading_ = true;
    ignore_->setChecked(controls.ignore);
    (controls.introduce ? introduce_ : harvest_)->setChecked(true);
    (controls.proportion ? proportion_ : number_)->setChecked(true);
    numberSpin_->setValue(controls.number);
    proportionEdit_->SetValue(controls.proportionValue);
    // A stage outside the list (none chosen) leaves the box empty.
    startStage_->setCurrentIndex(controls.startStage < startStage_->count() ? controls.startStage : -1);
    stopStage_->setCurrentIndex(controls.throughStage < stopStage_->count() ? controls.throughStage : -1);
    loading_ = false;
}

void TPopulationManagementForm::StoreControls(TManagementAction& action)
{
    // Writes the shown values into the action, passing the model's duration, then updates that
    // row's text to match.
    StoreActionControls(ShownControls(), model_.duration, action);
    RefreshText(RowOf(&action));
}

// The number is checked first, and the proportion only if the number passes, so at most one
// message shows at a time.
bool TPopulationManagementForm::ControlsValid() { return NumberValid() && entryCheck_->CheckAll(); }

bool TPopulationManagementForm::NumberValid()
{
    spinPending_ = false;
    // A disabled number field is not refused.
    if (!numberSpin_->isEnabled() || numberSpin_->TextInRange())
        return true;
    const std::string refusal = numberSpin_->RefusalMessage();
    // Shows the spin box's own message, or a range message built from its limits when it has none.
    ErrorMessage(!refusal.empty() ? refusal
                                  : RangeMessageText(std::to_string(numberSpin_->minimum()),
                                                     std::to_string(numberSpin_->maximum())));
    numberSpin_->setFocus();
    return false;
}

void TPopulationManagementForm::MakeCurrent(int row)
{
    // A row of -1 (empty list) leaves no current action, and the stage boxes are emptied.
    current_ = row >= 0 ? actions_[static_cast<std::size_t>(row)].get() : nullptr;
    if (current_)
        LoadControls(*current_);
    else
        for (TComboBoxEx* combo : {startStage_, stopStage_})
            combo->setCurrentIndex(-1);
    EnableControls();
}

void TPopulationManagementForm::RefreshText(int row)
{
    // A row of -1, for an action not in the list, changes nothing.
    if (row >= 0)
        list_->item(row)->setText(Latin1(ActionListText(*actions_[static_cast<std::size_t>(row)])));
}

int TPopulationManagementForm::RowOf(const TManagementAction* action) const
{
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].get() == action)
            return static_cast<int>(i);
    // -1 when the action is not in actions_.
    return -1;
}

TManagementAction* TPopulationManagementForm::Selected() const
{
    const int row = list_->currentRow();
    // Covers both no selection and a row past the end of actions_.
    return row >= 0 && row < static_cast<int>(actions_.size()) ? actions_[static_cast<std::size_t>(row)].get()
                                                                 : nullptr;
}

void TPopulationManagementForm::EnableControls()
{
    const int row = list_->currentRow();
    // Which list buttons apply depends only on the number of rows and the selected row.
    const TActionListButtons buttons = ActionListButtons(list_->count(), row);
    add_->setEnabled(buttons.add);
    delete_->setEnabled(buttons.remove);
    duplicate_->setEnabled(buttons.duplicate);
    moveUp_->setEnabled(buttons.moveUp);
    moveDown_->setEnabled(buttons.moveDown);

    // Detail enabling depends on the shown controls, so it is recomputed after each change of
    // type, quantity or ignore.
    const TActionDetailEnabling enabling = ActionDetailEnabling(row >= 0, ShownControls());
    ignore_->setEnabled(enabling.ignoreBox);
    for (QWidget* w : {static_cast<QWidget*>(typeGroup_), static_cast<QWidget*>(quantityGroup_)})
        w->setEnabled(enabling.details);
    numberSpin_->setEnabled(enabling.numberEdit);
    proportion_->setEnabled(enabling.proportionChoice);
    proportionEdit_->setEnabled(enabling.proportionEdit);
    // The panel's hint asks for a selection while there is none, and is cleared otherwise.
    SetHint(*panel_, row >= 0 ? QString() : QString::fromLatin1(kNoActionHint));
}

void TPopulationManagementForm::TypeClick(std::uint8_t kind)
{
    if (loading_)
        return;
    if (TManagementAction* selected = Selected()) {
        // Written at once, so the row's text shows the new type right away.
        selected->kind = kind;
        RefreshText(list_->currentRow());
    }
    EnableControls();
}

void TPopulationManagementForm::IgnoreClick()
{
    if (loading_)
        return;
    if (TManagementAction* selected = Selected()) {
        // active is the inverse of the Ignore box.
        selected->active = !ignore_->isChecked();
        RefreshText(list_->currentRow());
    }
    // Un-ignoring enables by the whole rule, so an introduction still
    // cannot take a proportion.
    EnableControls();
}
