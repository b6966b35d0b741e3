/*
 * Builds the standard deviation matrix form from the shared matrix edit form, configured by the
 * setup below.
 */
#include "stage_ui/std_dev_matrix_form.h"

#include "stage/model_store.h"

namespace {

TMatrixEditForm::TMatrixSetup StdDevMatrixSetup()
{
    TMatrixEditForm::TMatrixSetup setup;
    setup.grid = {QStringLiteral("Standard Deviation Matrix"), TStdDevMatrixForm::kHelpContext,
                  TStdDevMatrixForm::kMaxValue, TStdDevMatrixForm::kMaxLength, false,
                  TStdDevMatrixForm::kMaxDecimals, true};
    // A lambda rather than a reference: the form reaches the model's element 1 through it.
    setup.matrix = []() -> SingleMatrix& { return Info.stdevmatrix[1]; };
    return setup;
}

}  // namespace

TStdDevMatrixForm::TStdDevMatrixForm(QWidget* parent) : TMatrixEditForm(StdDevMatrixSetup(), parent) {}
