// The text grid's shape and looks: its lines and cells, sizes, options,
// the attributes that apply to a cell, drawing and hints. Editing a cell and
// moving between cells by keys are in ui/string_align_grid_editing.cpp.

#include "ui/string_align_grid.h"

#include "ui/align_grid_delegate.h"
#include "ui/align_grid_header.h"
#include "ui/align_grid_model.h"

#include <QAbstractButton>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QToolTip>

#include <algorithm>

namespace {

// Qt shows a tool tip this far right of and below the point it is given.
const QPoint kToolTipOffset(2, 16);

}  // namespace

// The model is built over data_ in the initializer list, which works because data_ is declared
// before model_ and so already exists. The fixed and selected cell colours start from the palette
// the widget has at this point.
TStringAlignGrid::TStringAlignGrid(QWidget* parent)
    : QTableView(parent),
      model_(new TAlignGridModel(data_, this)),
      fixedColor_(palette().color(QPalette::Button)),
      selectedCellColor_(palette().color(QPalette::Highlight))
{
    // The fixed lines are shown as the view's headers, so a change of looks must repaint the
    // headers as well as the cell viewport.
    const auto redraw = [this] {
        viewport()->update();
        UpdateHeaders();
    };
    // Fonts, brushes and both selection colour lists are attached to data_, which holds the
    // alignments and edit flags itself; after that, each change to one of these four lists
    // repaints the grid through redraw.
    data_.Attach(fonts_);
    data_.Attach(brushes_);
    data_.Attach(selectedCellColors_);
    data_.Attach(selectedFontColors_);
    fonts_.SetOnChange(redraw);
    brushes_.SetOnChange(redraw);
    selectedCellColors_.SetOnChange(redraw);
    selectedFontColors_.SetOnChange(redraw);

    // Both headers are built over this grid and installed before setModel, so they are in place
    // when the model is set.
    setHorizontalHeader(new TAlignGridHeader(Qt::Horizontal, *this));
    setVerticalHeader(new TAlignGridHeader(Qt::Vertical, *this));
    setModel(model_);
    setItemDelegate(new TAlignGridDelegate(*this));
    connect(model_, &TAlignGridModel::LooksChanged, this, redraw);

    // Both directions start with fixed section sizes; SetColSizing can later make the column
    // sections resizable by the user.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()})
        header->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultSectionSize(defaultColWidth_);
    verticalHeader()->setDefaultSectionSize(defaultRowHeight_);
    // The header's signals are forwarded as this grid's signals. A resize of a non-fixed line is
    // reported here; a change to a fixed line has no header section, so SetColWidths and
    // SetRowHeights emit it themselves.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TStringAlignGrid::OnColWidthsChanged);
    connect(verticalHeader(), &QHeaderView::sectionResized, this, &TStringAlignGrid::OnRowHeightsChanged);
    connect(verticalHeader(), &QHeaderView::sectionMoved, this, &TStringAlignGrid::RowDragged);
    // The corner cell, where both fixed lines meet, is drawn like the others.
    if (auto* corner = findChild<QAbstractButton*>())
        corner->installEventFilter(this);

    // SetEditing runs while alwaysShowEditor_ is still false, so the edit triggers start without
    // CurrentChanged. SetTabs(true) turns Tab navigation on, although tabs_ defaults to false.
    setWordWrap(false);
    ApplySelectionMode();
    SetEditing(false);
    SetTabs(true);
    UpdateHeaders();
}

TStringAlignGrid::~TStringAlignGrid()
{
    // The model watches data_, which goes before the view's children do.
    setModel(nullptr);
    // setModel(nullptr) comes first, so the view no longer points at the model when it is deleted.
    delete model_;
}

// ---- Shape and cells ------------------------------------------------------

void TStringAlignGrid::SetColCount(int count)
{
    data_.SetColCount(count);
    UpdateHeaders();
}

void TStringAlignGrid::SetRowCount(int count)
{
    data_.SetRowCount(count);
    UpdateHeaders();
}

void TStringAlignGrid::SetFixedCols(int count)
{
    // The clamp keeps at most one fixed line: SetFixedCols(3) gives 1, and SetFixedCols(-1) gives
    // 0.
    data_.SetFixedCols(std::clamp(count, 0, 1));
    UpdateHeaders();
}

void TStringAlignGrid::SetFixedRows(int count)
{
    data_.SetFixedRows(std::clamp(count, 0, 1));
    UpdateHeaders();
}

QString TStringAlignGrid::Cells(int col, int row) const { return QString::fromStdString(data_.Cell(col, row)); }

