#include "ui/new_inplace_edit.h"

#include "core/number_cell_rules.h"

#include <QKeyEvent>
#include <QSignalBlocker>

#include <utility>

TNewInplaceEdit::TNewInplaceEdit(TCellEditorHost& grid, const QModelIndex& index, QWidget* parent)
    : TRuledLineEdit(parent), grid_(grid), index_(index)
{
    setFrame(false);
    connect(this, &QLineEdit::textChanged, this, [this] { grid_.EditorTextChanged(this); });
}

int TNewInplaceEdit::Col() const { return index_.isValid() ? index_.column() + grid_.FixedCols() : -1; }

int TNewInplaceEdit::Row() const { return index_.isValid() ? index_.row() + grid_.FixedRows() : -1; }

void TNewInplaceEdit::PasteText(const QString& text)
{
    const TCellPaste paste = grid_.PastedText(*this, text);
    switch (paste.way) {
    case TCellPaste::TWay::Typed:
        TypeText(paste.text);
        break;
    case TCellPaste::TWay::Piece:
        insert(paste.text);
        break;
    case TCellPaste::TWay::Refused:
        break;
    }
}

void TNewInplaceEdit::ShowText(const QString& text)
{
    const std::optional<QString> base = std::exchange(undoBase_, std::nullopt);
    if (!base || *base == text) {
        setText(text);
        return;
    }
    // The refused text as one edit of the text before it; the grid's cell
    // holds the refused text all along.
    const QSignalBlocker quiet(this);
    setText(*base);
    selectAll();
    insert(text);
}

void TNewInplaceEdit::TypeText(const QString& typed)
{
    // Typed text (keys, an input method): control characters are no keys.
    for (QChar c : typed)
        if (c.unicode() >= 0x20 && grid_.AcceptKey(*this, c) && !TypeNumberKey(c))
            insert(QString(c));
}

bool TNewInplaceEdit::TypeNumberKey(QChar key)
{
    if (!grid_.IsNumberCol(Col()))
        return false;
    // The rule counts bytes of UTF-8; the line edit counts UTF-16 units.
    const QString shown = text();
    auto bytes = [&shown](int units) { return static_cast<int>(shown.left(units).toUtf8().size()); };
    TNumericEditState state;
    state.text = shown.toStdString();
    state.caret = bytes(cursorPosition());
    if (hasSelectedText()) {
        state.selStart = bytes(selectionStart());
        state.selLength = bytes(selectionEnd()) - state.selStart;
    }
    const std::optional<TNumericEditState> out = NumberCellDecimalMark(state, QString(key).toStdString());
    if (!out)
        return false;
    const int caret = static_cast<int>(QString::fromUtf8(out->text.data(), out->caret).size());
    if (out->text == state.text) {
        setCursorPosition(caret);  // to the first decimal
    } else {
        // The mark goes in as a typed key does, with the keys typed before
        // it one edit for Ctrl+Z; in front of a part selected, that stays.
        const int at = caret - 1;
        if (hasSelectedText() && selectedText().size() < shown.size())
            setCursorPosition(at);
        insert(QString(key));
    }
    return true;
}

void TNewInplaceEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (grid_.LeaveByKey(*event)) {
        event->accept();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        event->accept();
        QChar enter('\r');
        if (grid_.AcceptKey(*this, enter))
            grid_.EditorEnter(this);
    } else if (key == Qt::Key_Escape) {
        event->accept();
        grid_.EditorEscape(this);
    } else if (key == Qt::Key_Backspace && !(mods & ~Qt::ShiftModifier)) {
        QChar backspace('\b');
        if (grid_.AcceptKey(*this, backspace))
            QLineEdit::keyPressEvent(event);
        else
            event->accept();
    } else if (event->matches(QKeySequence::Paste)) {
        event->accept();
        Paste();
    } else if ((mods & Qt::AltModifier) && !event->text().isEmpty()) {
        // Alt with a letter is the dialog's (a button's access key), never
        // text: left unhandled, it goes on to the window.
        event->ignore();
    } else if (!event->text().isEmpty() && event->text()[0].unicode() >= 0x20 &&
               !(mods & (Qt::ControlModifier | Qt::MetaModifier))) {
        event->accept();
        TypeText(event->text());
    } else {
        QLineEdit::keyPressEvent(event);
    }
}
