/*
 * Edits initial abundances in a grid with one row per population and one column per stage.
 * LoadFromModel copies the model's abundances into a snapshot indexed (stage - 1, population - 1),
 * then fills the headers and cells. StoreCells writes each cell back and raises InputsChanged when
 * a store reports a change. It then runs the input check over the whole model. CancelEdits copies
 * the snapshot back, and only after a load.
 */
#include "stage_ui/abundance_form.h"

#include "stage/model_store.h"
#include "stage/editor_cells.h"
#include "stage/validate_input.h"
#include "ui/model_text.h"
#include "ui/string_align_grid.h"

TAbundanceForm::TAbundanceForm(QWidget* parent)
    : TNumberGridForm({QStringLiteral("Initial Abundances"), kHelpContext, kMaxValue, kMaxLength, true, kMaxDecimals}, parent)
{
}

void TAbundanceForm::LoadFromModel()
{
    const int stages = Info.stages;
    const int pops = Info.pops;
    snapshot_.SetSize(pops, stages);
    for (int p = 1; p <= pops; ++p)
        for (int s = 1; s <= stages; ++s)
            snapshot_.SetElement(s - 1, p - 1, Info.initialabundance[p][s]);
    loaded_ = true;

    TStringAlignGrid& grid = Grid();
    grid.SetColCount(stages + 1);
    grid.SetRowCount(pops + 1);
    for (int s = 1; s <= stages; ++s)
        grid.SetCells(s, 0, ModelText(Info.stageprops[s].name));
    for (int p = 1; p <= pops; ++p) {
        grid.SetCells(0, p, ModelText(Info.populations[p].name));
        for (int s = 1; s <= stages; ++s)
            grid.SetCells(s, p, QString::fromStdString(AbundanceCellText(Info.initialabundance[p][s])));
    }
    FinishLoading();
}

void TAbundanceForm::StoreCells()
{
    for (int p = 1; p <= Info.pops; ++p)
        for (int s = 1; s <= Info.stages; ++s)
            if (StoreAbundanceCell(Info.initialabundance[p][s], Grid().Cells(s, p).toStdString()))
                InputsChanged = true;
    // Runs even when no cell changed, so the check's findings always match what OK stored.
    ValidateInput(Info);
}

void TAbundanceForm::CancelEdits()
{
    if (!loaded_)
        return;
    // Bounded by both the model's counts and the snapshot's size, so if populations or stages
    // changed since loading, only the overlapping cells are restored.
    for (int p = 1; p <= Info.pops && p <= snapshot_.Rows; ++p)
        for (int s = 1; s <= Info.stages && s <= snapshot_.Cols; ++s)
            Info.initialabundance[p][s] = snapshot_.GetElement(s - 1, p - 1);
}