void TStringAlignGrid::SetCells(int col, int row, const QString& text) { data_.SetCell(col, row, text.toStdString()); }

QModelIndex TStringAlignGrid::IndexOf(int col, int row) const
{
    // Model coordinates leave out the fixed lines. With one fixed column and one fixed row, grid
    // cell (3, 2) becomes model row 1, column 2; a fixed cell gives a negative model row or
    // column.
    return model_->index(row - FixedRows(), col - FixedCols());
}

TGridCell TStringAlignGrid::CurrentCell() const
{
    // Without a current index, the first non-fixed cell is reported, so Col and Row always name a
    // non-fixed cell.
    const QModelIndex current = currentIndex();
    if (!current.isValid())
        return {FixedCols(), FixedRows()};
    return {current.column() + FixedCols(), current.row() + FixedRows()};
}

int TStringAlignGrid::Col() const { return CurrentCell().col; }
int TStringAlignGrid::Row() const { return CurrentCell().row; }

void TStringAlignGrid::SetCurrentCell(int col, int row)
{
    // A cell becomes current only when the model gives it a valid index; otherwise the current
    // cell stays as it is.
    const QModelIndex index = IndexOf(col, row);
    if (index.isValid())
        setCurrentIndex(index);
}

int TStringAlignGrid::InsertRow(int index) { return data_.InsertRow(index); }
int TStringAlignGrid::InsertColumn(int index) { return data_.InsertColumn(index); }
bool TStringAlignGrid::DeleteRow(int index) { return data_.DeleteRow(index); }

bool TStringAlignGrid::MoveRow(int from, int to)
{
    // A move that data_ refuses returns false without a signal. A move onto its own place succeeds
    // but is not reported through OnRowMoved.
    if (!data_.MoveRow(from, to))
        return false;
    if (from != to)
        emit OnRowMoved(from, to);
    return true;
}

void TStringAlignGrid::RowHeaderClicked(int row)
{
    // Clicks on the fixed row's header cell, or past the last row, are ignored. The column stays
    // the current one.
    if (row < FixedRows() || row >= RowCount())
        return;
    setFocus(Qt::MouseFocusReason);
    SetCurrentCell(Col(), row);
}

// Visual positions leave out the fixed row. With one fixed row, a drag from visual 0 to visual 2
// moves grid row 1 to grid row 3.
void TStringAlignGrid::RowDragged(int, int oldVisual, int newVisual)
{
    // The header only shows the drag; the row itself moves in the grid, with
    // its texts, object and attributes, and the header's order stays plain.
    {
        // The header's own move is undone with its signals blocked; otherwise moveSection would
        // emit sectionMoved again and re-enter this method.
        const QSignalBlocker block(verticalHeader());
        verticalHeader()->moveSection(newVisual, oldVisual);
    }
    MoveRow(oldVisual + FixedRows(), newVisual + FixedRows());
}

// ---- Sizes ----------------------------------------------------------------

int TStringAlignGrid::ColWidths(int col) const { return col < FixedCols() ? fixedColWidth_ : columnWidth(col - FixedCols()); }

void TStringAlignGrid::SetColWidths(int col, int width)
{
    // Columns outside the grid are ignored. A non-fixed width goes to the header, which reports
    // the change through sectionResized. The fixed column has no header section, so its width is
    // kept in fixedColWidth_.
    if (col < 0 || col >= ColCount())
        return;
    if (col >= FixedCols()) {
        setColumnWidth(col - FixedCols(), width);
        return;
    }
    fixedColWidth_ = width;
    UpdateHeaders();
    emit OnColWidthsChanged();
}

int TStringAlignGrid::RowHeights(int row) const { return row < FixedRows() ? fixedRowHeight_ : rowHeight(row - FixedRows()); }

void TStringAlignGrid::SetRowHeights(int row, int height)
{
    if (row < 0 || row >= RowCount())
        return;
    if (row >= FixedRows()) {
        setRowHeight(row - FixedRows(), height);
        return;
    }
    fixedRowHeight_ = height;
    UpdateHeaders();
    emit OnRowHeightsChanged();
}

// The loop also covers the fixed column, so fixedColWidth_ takes the new default as well.
void TStringAlignGrid::SetDefaultColWidth(int width)
{
    defaultColWidth_ = width;
    horizontalHeader()->setDefaultSectionSize(width);
    for (int col = 0; col < ColCount(); ++col)
        SetColWidths(col, width);
}

void TStringAlignGrid::SetDefaultRowHeight(int height)
{
    defaultRowHeight_ = height;
    verticalHeader()->setDefaultSectionSize(height);
    for (int row = 0; row < RowCount(); ++row)
        SetRowHeights(row, height);
}

