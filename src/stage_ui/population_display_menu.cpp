/*
 * Builds the population display menu: two result buttons, a gap, then OK, Cancel and Help. Without
 * a display callback, results go to OpenStageResultWindow. Each result button carries the number
 * given to AddResultButton.
 */
#include "stage_ui/population_display_menu.h"

#include "stage_ui/stage_result_windows.h"
#include "ui/dialog_buttons.h"

#include <QPushButton>

TPopulationDisplayMenuForm::TPopulationDisplayMenuForm(QWidget* parent, TDisplayResult display)
    : TDisplayMenuForm(parent, display ? std::move(display) : TDisplayResult(OpenStageResultWindow),
                       QStringLiteral("Population Display"), kHelpContext)
{
    AddResultButton("DensityDependenceButton", QStringLiteral("&Density Dependence in R"), 1);
    AddResultButton("ReplacementCurveButton", QStringLiteral("&Replacement Curve"), 2);
    AddGap();
    QPushButton* okBtn = AddButton("OkButton", OkCaption());
    // OK is created but hidden; its clicked signal still accepts the dialog.
    okBtn->hide();
    QPushButton* cancelBtn = AddButton("CancelButton", CancelCaption());
    AddHelpButton();
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}
