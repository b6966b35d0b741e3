#pragma once
// The editor of one cell of the text grid: a line edit in the cell's
// alignment, font and background. It knows its grid only as the host of
// ui/cell_editor_host.h. Every character typed or committed by an input
// method passes the grid's key filter one by one; a paste (by key, menu or
// middle click) goes through the grid's paste filter, which types
// it key by key, puts it in as one piece or refuses it, so a grid's rules
// hold whichever way text arrives. Enter and Esc end the edit through the
// grid; Tab and Ctrl+Tab are the grid's; Alt with a letter is the dialog's.
// Ctrl+Z undoes the edit, as in any line edit; an editor opened again on a
// value the grid refused undoes it back to the cell's text before the edit.

#include "ui/cell_editor_host.h"
#include "ui/ruled_line_edit.h"

#include <QPersistentModelIndex>

#include <optional>

class TNewInplaceEdit : public TRuledLineEdit {
    Q_OBJECT
public:
    // `index` is the cell's item in the grid's model.
    TNewInplaceEdit(TCellEditorHost& grid, const QModelIndex& index, QWidget* parent);

    // The grid cell this editor edits; it follows its row when rows are
    // inserted or moved meanwhile, and is -1 once its row is gone.
    int Col() const;
    int Row() const;

    // Pasted text goes through the grid's paste filter (TCellPaste).
    void PasteText(const QString& text) override;

    // The text the next ShowText starts its undo from: the cell's text
    // before an edit the grid refused.
    void SetUndoBase(const QString& text) { undoBase_ = text; }
    // Shows the cell's text; the first time after SetUndoBase, as an edit
    // from that base, which Ctrl+Z undoes.
    void ShowText(const QString& text);

protected:
    void TypeText(const QString& text) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // A decimal mark typed into a number cell, by the rule of every number
    // field; false for any other key or cell.
    bool TypeNumberKey(QChar key);

    TCellEditorHost& grid_;
    QPersistentModelIndex index_;
    std::optional<QString> undoBase_;
};