void TStringAlignGrid::UpdateHeaders()
{
    // The horizontal header stands for the fixed row and the vertical header for the fixed column,
    // so each is shown only while that fixed line exists. updateGeometries then lays the viewport
    // out again around them.
    horizontalHeader()->setVisible(FixedRows() > 0);
    verticalHeader()->setVisible(FixedCols() > 0);
    horizontalHeader()->updateGeometry();
    verticalHeader()->updateGeometry();
    updateGeometries();
    horizontalHeader()->viewport()->update();
    verticalHeader()->viewport()->update();
    viewport()->update();
}

// ---- Options --------------------------------------------------------------

void TStringAlignGrid::SetEditing(bool on)
{
    editingOption_ = on;
    model_->SetEditing(on);
    // With editing off, no trigger opens an editor, whatever AlwaysShowEditor says. With both
    // options on, CurrentChanged opens the editor on every cell that becomes current.
    EditTriggers triggers = NoEditTriggers;
    if (on) {
        triggers = DoubleClicked | EditKeyPressed | AnyKeyPressed;
        if (alwaysShowEditor_)
            triggers |= CurrentChanged;
    }
    setEditTriggers(triggers);
}

void TStringAlignGrid::SetAlwaysShowEditor(bool on)
{
    alwaysShowEditor_ = on;
    // This recomputes the edit triggers with the new option while keeping the current editing
    // setting.
    SetEditing(editingOption_);
}

void TStringAlignGrid::ApplySelectionMode()
{
    // Range selection allows one contiguous block; otherwise a single item, or a single row under
    // row select, is selected.
    setSelectionMode(rangeSelect_ ? ContiguousSelection : SingleSelection);
    setSelectionBehavior(rowSelect_ ? SelectRows : SelectItems);
}

void TStringAlignGrid::SetRangeSelect(bool on)
{
    rangeSelect_ = on;
    ApplySelectionMode();
}

void TStringAlignGrid::SetRowSelect(bool on)
{
    rowSelect_ = on;
    ApplySelectionMode();
    viewport()->update();
}

void TStringAlignGrid::SetDrawFocusSelected(bool on)
{
    drawFocusSelected_ = on;
    viewport()->update();
}

void TStringAlignGrid::SetRowMoving(bool on) { verticalHeader()->setSectionsMovable(on); }

void TStringAlignGrid::SetColSizing(bool on)
{
    horizontalHeader()->setSectionResizeMode(on ? QHeaderView::Interactive : QHeaderView::Fixed);
}

void TStringAlignGrid::SetTabs(bool on)
{
    tabs_ = on;
    setTabKeyNavigation(on);
}

bool TStringAlignGrid::TabStop(int col) const
{
    // Columns that are negative or beyond the list count as tab stops. With two entries,
    // TabStop(5) is true.
    return col < 0 || col >= static_cast<int>(tabStops_.size()) || tabStops_[col] != 0;
}

void TStringAlignGrid::SetTabStop(int col, bool on)
{
    if (col < 0)
        return;
    if (col >= static_cast<int>(tabStops_.size()))
        tabStops_.resize(col + 1, 1);
    tabStops_[col] = on ? 1 : 0;
}

void TStringAlignGrid::SetFixedColor(const QColor& color)
{
    fixedColor_ = color;
    UpdateHeaders();
}

void TStringAlignGrid::SetSelectedCellColor(const QColor& color)
{
    selectedCellColor_ = color;
    viewport()->update();
}

void TStringAlignGrid::SetSelectedFontColor(const QColor& color)
{
    selectedFontColor_ = color;
    viewport()->update();
}

void TStringAlignGrid::SetDrawSelection(bool on)
{
    drawSelection_ = on;
    viewport()->update();
}

// ---- Attributes and drawing -----------------------------------------------

TMyFont TStringAlignGrid::CellFont(int col, int row) const
{
    // The fixed flag lets the fixed-line lists apply to header cells. Without an entry, the widget
    // font is used, with the ButtonText colour for fixed cells and the Text colour for the others.
    const bool fixed = data_.IsFixed(col, row);
    if (const TMyFont* font = fonts_.Resolve(col, row, fixed))
        return *font;
    return {font(), palette().color(fixed ? QPalette::ButtonText : QPalette::Text)};
}

QBrush TStringAlignGrid::CellBrush(int col, int row) const
{
    const bool fixed = data_.IsFixed(col, row);
    if (const QBrush* brush = brushes_.Resolve(col, row, fixed))
        return *brush;
    // Without an entry, fixed cells take FixedColor and other cells take the palette's base brush.
    return fixed ? QBrush(fixedColor_) : palette().brush(QPalette::Base);
}

