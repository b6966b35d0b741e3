/*
 * Builds the stage matrix editor on the generic matrix edit form. A setup gives the grid its
 * title, limits and stage matrix 1, and the constructor adds a Display button. Display validates
 * and stores the cells, then calls the supplied menu callback.
 */
#include "stage_ui/stage_matrix_form.h"

#include "core/messages.h"
#include "stage/model_store.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

TMatrixEditForm::TMatrixSetup StageMatrixSetup()
{
    TMatrixEditForm::TMatrixSetup setup;
    setup.grid = {QStringLiteral("Stage Matrix"), TStageMatrixForm::kHelpContext, TStageMatrixForm::kMaxValue,
                  TStageMatrixForm::kMaxLength, true, TStageMatrixForm::kMaxDecimals, true};
    // The lambda reads Info's stage matrix 1 at each call, not once at setup.
    setup.matrix = []() -> SingleMatrix& { return Info.stagematrix[1]; };
    setup.stageMatrix = true;
    return setup;
}

}  // namespace

TStageMatrixForm::TStageMatrixForm(TShowStageDisplayMenu showDisplayMenu, QWidget* parent)
    : TMatrixEditForm(StageMatrixSetup(), parent), showDisplayMenu_(std::move(showDisplayMenu))
{
    display_ = new QPushButton(QStringLiteral("Displa&y..."), this);
    display_->setAutoDefault(false);
    AddLeadingButton(*display_);
    connect(display_, &QPushButton::clicked, this, &TStageMatrixForm::DisplayButtonClick);
}

void TStageMatrixForm::DisplayButtonClick()
{
    // A failing cell stops Display before anything is stored.
    if (!ValidateCells())
        return;
    StoreCells();
    Info.selectedpop = 1;
    // An empty callback leaves Display storing the cells only.
    if (showDisplayMenu_)
        showDisplayMenu_(this);
    StatusMessage("");
}
