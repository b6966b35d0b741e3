// The text grid's edits and its keys: when a cell may be edited, the cell
// editor opened on it, the key and paste filters the editor asks through,
// how an edit ends (Enter, Esc, leaving the cell or the grid, a Cancel
// button) and what the grid does after it, and the moves between cells by
// Enter and Tab. The grid's shape, sizes, options, attributes and drawing
// are in ui/string_align_grid.cpp.

#include "ui/string_align_grid.h"

#include "core/messages.h"
#include "core/typed_number.h"
#include "ui/new_inplace_edit.h"
#include "ui/numeric_edit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include <optional>
#include <string>
#include <utility>

namespace {

Qt::Alignment QtAlignment(TMyAlign align)
{
    switch (align) {
    case TMyAlign::alRight: return Qt::AlignRight | Qt::AlignVCenter;
    case TMyAlign::alCenter: return Qt::AlignHCenter | Qt::AlignVCenter;
    case TMyAlign::alLeft: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// ---- Editing --------------------------------------------------------------

bool TStringAlignGrid::CanEdit(TGridCell cell) const
{
    return editingOption_ && data_.Contains(cell.col, cell.row) && !data_.IsFixed(cell.col, cell.row) &&
           data_.CellEditable(cell.col, cell.row);
}

TCellPaste TypedCellPaste(const QString& text)
{
    TCellPaste paste;
    if (const std::optional<std::string> piece = PastedPiece(text.toStdString())) {
        paste.text = QString::fromStdString(*piece);
    } else {
        WarningBeep();
        paste.way = TCellPaste::TWay::Refused;
    }
    return paste;
}

TCellPaste TStringAlignGrid::PastedText(const TNewInplaceEdit& editor, const QString& text) const
{
    return pasteFilter_ ? pasteFilter_(editor.Col(), editor.Row(), text) : TypedCellPaste(text);
}

bool TStringAlignGrid::AcceptKey(const TNewInplaceEdit& editor, QChar& key) const
{
    return !keyFilter_ || keyFilter_(editor.Col(), editor.Row(), key, editor.text());
}

void TStringAlignGrid::ShowEditor()
{
    const TGridCell cell = CurrentCell();
    if (!currentIndex().isValid())
        SetCurrentCell(cell.col, cell.row);
    if (editor_) {
        if (editor_->Col() == cell.col && editor_->Row() == cell.row) {
            editor_->setFocus();
            return;
        }
        EndEdit(editor_, TEditEnd::Accepted);
    }
    if (CanEdit(cell))
        edit(currentIndex(), AllEditTriggers, nullptr);
}

void TStringAlignGrid::ShowRefusedEditor()
{
    showingRefused_ = true;
    ShowEditor();
    showingRefused_ = false;
}

void TStringAlignGrid::FocusCurrentCell()
{
    setFocus(Qt::OtherFocusReason);
    if (!currentIndex().isValid()) {
        const TGridCell cell = CurrentCell();
        SetCurrentCell(cell.col, cell.row);
    }
    if (alwaysShowEditor_ && editingOption_)
        ShowEditor();
}

void TStringAlignGrid::EditorOpened(TNewInplaceEdit* editor)
{
    editor_ = editor;
    editorReopened_ = true;
    const int col = editor->Col();
    const int row = editor->Row();
    keptText_ = Cells(col, row);
    // Opened again on a value refused when the edit ended: the edit goes on,
    // Esc and Ctrl+Z going back to the text the cell had before it.
    if (endingCell_ == TGridCell{col, row})
        keptText_ = endingKeptText_;
    else if (showingRefused_ && lastEditCell_ == TGridCell{col, row})
        keptText_ = lastEditKeptText_;
    if (keptText_ != Cells(col, row))
        editor->SetUndoBase(keptText_);
    const TMyFont font = CellFont(col, row);
    editor->setAlignment(QtAlignment(CellAlignment(col, row)));
    editor->setFont(font.font);
    QPalette colours = editor->palette();
    colours.setColor(QPalette::Base, CellBrush(col, row).color());
    colours.setColor(QPalette::Text, font.color);
    editor->setPalette(colours);
    emit OnBeforeEdit(col, row);
}

void TStringAlignGrid::EditorTextChanged(TNewInplaceEdit* editor)
{
    if (editor != editor_ || editor->Row() < 0)
        return;
    const QString text = editor->text();
    if (text == Cells(editor->Col(), editor->Row()))
        return;
    SetCells(editor->Col(), editor->Row(), text);
    emit OnSetEditText(editor->Col(), editor->Row(), text);
}

void TStringAlignGrid::EditorEnter(TNewInplaceEdit* editor) { EndEdit(editor, TEditEnd::ByEnter); }

void TStringAlignGrid::EditorEscape(TNewInplaceEdit* editor) { EndEdit(editor, TEditEnd::Cancelled); }

void TStringAlignGrid::EditorFocusLeft(TNewInplaceEdit* editor)
{
    QWidget* to = QApplication::focusWidget();
    if (to == this || isAncestorOf(to))
        return;
    // Kept for when the focus comes back.
    leftCell_ = {editor->Col(), editor->Row()};
    leftSelStart_ = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
    leftSelLength_ = static_cast<int>(editor->selectedText().size());
}

void TStringAlignGrid::EndEdit(TNewInplaceEdit* editor, TEditEnd end)
{
    if (end == TEditEnd::Cancelled)
        SetCells(editor->Col(), editor->Row(), keptText_);
    else
        commitData(editor);
    pendingEnd_ = end;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void TStringAlignGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint)
{
    TEditEnd end = std::exchange(pendingEnd_, TEditEnd::Accepted);
    auto* edit = qobject_cast<TNewInplaceEdit*>(editor);
    const bool ours = edit && edit == editor_ && edit->Row() >= 0;
    const TGridCell cell = ours ? TGridCell{edit->Col(), edit->Row()} : TGridCell{};
    // A refused value must not keep the user from cancelling the window:
    // leaving the cell for a Cancel button cancels the edit.
    auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
    if (ours && end == TEditEnd::Accepted && button && IsCancelButton(*button)) {
        end = TEditEnd::Cancelled;
        SetCells(cell.col, cell.row, keptText_);
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (edit == editor_)
        editor_ = nullptr;
    if (!ours)
        return;
    if (end != TEditEnd::Cancelled && Cells(cell.col, cell.row) != keptText_) {
        lastEditCell_ = cell;
        lastEditKeptText_ = keptText_;
    }
    QMetaObject::invokeMethod(
        this, [this, cell, end, kept = keptText_] { RaiseEditEnd(cell, end, kept); }, Qt::QueuedConnection);
}

void TStringAlignGrid::RaiseEditEnd(TGridCell cell, TEditEnd end, const QString& keptText)
{
    editorReopened_ = false;
    if (end == TEditEnd::Cancelled) {
        // The editor stays closed until the user types, moves or clicks.
        emit OnCancelEdit(cell.col, cell.row);
        return;
    }
    endingCell_ = cell;
    endingKeptText_ = keptText;
    emit OnAfterEdit(cell.col, cell.row);
    endingCell_ = {-1, -1};
    if (editorReopened_) {
        // The handler refused the value and opened the editor again: the
        // user stays in that cell.
        if (editor_ && !editor_->hasFocus())
            editor_->setFocus();
        return;
    }
    if (end == TEditEnd::ByEnter)
        StepAfterEnter();
}

void TStringAlignGrid::StepAfterEnter()
{
    if (!autoEditNextCell_) {
        if (alwaysShowEditor_ && hasFocus())
            ShowEditor();
        return;
    }
    const auto next = FindNextCell(data_, CurrentCell(), nextCellEdit_, afterLastCellEdit_,
                                   [this](TGridCell cell) { return CanEdit(cell); });
    if (!next)
        return;
    SetCurrentCell(next->col, next->row);
    ShowEditor();
}

void TStringAlignGrid::TabStep(bool backwards)
{
    const T_nextcell direction = backwards ? OppositeDirection(nextCellTab_) : nextCellTab_;
    const TGridCell from = CurrentCell();
    const bool wasEditing = editor_ != nullptr;
    const auto next = FindNextCell(data_, from, direction, afterLastCellTab_,
                                   [this](TGridCell cell) { return TabStop(cell.col); });
    if (!next || *next == from)
        return;
    SetCurrentCell(next->col, next->row);
    if (wasEditing)
        ShowEditor();
}

void TStringAlignGrid::LeaveGrid(bool forwards)
{
    // From the grid itself, so that the walk starts at the grid and not at
    // its editor, which stands right after the grid in the focus chain. The
    // edit ends as for any other leaving.
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    // Past the item view's own Tab handling, which would step the cell.
    QAbstractScrollArea::focusNextPrevChild(forwards);
}

bool TStringAlignGrid::LeaveByKey(const QKeyEvent& event)
{
    const int key = event.key();
    if (!tabs_ || (key != Qt::Key_Tab && key != Qt::Key_Backtab) || !(event.modifiers() & Qt::ControlModifier))
        return false;
    LeaveGrid(key == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier));
    return true;
}

void TStringAlignGrid::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (LeaveByKey(*event)) {
        event->accept();
        return;
    }
    if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && tabs_ && !(mods & (Qt::ControlModifier | Qt::AltModifier))) {
        TabStep(key == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editingOption_ && !editor_) {
        ShowEditor();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void TStringAlignGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    const Qt::FocusReason reason = event->reason();
    const bool byUser = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                        reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    if (!alwaysShowEditor_ || !editingOption_ || editor_ || !byUser)
        return;
    // The grid always shows its editor: open it again, with the selection
    // it had when the focus left.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (editor_ || !hasFocus())
                return;
            ShowEditor();
            if (editor_ && leftCell_ == CurrentCell()) {
                if (leftSelLength_ > 0)
                    editor_->setSelection(leftSelStart_, leftSelLength_);
                else
                    editor_->setCursorPosition(leftSelStart_);
            }
            leftCell_ = {-1, -1};
        },
        Qt::QueuedConnection);
}
