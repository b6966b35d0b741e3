/*
 * Sizes and steers the stage editors' string grids. It sizes header cells from stage names, gives
 * every column one width, and moves the current cell back into view after scrolling. It also
 * filters pasted and typed text in number columns. The functions share no state; each works on the
 * grid it is given.
 */
#include "stage_ui/grid_util.h"

#include "stage/model_store.h"
#include "core/messages.h"
#include "core/typed_number.h"
#include "ui/model_text.h"
#include "ui/string_align_grid.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int kTextMargin = 10;

// The first and the last line (row or column) that the viewport shows in
// full; the first is also taken when it shows only in part.
struct TVisibleLines {
    int first;
    int last;
};

// at maps a viewport coordinate to a line, giving a negative value when no line is there. Example:
// viewport 100 px and rows of 30 px from 0, so at(99) is 3; 90 + 30 > 100 cuts row 3 off, so last
// becomes 2.
template <class At, class Position, class Size>
TVisibleLines VisibleLines(At at, Position position, Size size, int viewportLength, int count)
{
    const int first = std::max(at(0), 0);
    int last = at(viewportLength - 1);
    // No line at the far edge means the lines end inside the viewport, so the last line of the
    // count is the last visible one.
    if (last < 0)
        last = count - 1;
    else if (position(last) + size(last) > viewportLength && last > first)
        --last;
    return {first, last};
}

}  // namespace

void SetupStageMatrixGrid(TStringAlignGrid& grid)
{
    const int stages = Info.stages;
    grid.SetColCount(stages + 1);
    grid.SetRowCount(stages + 1);
    const QFontMetrics metrics(grid.font());
    int widest = 0;
    for (int s = 1; s <= stages; ++s) {
        const QString name = ModelText(Info.stageprops[s].name);
        grid.SetCells(s, 0, name);
        grid.SetCells(0, s, name);
        widest = std::max(widest, metrics.horizontalAdvance(name));
    }
    // Only the header column is sized here; it fits the widest stage name plus the margin.
    grid.SetColWidths(0, widest + kTextMargin);
}

void FitGridColumns(TStringAlignGrid& grid)
{
    const QFontMetrics metrics(grid.font());
    int widest = 0;
    for (int col = 0; col < grid.ColCount(); ++col)
        for (int row = 0; row < grid.RowCount(); ++row)
            widest = std::max(widest, metrics.horizontalAdvance(grid.Cells(col, row)));
    // All columns get the width of the widest text in any cell, headers included, so the grid has
    // one uniform width.
    for (int col = 0; col < grid.ColCount(); ++col)
        grid.SetColWidths(col, widest + kTextMargin);
}

void KeepCellVisible(TStringAlignGrid& grid)
{
    // Runs on every scroll-bar move and pulls the current cell to the nearest fully visible row
    // and column.
    auto follow = [&grid] {
        // With only fixed lines there is no body cell to select.
        if (grid.RowCount() <= grid.FixedRows() || grid.ColCount() <= grid.FixedCols())
            return;
        const int rows = grid.RowCount() - grid.FixedRows();
        const int cols = grid.ColCount() - grid.FixedCols();
        const TVisibleLines visibleRows =
            VisibleLines([&](int y) { return grid.rowAt(y); }, [&](int r) { return grid.rowViewportPosition(r); },
                         [&](int r) { return grid.rowHeight(r); }, grid.viewport()->height(), rows);
        const TVisibleLines visibleCols =
            VisibleLines([&](int x) { return grid.columnAt(x); }, [&](int c) { return grid.columnViewportPosition(c); },
                         [&](int c) { return grid.columnWidth(c); }, grid.viewport()->width(), cols);
        const int row = std::clamp(grid.Row() - grid.FixedRows(), visibleRows.first, visibleRows.last);
        const int col = std::clamp(grid.Col() - grid.FixedCols(), visibleCols.first, visibleCols.last);
        // Sets the current cell only when the clamp moved it, so a cell already in view is left
        // alone.
        if (row + grid.FixedRows() != grid.Row() || col + grid.FixedCols() != grid.Col())
            grid.SetCurrentCell(col + grid.FixedCols(), row + grid.FixedRows());
    };
    QObject::connect(grid.verticalScrollBar(), &QScrollBar::valueChanged, &grid, follow);
    QObject::connect(grid.horizontalScrollBar(), &QScrollBar::valueChanged, &grid, follow);
}

namespace {

// What stays of the editor's text when a key replaces its selection.
QString KeptText(const TStringAlignGrid& grid, const QString& text)
{
    QString kept = text;
    if (const auto* editor = grid.InplaceEditor(); editor && editor->hasSelectedText())
        kept.remove(editor->selectionStart(), editor->selectedText().size());
    return kept;
}

}  // namespace

void TakeNumbersAsTyped(TStringAlignGrid& grid, const std::function<bool(int col)>& isNumberCol,
                        const QString& fieldName)
{
    grid.SetNumberCols(isNumberCol);
    grid.SetPasteFilter([&grid, isNumberCol, fieldName](int col, int, const QString& text) {
        if (!isNumberCol(col))
            return TypedCellPaste(text);
        TCellPaste out;
        const TPastedNumber paste = PastedNumber(text.toStdString());
        if (!paste.Accepted()) {
            // With no field name, the refusal names the column by its header cell in row 0.
            const QString name = fieldName.isEmpty() ? grid.Cells(col, 0) : fieldName;
            ErrorMessage(NumberRefusalMessage(paste.refusal, name.toStdString(), paste.text));
            out.way = TCellPaste::TWay::Refused;
            return out;
        }
        // One piece, its decimal comma kept, as when typed.
        out.way = TCellPaste::TWay::Piece;
        out.text = QString::fromStdString(paste.text);
        return out;
    });
}

bool AcceptTextKey(const TStringAlignGrid& grid, QChar key, const QString& text, std::size_t maxLength)
{
    // Backspace and Enter never lengthen the text, so they pass at any length.
    if (key == QChar('\b') || key == QChar('\r'))
        return true;
    // Strictly less, since the key adds one character: with maxLength 10, nine kept characters
    // allow one more, making 10.
    return static_cast<std::size_t>(KeptText(grid, text).size()) < maxLength;
}
