#pragma once
// What the editor of one grid cell (TNewInplaceEdit) asks of the grid it
// edits in, so that the editor knows no more of its grid than this: where
// the grid's cells begin, its rules on keys and pastes, and the grid's part
// in ending an edit. The text grid (TStringAlignGrid) is the one host; a
// test can stand in for it.

#include <QString>

class QKeyEvent;
class TNewInplaceEdit;

// What a cell's editor takes of a paste: text typed into it key by key
// through the key filter, text put in as one piece (a number cell's), or
// nothing, the paste refused (the filter has told the user why).
struct TCellPaste {
    enum class TWay { Typed, Piece, Refused };
    TWay way = TWay::Typed;
    QString text;
};

class TCellEditorHost {
public:
    // The fixed lines before the first cell of the grid's model: an editor's
    // cell is counted with them.
    virtual int FixedCols() const = 0;
    virtual int FixedRows() const = 0;

    // The host's filter on a key for the editor (a printable character, '\b'
    // for Backspace, '\r' for Enter); false drops it, and `key` may come
    // back changed into the character the cell is to take.
    virtual bool AcceptKey(const TNewInplaceEdit& editor, QChar& key) const = 0;
    // Whether the cells of a column hold numbers: a decimal mark typed into
    // one follows the rule of every number field (NumberCellDecimalMark).
    virtual bool IsNumberCol(int col) const = 0;
    // What the editor takes of pasted text.
    virtual TCellPaste PastedText(const TNewInplaceEdit& editor, const QString& text) const = 0;
    // A key that takes the keyboard out of the grid (the host handles it);
    // true for such a key.
    virtual bool LeaveByKey(const QKeyEvent& event) = 0;

    // What the editor reports.
    virtual void EditorTextChanged(TNewInplaceEdit* editor) = 0;
    virtual void EditorEnter(TNewInplaceEdit* editor) = 0;
    virtual void EditorEscape(TNewInplaceEdit* editor) = 0;

protected:
    ~TCellEditorHost() = default;
};
