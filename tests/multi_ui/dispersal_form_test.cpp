/*
 * Tests the dialog that edits a model's dispersal and correlation functions. Each test opens it
 * over the sample model from SampleModelTest and passes a view callback that records the result
 * kinds it is asked to draw. TDistanceState snapshots the four function texts, both matrices and
 * four flags, so one comparison shows whether OK or Cancel left the model as it was. The tests
 * cover the texts shown, the restore on Cancel, recomputing only the changed matrix on OK, refused
 * out-of-range values, point-separated stored texts under a German locale, and Execute's result.
 */
#include "multi_ui/dispersal_form.h"

#include "multi/distance_matrices.h"
#include "multi/result_kinds.h"
#include "support/sample_model_test_base.h"
#include "support/scripted_modals.h"
#include "ui/numeric_edit.h"

#include <QPushButton>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using multi::TDispersalForm;

namespace {

// Everything the dialog may touch, to compare.
struct TDistanceState {
    std::vector<std::string> texts;
    std::vector<float> dispersal;
    std::vector<float> correlation;
    std::vector<bool> flags;

    // Only populations 1 to PopCount are read; for correlation, only the diagonal and the entries
    // below it are kept.
    explicit TDistanceState(const multi::TMultiModel& m)
    {
        const multi::DistanceFunctionsType& f = m.DistanceFunctions;
        texts = {f.MaxDispersalRateText, f.AvgDispersalDistanceText, f.MaxDispersalDistanceText,
                 f.CorrelationAt100Text};
        for (int i = 1; i <= m.PopCount; ++i)
            for (int j = 1; j <= m.PopCount; ++j) {
                dispersal.push_back(m.DispersalMatrix[i][j]);
                if (j <= i) correlation.push_back(m.CorrelationMatrix[i][j]);
            }
        flags = {m.DispersalUpToDate, m.CorrelationUpToDate, m.DispersalFromFunction, m.CorrelationFromFunction};
    }
    // The defaulted comparison compares the texts, both matrices and the flags member by member,
    // so any one difference makes two states unequal.
    bool operator==(const TDistanceState&) const = default;
};

class DispersalFormTest : public SampleModelTest {
protected:
    std::unique_ptr<TDispersalForm> Open()
    {
        // RecordResults is passed as the view callback, so each view button the form passes on is
        // recorded in kinds.
        auto form = std::make_unique<TDispersalForm>(model, RecordResults());
        form->show();
        return form;
    }

    // The matrices as the distance functions give them for the model's texts.
    TDistanceState Computed() const
    {
        // The model is copied so that recomputing leaves the model under test untouched.
        multi::TMultiModel copy = model;
        multi::Calc_Matr(copy, 'M');
        multi::Calc_Matr(copy, 'C');
        return TDistanceState(copy);
    }
};

}  // namespace

TEST_F(DispersalFormTest, OkWithoutAnEditChangesNothing)
{
    const TDistanceState before(model);
    auto form = Open();
    EXPECT_EQ(form->windowTitle(), "Dispersal and Correlation");
    // The edits show the stored texts with two decimals.
    EXPECT_EQ(form->AverageDispersalDistanceEdit().text(), "8.00");
    EXPECT_EQ(form->MaximumDispersalDistanceEdit().text(), "25.00");
    EXPECT_EQ(form->MaximumDispersalRateEdit().text(), "0.15");
    EXPECT_EQ(form->CorrelationEdit().text(), "0.40");
    form->OkButton().click();
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_TRUE(TDistanceState(model) == before);
    EXPECT_FALSE(model.InputsChanged);
}

TEST_F(DispersalFormTest, CancelAfterViewsPutsEverythingBack)
{
    // Matrices out of date when the dialog opens, so that a view refills
    // them: Cancel must bring back even that.
    model.DispersalUpToDate = false;
    // Both matrices are marked out of date, so a view has to recompute them; the snapshot holds
    // these false flags for Cancel to restore.
    model.CorrelationUpToDate = false;
    const TDistanceState before(model);
    std::vector<std::string> shownTexts;
    auto record = RecordResults();
    auto view = [&](QWidget* parent, int kind) {
        record(parent, kind);
        // The callback reads the model's texts while it draws, so it sees only what the form has
        // already written into the model.
        shownTexts.push_back(kind == multi::kMigrationDistance ? model.DistanceFunctions.AvgDispersalDistanceText
                                                                : model.DistanceFunctions.CorrelationAt100Text);
    };
    auto form = std::make_unique<TDispersalForm>(model, view);
    form->show();
    form->AverageDispersalDistanceEdit().SetValue(12);
    form->ViewDispersalFunctionButton().click();
    form->CorrelationEdit().SetValue(0.9);
    form->ViewCorrelationFunctionButton().click();
    // The views draw the values as edited.
    EXPECT_EQ(kinds, (std::vector<int>{multi::kMigrationDistance, multi::kCorrelationDistance}));
    EXPECT_EQ(shownTexts, (std::vector<std::string>{"12", "0.9"}));
    // The views wrote into the model while the dialog is still open.
    EXPECT_FALSE(TDistanceState(model) == before);

    form->CancelButton().click();
    // Cancel restores the texts, the matrices and the out-of-date flags together.
    EXPECT_TRUE(TDistanceState(model) == before);
    EXPECT_FALSE(model.InputsChanged);
}

