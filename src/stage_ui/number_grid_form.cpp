/*
 * Builds a modal grid editor for model numbers and checks its cells. The constructor sets up the
 * grid, the button line and the size limits, and hooks up the cell checks. Execute drops any edit
 * left open, lets the subclass fill the grid, and runs the dialog. The subclass ends its loading
 * with FinishLoading, which sizes the window and records every cell's loaded text; CellDecimals
 * compares cells against that record. Cells are checked when left (CellLeft) and all at once by OK
 * (ValidateCells). After a refusal, refusing_ stays set until the next event-loop turn, so the
 * same refusal is not shown twice, and StoreCells runs only after every cell passed.
 */
#include "stage_ui/number_grid_form.h"

#include "core/messages.h"
#include "core/number_cell_rules.h"
#include "stage_ui/grid_util.h"
#include "ui/dialog_buttons.h"
#include "ui/min_max.h"
#include "ui/modal_dialogs.h"
#include "ui/new_inplace_edit.h"
#include "ui/string_align_grid.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Pixel sizes: the grid's default row height and the window's size limits. The minimum width is
// computed from the buttons instead.
constexpr int kRowHeight = 18;
constexpr int kMaxWidth = 808;
constexpr int kMaxHeight = 608;
constexpr int kMinHeight = 150;

}  // namespace

