/*
 * Tests the in-place cell editor against a fake host that stands in for the grid. The fixture
 * builds a 3×3 item model, opens the editor on its index at row 1, column 0, and gives it the
 * focus before each test. The host records every key its filter sees and counts text changes,
 * Enters and Escapes. It answers a paste with the way the test sets. Each test drives the editor
 * by keys or PasteText, then reads the host's record and the editor's text.
 */
#include "ui/new_inplace_edit.h"

#include <QApplication>
#include <QStandardItemModel>
#include <QTest>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A grid as the cell editor sees it: one fixed line each way, a key filter
// that drops "x" and takes "," as ".", Enter taken only when `enterTaken`,
// and a paste answered with `paste`.
class TFakeHost : public TCellEditorHost {
public:
    // With one fixed column and one fixed row, the test expects the editor's Col() and Row() to
    // add them to the model index: index (1, 0) reads as column 1, row 2.
    int FixedCols() const override { return 1; }
    int FixedRows() const override { return 1; }
    bool AcceptKey(const TNewInplaceEdit&, QChar& key) const override
    {
        // Each key is recorded before the verdict, so a refused key is listed too: "x" appears in
        // keys but never in the text.
        keys.push_back(key);
        // Enter reaches the filter as '\r'; answering false while enterTaken is off keeps the edit
        // open, and EditorEnter is not called.
        if (key == QLatin1Char('\r'))
            return enterTaken;
        // The key is passed by reference, so rewriting ',' as '.' changes what the editor puts in
        // the cell.
        if (key == QLatin1Char(','))
            key = QLatin1Char('.');
        return key != QLatin1Char('x');
    }
    // Text cells: a typed mark goes in where it is typed.
    bool IsNumberCol(int) const override { return false; }
    TCellPaste PastedText(const TNewInplaceEdit&, const QString& text) const override
    {
        // An empty text in the scripted answer means "use the pasted text as given", so a test
        // sets only the way.
        TCellPaste answer = paste;
        if (answer.text.isEmpty())
            answer.text = text;
        return answer;
    }
    bool LeaveByKey(const QKeyEvent&) override { return false; }
    void EditorTextChanged(TNewInplaceEdit*) override { ++changes; }
    void EditorEnter(TNewInplaceEdit*) override { ++enters; }
    void EditorEscape(TNewInplaceEdit*) override { ++escapes; }

    // Mutable because AcceptKey is const yet must record each key it is asked about.
    mutable std::vector<QChar> keys;
    bool enterTaken = true;
    TCellPaste paste;
    int changes = 0, enters = 0, escapes = 0;
};

class NewInplaceEdit : public ::testing::Test {
protected:
    // Members are built in declaration order (host_, model_, editor_), so the host and the model
    // index exist before the editor is given them; reordering the fields would hand the editor
    // unbuilt objects.
    NewInplaceEdit() : model_(3, 3), editor_(host_, model_.index(1, 0), nullptr)
    {
        editor_.show();
        editor_.activateWindow();
        editor_.setFocus();
        // Lets the show, activation and focus requests take effect, so focusWidget() is the editor
        // when each test starts.
        QApplication::processEvents();
    }
    void Type(const QString& text)
    {
        // Keys are sent by their Latin-1 code, so only Latin-1 text can be typed this way.
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    void Key(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

    TFakeHost host_;
    QStandardItemModel model_;
    TNewInplaceEdit editor_;
};

TEST_F(NewInplaceEdit, EveryTypedKeyPassesTheHostsFilterAndTheCellCountsTheFixedLines)
{
    ASSERT_EQ(QApplication::focusWidget(), &editor_);
    EXPECT_EQ(editor_.Col(), 1);
    EXPECT_EQ(editor_.Row(), 2);
    Type("1,x2");
    EXPECT_EQ(editor_.text(), "1.2");
    EXPECT_EQ(host_.keys, (std::vector<QChar>{'1', ',', 'x', '2'}));
    // "1", the ',' turned '.', and "2" each changed the text; the refused "x" did not, giving 3
    // changes for 4 keys.
    EXPECT_EQ(host_.changes, 3);
}

TEST_F(NewInplaceEdit, EnterAndEscEndTheEditThroughTheHost)
{
    host_.enterTaken = false;
    Key(Qt::Key_Return);
    EXPECT_EQ(host_.enters, 0);  // the filter kept the edit open
    host_.enterTaken = true;
    Key(Qt::Key_Enter);
    EXPECT_EQ(host_.enters, 1);
    Key(Qt::Key_Escape);
    EXPECT_EQ(host_.escapes, 1);
}

TEST_F(NewInplaceEdit, APasteIsTypedPutInAsOnePieceOrRefusedAsTheHostSays)
{
    struct Case {
        TCellPaste::TWay way;
        const char* result;
    } cases[] = {
        {TCellPaste::TWay::Typed, "1."},   // key by key through the filter
        {TCellPaste::TWay::Piece, "1,x"},  // as it stands
        {TCellPaste::TWay::Refused, ""},
    };
    for (const Case& c : cases) {
        // Cleared before each case, so the text shows only what this paste put in.
        editor_.clear();
        // An empty answer text makes PastedText hand back the pasted "1,x" itself, with only the
        // way changed.
        host_.paste = TCellPaste{c.way, QString()};
        editor_.PasteText("1,x");
        // Typed gives "1.": ',' is rewritten as '.' and 'x' is refused. Piece keeps "1,x"
        // untouched, and Refused leaves the cell empty.
        EXPECT_EQ(editor_.text(), c.result) << static_cast<int>(c.way);
    }
}

}  // namespace
