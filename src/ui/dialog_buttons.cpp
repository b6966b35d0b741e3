/*
 * Builds a dialog's OK, Cancel and Help buttons and wires up Cancel and Help. What OK's click does
 * is left to the caller, which gets the buttons and their line back.
 */
#include "ui/dialog_buttons.h"

#include "ui/help_service.h"
#include "ui/numeric_edit.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

TDialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& layout, int helpContext, Qt::Orientation orientation)
{
    const bool row = orientation == Qt::Horizontal;
    QBoxLayout* line = row ? static_cast<QBoxLayout*>(new QHBoxLayout) : new QVBoxLayout;
    // A row gets its stretch first, which pushes the buttons to the right; a column gets it last,
    // which keeps them at the top.
    if (row)
        line->addStretch();
    TDialogButtons buttons{new QPushButton(OkCaption(), &dialog),
                           new QPushButton(CancelCaption(), &dialog),
                           new QPushButton(QStringLiteral("&Help"), &dialog), line};
    buttons.Ok->setDefault(true);
    MarkAsCancelButton(*buttons.Cancel);
    for (QPushButton* b : {buttons.Ok, buttons.Cancel, buttons.Help})
        line->addWidget(b);
    if (!row)
        line->addStretch();
    layout.addLayout(line);
    QDialog* target = &dialog;
    QObject::connect(buttons.Cancel, &QPushButton::clicked, target, &QDialog::reject);
    QObject::connect(buttons.Help, &QPushButton::clicked, target,
                     [target, helpContext] { HelpService().ShowHelp(target, helpContext); });
    // AddHelpKey is given the same context as the Help button.
    AddHelpKey(dialog, helpContext);
    return buttons;
}
