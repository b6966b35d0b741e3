/*
 * Builds the pieces both population editors share: a combo box filled from the density-type table,
 * a grid filler that places one label and field pair per row, and an OK/Cancel question that
 * returns true only on OK.
 */
#include "unstructured_ui/population_fields.h"

#include "sim/density_types.h"
#include "ui/combo_box_ex.h"
#include "ui/dialog_services.h"

#include <QGridLayout>
#include <QLabel>

namespace unstructured_ui {

TComboBoxEx* NewDensityTypeComboBox(QWidget& parent)
{
    auto* combo = new TComboBoxEx(&parent);
    combo->setObjectName(QStringLiteral("DensityDependenceComboBox"));
    // Items are added in table order, so a combo index equals the table row index i.
    for (int i = 0; i < DensityTypeListSize(); ++i)
        combo->addItem(QString::fromLatin1(DensityTypeListRow(i)->name));
    return combo;
}

void TFieldRows::Add(QLabel* label, QWidget* field)
{
    // As the buddy, the field takes focus when the label's mnemonic is pressed.
    label->setBuddy(field);
    grid_.addWidget(label, row_, 0);
    grid_.addWidget(field, row_, 1);
    // Each call moves down one row: the first pair goes to row 0 and the second to row 1.
    ++row_;
}

bool ConfirmApplyBeforeDisplay(QWidget& parent)
{
    // Any answer other than Ok, Cancel included, gives false.
    return DialogServices().ShowMessageBox(&parent, TBoxIcon::Question, QStringLiteral("Confirm"),
                                           QStringLiteral("You made changes, but did not press Apply.  They will be "
                                                          "applied before the display."),
                                           TBoxButtons::OkCancel) == TBoxAnswer::Ok;
}

}  // namespace unstructured_ui
