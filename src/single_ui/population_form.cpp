/*
 * Builds the Population dialog and moves values between its edits and population 1 of the model.
 * The panel holds one numeric edit per labelled row of the shared parameter table, with the
 * density-dependence combo placed just above carrying capacity. showEvent loads population 1 into
 * the edits. OK, Apply and Display first run the entry check over every edit, then write the edits
 * into a copy of population 1 that StorePopulationParameters puts into the model. stored_ records
 * that this happened at least once, so Execute can report it after the dialog closes, even when
 * Cancel closed it.
 */
#include "single_ui/population_form.h"

#include "core/messages.h"
#include "multi/population_editing.h"
#include "unstructured_ui/population_fields.h"
#include "unstructured_ui/range_limits.h"
#include "single/population_parameters.h"
#include "single/result_kinds.h"
#include "ui/combo_box_ex.h"
#include "ui/dialog_buttons.h"
#include "ui/invalid_entry_check.h"
#include "ui/modal_dialogs.h"
#include "ui/numeric_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>
#include <utility>

namespace single_ui {

namespace {

using multi::PopulationRecord;

// The parameter table's row of edit `index`: the rows this editor shows, in
// the table's order, are its edits.
const multi::TParameterField& FieldOfEdit(int index)
{
    // Counts only the rows that have a single-population label: index 2 skips the first two
    // labelled rows and returns the third. TEditIndex must follow the same order, or
    // GrowthRateEdit and the others reach another row's edit. An index past the last labelled row
    // throws.
    for (const multi::TParameterField& field : multi::kParameterFields)
        if (field.single.label && index-- == 0)
            return field;
    throw std::out_of_range("no parameter field for this edit");
}

}  // namespace

TPopulationForm::TPopulationForm(multi::TMultiModel& model, TDisplayResult displayResult,
                                 TShowPopulationDisplay showDisplay, QWidget* parent)
    : QDialog(parent), model_(model), displayResult_(std::move(displayResult)), showDisplay_(std::move(showDisplay))
{
    setWindowTitle(QStringLiteral("Population"));
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size of its contents and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("Panel"));
    auto* fields = new QGridLayout(panel_);
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setColumnMinimumWidth(1, 120);
    unstructured_ui::TFieldRows rows(*fields);
    // Created before the loop so that the loop can place it as a row of its own.
    typeCombo_ = unstructured_ui::NewDensityTypeComboBox(*panel_);

    entryCheck_ = new TInvalidEntryCheck(*this);
    for (int k = 0; k < kEditCount; ++k) {
        const multi::TParameterField& field = FieldOfEdit(k);
        // The type row goes in just before the K row, so that the type sits next to the value it
        // governs.
        if (k == kCarryingCapacity)
            rows.Add(new QLabel(QStringLiteral("De&nsity dependence type:"), panel_), typeCombo_);
        // Each edit takes the row's decimals and its min/max range, and is registered with
        // entryCheck_ so the buttons can check it.
        TFnpNumericEdit* edit = unstructured_ui::AddParameterEdit(*panel_, *entryCheck_, field.name, field.single.decimals,
                                                        field.minValue, field.maxValue);
        // Edits and labels share index k, so UpdateControls can enable or disable a row's label
        // together with its edit.
        edits_[static_cast<std::size_t>(k)] = edit;
        labels_[static_cast<std::size_t>(k)] = new QLabel(QString::fromLatin1(field.single.label), panel_);
        rows.Add(labels_[static_cast<std::size_t>(k)], edit);
    }
    layout->addWidget(panel_);

    auto* displayRow = new QHBoxLayout;
    display_ = new QPushButton(QStringLiteral("Displa&y..."), this);
    display_->setObjectName(QStringLiteral("DisplayButton"));
    displayRow->addStretch();
    displayRow->addWidget(display_);
    layout->addLayout(displayRow);

    layout->addSpacing(6);
    const TDialogButtons buttons = AddDialogButtons(*this, *layout, kHelpContext);
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    help_ = buttons.Help;
    // Apply stands between Cancel and Help.
    apply_ = new QPushButton(QStringLiteral("&Apply"), this);
    apply_->setObjectName(QStringLiteral("ApplyButton"));
    // Inserting at Help's index pushes Help one place right.
    buttons.Line->insertWidget(buttons.Line->indexOf(help_), apply_);

    popupMenu_ = new QMenu(this);
    connect(popupMenu_->addAction(QStringLiteral("&Density Dependence in R")), &QAction::triggered, this,
            &TPopulationForm::DensityDependenceItemClick);
    connect(popupMenu_->addAction(QStringLiteral("&Replacement Curve")), &QAction::triggered, this,
            &TPopulationForm::ReplacementCurveItemClick);
    panel_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens where the right click was, mapped from panel to screen coordinates.
    connect(panel_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popupMenu_->popup(panel_->mapToGlobal(at)); });

    // Cancel and Help need no valid value; OK, Apply and Display (which may
    // apply) check every edit themselves when clicked.
    for (QPushButton* b : {cancel_, help_})
        entryCheck_->Exempt(*b);
    for (QPushButton* b : {ok_, apply_, display_})
        entryCheck_->ChecksItself(*b);

    // A change of type re-enables or disables K at once, before any Apply.
    connect(typeCombo_, &QComboBox::currentIndexChanged, this, &TPopulationForm::UpdateControls);
    connect(ok_, &QPushButton::clicked, this, &TPopulationForm::OkButtonClick);
    connect(apply_, &QPushButton::clicked, this, &TPopulationForm::ApplyButtonClick);
    connect(display_, &QPushButton::clicked, this, &TPopulationForm::DisplayButtonClick);
}

