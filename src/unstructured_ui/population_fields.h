#pragma once
// What both population editors (the map program's and the single-population
// program's) lay out and ask alike: the density-dependence combo box, the
// rows of labelled fields, and the question before a chart is drawn from
// values not yet applied.

class QGridLayout;
class QLabel;
class QWidget;
class TComboBoxEx;

namespace unstructured_ui {

// The density-dependence combo box on `parent`, named
// "DensityDependenceComboBox", with the shared type table's names.
TComboBoxEx* NewDensityTypeComboBox(QWidget& parent);

// The rows of an editor's grid, top down: each a label, the buddy of its
// field, and the field.
class TFieldRows {
public:
    explicit TFieldRows(QGridLayout& grid) : grid_(grid) {}
    void Add(QLabel* label, QWidget* field);

private:
    QGridLayout& grid_;
    int row_ = 0;
};

// The population charts draw what the model holds. Asked when a chart is
// called for while the editor shows changes not yet applied: true (OK) when
// the user lets them be applied first, so that the chart shows the values on
// screen; false (Cancel) when nothing is to be drawn.
bool ConfirmApplyBeforeDisplay(QWidget& parent);

}  // namespace unstructured_ui