TNumberGridForm::TNumberGridForm(const TNumberGridSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup)
{
    setWindowTitle(setup.caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    grid_ = new TStringAlignGrid(this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->SetDefaultRowHeight(kRowHeight);
    grid_->SetRangeSelect(true);
    grid_->SetEditing(true);
    grid_->SetAlwaysShowEditor(true);
    grid_->SetDrawFocusSelected(setup.drawFocusSelected);
    layout->addWidget(grid_, 1);

    const TDialogButtons buttons = AddDialogButtons(*this, *layout, setup_.helpContext);
    ok_ = buttons.Ok;
    cancel_ = buttons.Cancel;
    help_ = buttons.Help;
    buttonLine_ = buttons.Line;
    buttonLine_->setSpacing(8);
    for (QPushButton* b : {ok_, cancel_, help_})
        b->setAutoDefault(false);

    minMax_ = new TMinMax(*this);
    TMinMaxTrackSize limits;
    // The narrowest the window may be tracked to: the preferred widths of the three buttons plus
    // 48 pixels for margins and spacing.
    limits.MinTrackWidth = ok_->sizeHint().width() + cancel_->sizeHint().width() + help_->sizeHint().width() + 48;
    limits.MinTrackHeight = kMinHeight;
    limits.MaxTrackWidth = kMaxWidth;
    limits.MaxTrackHeight = kMaxHeight;
    minMax_->SetMinMaxTrackSize(limits);

    // Every column counts as a number column here. The caption names the grid in the message of a
    // refused paste.
    TakeNumbersAsTyped(*grid_, [](int) { return true; }, setup_.caption);
    // OnAfterEdit reports the cell just left, so each cell is checked as the user moves off it.
    connect(grid_, &TStringAlignGrid::OnAfterEdit, this, &TNumberGridForm::CellLeft);
    KeepCellVisible(*grid_);
    connect(ok_, &QPushButton::clicked, this, &TNumberGridForm::OkButtonClick);
}

bool TNumberGridForm::Execute()
{
    // An edit left open when the window was last closed is over.
    if (TNewInplaceEdit* editor = grid_->InplaceEditor())
        grid_->EditorEscape(editor);
    // The subclass fills the grid here. The loaded texts that CellDecimals compares against are
    // recorded by FinishLoading.
    LoadFromModel();
    return ShowModal(*this) == TModalResult::Ok;
}

void TNumberGridForm::AddLeadingButton(QPushButton& button)
{
    buttonLine_->insertWidget(1, &button);  // after the stretch
    // The tab order follows the line of buttons.
    QWidget::setTabOrder(grid_, &button);
    // Chains grid, added button, OK, Cancel and Help, so Tab from the grid reaches the added
    // button first.
    QWidget::setTabOrder(&button, ok_);
    QWidget::setTabOrder(ok_, cancel_);
    QWidget::setTabOrder(cancel_, help_);
}

void TNumberGridForm::FinishLoading()
{
    FitGridColumns(*grid_);
    // The first non-fixed cell becomes current, so its editor is the one open when the dialog
    // appears.
    grid_->SetCurrentCell(grid_->FixedCols(), grid_->FixedRows());
    // As large as the grid with all its cells, within the size limits.
    int width = grid_->ColWidths(0) + 2 * grid_->frameWidth() + 16 + grid_->verticalScrollBar()->sizeHint().width();
    // Example: column 0 of 60 px, a frame of 1, a 17 px scroll bar and two data columns of 50 give
    // 60 + 2 + 16 + 17 + 100 = 195 pixels before clamping.
    for (int col = grid_->FixedCols(); col < grid_->ColCount(); ++col)
        width += grid_->ColWidths(col);
    int height = grid_->RowHeights(0) + 2 * grid_->frameWidth() + 24 + ok_->sizeHint().height() +
                 grid_->horizontalScrollBar()->sizeHint().height();
    for (int row = grid_->FixedRows(); row < grid_->RowCount(); ++row)
        height += grid_->RowHeights(row);
    // Clamped to the dialog's minimum and maximum, so a large matrix scrolls inside the window
    // instead of outgrowing the limits.
    resize(std::clamp(width, minimumWidth(), maximumWidth()), std::clamp(height, minimumHeight(), maximumHeight()));
    // Snapshot of every cell, fixed ones included, in row-major order. CellDecimals indexes it as
    // row * ColCount + col.
    loadedTexts_.clear();
    for (int row = 0; row < grid_->RowCount(); ++row)
        for (int col = 0; col < grid_->ColCount(); ++col)
            loadedTexts_.push_back(grid_->Cells(col, row));
}

int TNumberGridForm::CellDecimals(int col, int row) const
{
    // Example: in a 4-column grid, cell (col 2, row 3) sits at 3 * 4 + 2 = 14.
    const std::size_t at = static_cast<std::size_t>(row) * static_cast<std::size_t>(grid_->ColCount()) +
                           static_cast<std::size_t>(col);
    // -1 allows any number of decimals. A text unchanged since loading is the model's own value,
    // so it is not refused for its length.
    if (at < loadedTexts_.size() && loadedTexts_[at] == grid_->Cells(col, row))
        return -1;
    return setup_.maxDecimals;
}

bool TNumberGridForm::CellAccepted(int col, int row) const
{
    // The optional is empty for a text that is not a number from 0 to maxValue within the decimals
    // allowed, or that does not read back exactly for singles; an emptied cell is refused too.
    return NumberCellValue(grid_->Cells(col, row).toStdString(), setup_.maxValue, CellDecimals(col, row), setup_.single)
        .has_value();
}

bool TNumberGridForm::ValidateCells()
{
    // Checked row by row, left to right, so the first bad cell in reading order is the one shown.
    // Fixed rows and columns hold labels and are skipped.
    for (int row = grid_->FixedRows(); row < grid_->RowCount(); ++row)
        for (int col = grid_->FixedCols(); col < grid_->ColCount(); ++col)
            if (!CellAccepted(col, row)) {
                RefuseCell(col, row);
                return false;
            }
    return true;
}

void TNumberGridForm::RefuseCell(int col, int row)
{
    // A button pressed to leave the cell does nothing: the user is to mend
    // the cell first.
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button->isDown())
            button->setDown(false);
    // The same refusal may arrive twice (the cell left for OK, then OK's own
    // check): one message is enough.
    refusing_ = true;
    // Zero-delay timer: refusing_ clears on the next event-loop turn, after the second check
    // caused by the same leave has run and been skipped.
    QTimer::singleShot(0, this, [this] { refusing_ = false; });
    // The reason comes from the same rule NumberCellValue applied, with the caption naming the
    // grid.
    ErrorMessage(NumberCellRefusal(grid_->Cells(col, row).toStdString(), setup_.maxValue, setup_.caption.toStdString(),
                                   CellDecimals(col, row), setup_.single));
    // Focus goes back to the grid before the cell is made current, so the reopened editor receives
    // the typing.
    grid_->setFocus();
    grid_->SetCurrentCell(col, row);
    grid_->ShowRefusedEditor();
}

void TNumberGridForm::CellLeft(int col, int row)
{
    // Leaving for Cancel cancels the edit instead (the grid sees to that).
    if (!isVisible() || refusing_)
        return;
    if (!CellAccepted(col, row))
        RefuseCell(col, row);
}

void TNumberGridForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Typing goes into the grid, whichever button closed the last showing.
    grid_->FocusCurrentCell();
}

void TNumberGridForm::OkButtonClick()
{
    // With refusing_ set, this click came with leaving a refused cell, and its message was already
    // shown.
    if (refusing_ || !ValidateCells())
        return;
    // Reached only when every cell passed, so no cell is stored while another is refused.
    StoreCells();
    accept();
}

void TNumberGridForm::reject()
{
    // The subclass puts back what it changed before the dialog closes. Esc and the window's close
    // button also end here.
    CancelEdits();
    QDialog::reject();
}