TPopulationForm::~TPopulationForm() = default;

bool TPopulationForm::Execute(QWidget* parent, multi::TMultiModel& model, TDisplayResult displayResult,
                              TShowPopulationDisplay showDisplay)
{
    // Runs on the stack and blocks in ShowModal. Stored() then reports whether any ApplyChanges
    // ran, whichever button closed the dialog.
    TPopulationForm form(model, std::move(displayResult), std::move(showDisplay), parent);
    ShowModal(form);
    return form.Stored();
}

void TPopulationForm::LoadPopulation(const PopulationRecord& record)
{
    for (int k = 0; k < kEditCount; ++k) {
        TFnpNumericEdit& edit = *edits_[static_cast<std::size_t>(k)];
        // The row's member pointer selects the record's text for this edit, and the text is
        // converted to the value shown.
        edit.SetValueExactly(multi::ParameterTextValue(record.*FieldOfEdit(k).text));
    }
    typeCombo_->setCurrentIndex(multi::DensityDependenceIndex(record.DDType));
    // Called here as well, because setCurrentIndex signals only when the index changes, and the
    // controls must match the loaded type and model.
    UpdateControls();
}

void TPopulationForm::StorePopulation(PopulationRecord& record) const
{
    for (int k = 0; k < kEditCount; ++k) {
        std::string& text = record.*FieldOfEdit(k).text;
        // The record's old text is passed in so that it can be kept when it still matches the
        // shown value.
        text = multi::EditedParameterText(text, edits_[static_cast<std::size_t>(k)]->ShownValue(),
                                          FieldOfEdit(k).emptyIsZero);
    }
    // The old type is passed along with the combo index, so the stored code is derived from both.
    record.DDType = multi::StoredDensityDependence(record.DDType, typeCombo_->currentIndex());
}

void TPopulationForm::ApplyChanges()
{
    const TWaitCursor wait;
    // A copy, so the record's fields that the dialog does not show go back to the model unchanged.
    PopulationRecord record = model_.Populations[1];
    StorePopulation(record);
    single::StorePopulationParameters(model_, record);
    // Set after StorePopulationParameters returns; Cancel does not clear it.
    stored_ = true;
}

void TPopulationForm::UpdateControls()
{
    // Uses the model's replication count, which this dialog does not edit, and the type on show
    // rather than the stored one.
    const multi::TPopulationEditEnabling enabling =
        multi::PopulationEditEnabling(model_.Replications, typeCombo_->currentIndex());
    for (int k : {kStdDevOfR, kSurvival}) {
        edits_[static_cast<std::size_t>(k)]->setEnabled(enabling.stochastic);
        labels_[static_cast<std::size_t>(k)]->setEnabled(enabling.stochastic);
    }
    edits_[kCarryingCapacity]->setEnabled(enabling.capacity);
    labels_[kCarryingCapacity]->setEnabled(enabling.capacity);
}

void TPopulationForm::OkButtonClick()
{
    // On a failed check the dialog stays open and nothing is written.
    if (!entryCheck_->CheckAll())
        return;
    ApplyChanges();
    accept();
}

void TPopulationForm::ApplyButtonClick()
{
    // Unlike OK, Apply leaves the dialog open.
    if (entryCheck_->CheckAll())
        ApplyChanges();
}

bool TPopulationForm::SelectForDisplay()
{
    if (!entryCheck_->CheckAll())
        return false;
    // The charts draw the model's population: values edited here are there
    // only once applied.
    PopulationRecord shown = model_.Populations[1];
    // Builds the record the edits would store, without touching the model, only to compare it.
    StorePopulation(shown);
    if (multi::PopulationInputsDiffer(shown, model_.Populations[1])) {
        // Declining draws nothing and leaves the edits unapplied.
        if (!unstructured_ui::ConfirmApplyBeforeDisplay(*this))
            return false;
        ApplyChanges();
    }
    // Points the charts at the one population.
    model_.SelectedPopulation = 1;
    return true;
}

void TPopulationForm::DisplayButtonClick()
{
    if (!SelectForDisplay())
        return;
    // Either callback may be empty; it is then skipped.
    if (showDisplay_)
        showDisplay_(this);
    // Clears whatever the display menu left in the status bar.
    StatusMessage("");
}

void TPopulationForm::ShowPopulationResult(int kind)
{
    if (SelectForDisplay() && displayResult_)
        displayResult_(this, kind);
}

void TPopulationForm::DensityDependenceItemClick() { ShowPopulationResult(single::kDensityDependenceInR); }

void TPopulationForm::ReplacementCurveItemClick() { ShowPopulationResult(single::kReplacementCurve); }

void TPopulationForm::showEvent(QShowEvent* event)
{
    // Only a show the program asks for reloads the model. A spontaneous show, such as the window
    // system restoring the dialog, keeps what was typed.
    if (!event->spontaneous()) {
        LoadPopulation(model_.Populations[1]);
        InitialAbundanceEdit().setFocus();
    }
    QDialog::showEvent(event);
}

}  // namespace single_ui
