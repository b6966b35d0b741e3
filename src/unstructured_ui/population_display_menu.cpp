/*
 * A dialog that offers four population result displays, followed by OK, Cancel and Help. Each
 * result button is tied to one result kind from multi/result_kinds.h, and the buttons appear in
 * the order they are added.
 */
#include "unstructured_ui/population_display_menu.h"

#include "multi/result_kinds.h"
#include "ui/dialog_buttons.h"

#include <QPushButton>

namespace unstructured_ui {

using namespace multi;

TPopulationDisplayMenuForm::TPopulationDisplayMenuForm(QWidget* parent, TDisplayResult display)
    : TDisplayMenuForm(parent, std::move(display), QStringLiteral("Population Display"), kHelpContext)
{
    // The '&' in each caption marks the letter Qt uses as the button's keyboard mnemonic.
    AddResultButton("DensityDependenceButton", QStringLiteral("&Density Dependence in R"), kDensityDependenceInR);
    AddResultButton("ReplacementCurveButton", QStringLiteral("&Replacement Curve"), kReplacementCurve);
    AddResultButton("DispersalButton", QStringLiteral("Dis&persal"), kDispersal);
    AddResultButton("HabitatChangeButton", QStringLiteral("H&abitat Change"), kHabitatChange);
    AddGap();
    QPushButton* okBtn = AddButton("OkButton", OkCaption());
    QPushButton* cancelBtn = AddButton("CancelButton", CancelCaption());
    AddHelpButton();
    // OK accepts and Cancel rejects the dialog. What follows either answer is up to the code that
    // shows it.
    connect(okBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace unstructured_ui