QColor TStringAlignGrid::CellSelectedColor(int col, int row) const
{
    // A missing entry falls back to the grid-wide selection colour.
    const QColor* color = selectedCellColors_.Resolve(col, row, data_.IsFixed(col, row));
    return color ? *color : selectedCellColor_;
}

QColor TStringAlignGrid::CellSelectedFontColor(int col, int row) const
{
    const QColor* color = selectedFontColors_.Resolve(col, row, data_.IsFixed(col, row));
    return color ? *color : selectedFontColor_;
}

QString TStringAlignGrid::CellHint(int col, int row) const { return QString::fromStdString(data_.CellHint(col, row)); }

void TStringAlignGrid::SetCellHint(int col, int row, const QString& hint)
{
    data_.Hints().SetCell(col, row, hint.toStdString());
}

void TStringAlignGrid::PaintCell(QPainter& painter, const QRect& rect, int col, int row, bool selected,
                                 bool focused) const
{
    // Header cells never take selection colours. A focused, selected cell keeps its normal colours
    // unless DrawFocusSelected or row select is on.
    const bool fixed = data_.IsFixed(col, row);
    TMyFont font = CellFont(col, row);
    QBrush brush = CellBrush(col, row);
    // The current cell keeps its own colours, unless it is to look selected.
    if (!fixed && drawSelection_ && selected && (!focused || drawFocusSelected_ || rowSelect_)) {
        brush = QBrush(CellSelectedColor(col, row));
        font.color = CellSelectedFontColor(col, row);
    }
    painter.save();
    painter.fillRect(rect, brush);
    // Header cells get a dark line on their right and bottom edges.
    if (fixed) {
        painter.setPen(palette().color(QPalette::Dark));
        painter.drawLine(rect.topRight(), rect.bottomRight());
        painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    }
    // Clipping keeps long text inside its own cell.
    painter.setClipRect(rect);
    painter.setFont(font.font);
    painter.setPen(font.color);
    const QFontMetrics metrics(font.font);
    const TMyAlign align = data_.CellAlignment(col, row);
    // Each line starts one font height below the previous one, from 2 pixels below the cell's top.
    // With a height of 16, baselines fall at top + 2 + ascent, then 16 pixels lower.
    int top = rect.top() + 2;
    for (const std::string& line : SplitCellLines(data_.Cell(col, row))) {
        const QString text = QString::fromStdString(line);
        const int left = AlignedTextLeft(align, rect.left(), rect.left() + rect.width(), metrics.horizontalAdvance(text));
        painter.drawText(left, top + metrics.ascent(), text);
        top += metrics.height();
    }
    if (focused && !fixed) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // Drawn whether the focus came by keyboard or by mouse.
        option.state |= QStyle::State_KeyboardFocusChange;
        option.rect = rect.adjusted(1, 1, -1, -1);
        // The cell's brush colour is passed as the background, so the style draws the focus frame
        // against the colour actually painted.
        option.backgroundColor = brush.color();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    painter.restore();
}

bool TStringAlignGrid::ShowHint(QWidget* widget, const QRect& cellRect, int col, int row)
{
    const QString hint = CellHint(col, row);
    if (!showCellHints_ || hint.isEmpty())
        return false;
    // At the cell's left edge, 6 pixels below it; leaving the cell hides it.
    const QPoint at(cellRect.left(), cellRect.top() + cellRect.height() + 6);
    // QToolTip adds kToolTipOffset to the point it is given, so subtracting it first puts the
    // tip's corner exactly at `at`.
    QToolTip::showText(widget->mapToGlobal(at) - kToolTipOffset, hint, widget, cellRect);
    return true;
}

bool TStringAlignGrid::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const QModelIndex index = indexAt(static_cast<QHelpEvent*>(event)->pos());
        // The model index is turned back into grid coordinates. A cell without a hint falls
        // through to the table view's own handling.
        if (index.isValid() &&
            ShowHint(viewport(), visualRect(index), index.column() + FixedCols(), index.row() + FixedRows()))
            return true;
    }
    return QTableView::viewportEvent(event);
}

bool TStringAlignGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Only the corner button, a child of this grid, is painted here, as cell (0, 0), never
    // selected or focused. Returning true keeps the button's own drawing from running.
    if (event->type() == QEvent::Paint && watched->parent() == this && qobject_cast<QAbstractButton*>(watched)) {
        auto* corner = static_cast<QWidget*>(watched);
        QPainter painter(corner);
        PaintCell(painter, corner->rect(), 0, 0, false, false);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}