TEST_F(DispersalFormTest, OkAfterAViewMarksTheChangeAndRecomputesEachChangedMatrix)
{
    struct Case {
        const char* name;
        std::function<void(TDispersalForm&)> edit;
        bool dispersalChanged, correlationChanged;
    };
    // A rate edit must change only the dispersal matrix, a correlation edit only the correlation
    // matrix.
    const Case cases[] = {
        {"dispersal", [](TDispersalForm& f) { f.MaximumDispersalRateEdit().SetValue(0.3); }, true, false},
        {"correlation only", [](TDispersalForm& f) { f.CorrelationEdit().SetValue(0.8); }, false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        const TDistanceState before(model);
        auto form = Open();
        c.edit(*form);
        // Both views are clicked in every case, so an unchanged matrix must come out identical
        // even after it is drawn.
        form->ViewDispersalFunctionButton().click();
        form->ViewCorrelationFunctionButton().click();
        form->OkButton().click();
        EXPECT_TRUE(model.InputsChanged) << c.name;
        const TDistanceState after(model);
        const TDistanceState computed = Computed();
        EXPECT_EQ(after.dispersal, computed.dispersal) << c.name;
        EXPECT_EQ(after.correlation, computed.correlation) << c.name;
        EXPECT_EQ(after.dispersal != before.dispersal, c.dispersalChanged) << c.name;
        EXPECT_EQ(after.correlation != before.correlation, c.correlationChanged) << c.name;
    }
}

TEST_F(DispersalFormTest, EditsRefuseValuesOutOfRangeWithTheirWholeLimits)
{
    // Distance edits allow 8 characters and the two fractions 4; each limit is written out in full
    // in the message.
    const struct {
        const char* edit;
        int maxLength;
        double value;
        const char* message;
    } cases[] = {
        {"AverageDispersalDistanceEdit", 8, 40000, "This value must be between 0 and 32767, inclusive."},
        {"MaximumDispersalDistanceEdit", 8, 32768, "This value must be between 0 and 32767, inclusive."},
        {"MaximumDispersalRateEdit", 4, 1.5, "This value must be between 0 and 1, inclusive."},
        {"CorrelationEdit", 4, 2, "This value must be between 0 and 1, inclusive."},
    };
    for (const auto& c : cases) {
        SetUp();
        auto form = Open();
        auto* edit = form->findChild<TFnpNumericEdit*>(QString::fromLatin1(c.edit));
        ASSERT_NE(edit, nullptr) << c.edit;
        EXPECT_EQ(edit->MaxLength(), c.maxLength) << c.edit;
        edit->SetValue(c.value);
        // OK and then the view button each refuse the value, giving two identical messages, no
        // accepted result and no recorded view.
        form->OkButton().click();
        form->ViewDispersalFunctionButton().click();
        EXPECT_EQ(BoxTexts(), (std::vector<std::string>{c.message, c.message})) << c.edit;
        EXPECT_NE(form->result(), QDialog::Accepted) << c.edit;
        EXPECT_TRUE(kinds.empty()) << c.edit;
    }
}

TEST_F(DispersalFormTest, StoredTextsUseAPointUnderAGermanLocale)
{
    UseGermanLocale();
    auto form = Open();
    // The edit shows a comma under this locale, yet the texts below are stored with a point.
    EXPECT_EQ(form->MaximumDispersalRateEdit().text(), "0,15");
    form->CorrelationEdit().SetValue(0.75);
    form->AverageDispersalDistanceEdit().SetValue(12.5);
    form->OkButton().click();
    EXPECT_EQ(model.DistanceFunctions.CorrelationAt100Text, "0.75");
    EXPECT_EQ(model.DistanceFunctions.AvgDispersalDistanceText, "12.5");
    // The rate is not edited, yet it is stored as "0.150".
    EXPECT_EQ(model.DistanceFunctions.MaxDispersalRateText, "0.150");
}

TEST_F(DispersalFormTest, ExecuteTellsWhetherOkStoredTheParameters)
{
    for (const bool ok : {false, true}) {
        SetUp();
        ScriptedModals modals(true);
        // The scripted step sets 4, opens help and then presses OK or Cancel, so both outcomes go
        // through the same path.
        modals.steps.push_back([&](QDialog& dialog) {
            auto& form = static_cast<TDispersalForm&>(dialog);
            form.AverageDispersalDistanceEdit().SetValue(4);
            form.HelpButton().click();
            (ok ? form.OkButton() : form.CancelButton()).click();
            return ok ? TModalResult::Ok : TModalResult::Cancel;
        });
        // Execute runs with no parent; it must return true only when OK stored the edit.
        EXPECT_EQ(TDispersalForm::Execute(nullptr, model, RecordResults()), ok);
        EXPECT_EQ(model.DistanceFunctions.AvgDispersalDistanceText, ok ? "4" : "8");
        EXPECT_EQ(model.InputsChanged, ok);
    }
    // Help was opened once in each of the two runs, with the same context both times.
    EXPECT_EQ(help.contexts, (std::vector<int>{10800, 10800}));
}
