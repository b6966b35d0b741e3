/*
 * Tests the density-dependence dialog for population 1: which edits each type enables, how empty
 * stored values are shown, what OK and Apply store and check, how a type with an Allee effect is
 * kept, what Display asks first, the context menu's charts, and how out-of-range values are
 * refused. The fixture fills the model and passes callbacks in place of the charts and the
 * population menu; these record into `charts` and `menus`. Boxes, status lines and warnings are
 * read from `sink_`. Modal runs go through `ScriptedModals` steps: each step receives the dialog
 * inside its loop and returns the modal result. Tests that loop over cases call SetUp again so
 * that each case starts from the same model.
 */
#include "stage_ui/population_form.h"

#include "core/str_utilx.h"
#include "fresh_model.h"
#include "sim/density_types.h"
#include "support/recording_help.h"
#include "support/recording_sink.h"
#include "support/scripted_dialogs.h"
#include "support/scripted_modals.h"
#include "ui/combo_box_ex.h"
#include "ui/numeric_edit.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "support/qt_gtest_print.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Population 1 a contest population with Rmax 1.5 and K 500 in a 3-stage
// model whose matrix grows; what the dialog opens is recorded.
class PopulationFormTest : public FreshModelTest {
protected:
    // Clears `popchanged[1]` and sets `selectedpop` to 0 so that tests can see StorePopulation and
    // Display set them again. Because loops call SetUp again within one test, it also empties
    // `charts` and resets `menus`.
    void SetUp() override
    {
        FreshModelTest::SetUp();
        Info.stagematrix[1][1][2] = 2;
        Info.stagematrix[1][2][1] = 0.5;
        Info.stagematrix[1][3][2] = 0.5;
        Info.initialabundance[1][1] = 100;
        Info.duration = 20;
        PopulationRecord& pop = Info.populations[1];
        pop.ddtype = 2;
        pop.rmaxtext = "1.5";
        pop.ktext = "500";
        Info.popchanged[1] = false;
        Info.selectedpop = 0;
        TrimTrailingZeros = true;
        charts.clear();
        menus = 0;
    }
    void TearDown() override
    {
        // Restores the value `trim_` read when the fixture was built. A value saved inside SetUp
        // would be the `true` left by an earlier SetUp of the same test.
        TrimTrailingZeros = trim_;
        FreshModelTest::TearDown();
    }

    // Each call appends its chart kind, so `charts` keeps the order of the calls. Triggering
    // Replacement Curve and then Density Dependence gives {2, 1}.
    TDisplayResult RecordCharts()
    {
        return [this](QWidget* parent, int kind) {
            EXPECT_NE(parent, nullptr);
            charts.push_back(kind);
        };
    }
    // Checks that the population was selected before the menu opens, then counts the call. A
    // cancelled Display therefore leaves `menus` at 0.
    TShowPopulationDisplay RecordMenu()
    {
        return [this](QWidget* parent) {
            EXPECT_NE(parent, nullptr);
            EXPECT_EQ(Info.selectedpop, 1);
            ++menus;
        };
    }

    std::vector<int> charts;
    int menus = 0;
    RecordingSink sink_;

private:
    // Saved once per test: SetUp may run again inside a test.
    const bool trim_ = TrimTrailingZeros;
};

}  // namespace

TEST_F(PopulationFormTest, TheTypeDecidesWhichValuesCanBeEdited)
{
    TPopulationForm form(Info, RecordCharts(), RecordMenu());
    form.show();
    EXPECT_EQ(form.windowTitle(), "Density dependence");
    EXPECT_EQ(form.DensityDependenceComboBox().currentText(), "Contest");
    EXPECT_EQ(form.MaxGrowthRateEdit().text(), "1.5000");
    EXPECT_EQ(form.CarryingCapacityEdit().text(), "500");
    // Exponential enables neither value, Ceiling only K, and Scramble and Contest both. Contest
    // comes last so the form ends on the type it opened with.
    const struct {
        const char* type;
        bool rmax, k;
    } cases[] = {{"Exponential", false, false}, {"Scramble", true, true}, {"Ceiling", false, true},
                 {"Contest", true, true}};
    for (const auto& c : cases) {
        form.DensityDependenceComboBox().setCurrentText(c.type);
        EXPECT_EQ(form.MaxGrowthRateEdit().isEnabled(), c.rmax) << c.type;
        EXPECT_EQ(form.CarryingCapacityEdit().isEnabled(), c.k) << c.type;
    }
}

TEST_F(PopulationFormTest, EmptyStoredValuesShowAsOne)
{
    Info.populations[1].rmaxtext = "";
    Info.populations[1].ktext = "";
    TPopulationForm form(Info, RecordCharts(), RecordMenu());
    form.show();
    // Empty texts load as 1: Rmax is shown with four decimals and K as an integer. IsChanged stays
    // false, so these shown defaults do not count as an edit.
    EXPECT_EQ(form.MaxGrowthRateEdit().text(), "1.0000");
    EXPECT_EQ(form.CarryingCapacityEdit().text(), "1");
    EXPECT_FALSE(form.IsChanged());
}

TEST_F(PopulationFormTest, OkAndApplyStoreTheValuesAndCheckTheModel)
{
    struct Case {
        const char* name;
        std::function<void(TPopulationForm&)> edit;
        bool popchanged, inputsChanged;
        const char* rmaxtext;
        const char* ktext;
        std::vector<std::string> warnings;
    };
    // Only a lowered Rmax or a new type sets `popchanged`. A changed K alone sets only
    // InputsChanged. A K of 0 is still stored, and the check then sets the state to kStateEmpty
    // with one warning.
    const std::vector<Case> cases = {
        {"no change", [](TPopulationForm&) {}, false, false, "1.5", "500", {}},
        {"Rmax lowered", [](TPopulationForm& f) { f.MaxGrowthRateEdit().SetValue(1.2); }, true, true, "1.2", "500",
         {}},
        {"only K", [](TPopulationForm& f) { f.CarryingCapacityEdit().SetValue(800); }, false, true, "1.5", "800",
         {}},
        {"type", [](TPopulationForm& f) { f.DensityDependenceComboBox().setCurrentIndex(3); }, true, true, "1.5",
         "500", {}},
        // Stored, and the input check says what is wrong with it.
        {"K of 0", [](TPopulationForm& f) { f.CarryingCapacityEdit().SetValue(0); }, false, true, "1.5", "0",
         {"Invalid input: K (1)"}},
    };
    // Each case runs twice: once closed with OK, and once with Apply followed by Cancel. Both runs
    // must store the same values and make Execute return true.
    for (const bool apply : {false, true}) {
        for (const Case& c : cases) {
            // SetUp restores Rmax 1.5, K 500 and the unmarked population, so every case starts
            // from the fixture's model.
            SetUp();
            ScriptedModals modals(true);
            modals.steps.push_back([&](QDialog& dialog) {
                auto& form = static_cast<TPopulationForm&>(dialog);
                c.edit(form);
                if (apply) {
                    // Apply, and the dialog stays; Cancel then keeps what Apply stored.
                    form.ApplyButton().click();
                    EXPECT_TRUE(form.isVisible());
                    form.CancelButton().click();
                    return TModalResult::Cancel;
                }
                form.OkButton().click();
                EXPECT_EQ(form.result(), QDialog::Accepted);
                return TModalResult::Ok;
            });
            // The model counts as stored either way, so the main window marks it modified.
            EXPECT_TRUE(TPopulationForm::Execute(nullptr, Info, RecordCharts(), RecordMenu())) << c.name;
            EXPECT_EQ(Info.populations[1].rmaxtext, c.rmaxtext) << c.name;
            EXPECT_EQ(Info.populations[1].ktext, c.ktext) << c.name;
            EXPECT_EQ(InputsChanged, c.inputsChanged) << c.name;
            // The check ran: it leaves no population marked and the state set.
            EXPECT_FALSE(Info.popchanged[1]) << c.name;
            EXPECT_EQ(Info.state, c.warnings.empty() ? kStateInputs : kStateEmpty) << c.name;
            EXPECT_EQ(sink_.warnings, c.warnings) << c.name;
            sink_.warnings.clear();
        }
    }
}

// The list shows a type by its form, so a type with an Allee effect shows as
// its form with its values open; OK keeps the stored type while that entry
// stays chosen, and another entry stores that entry's type.
TEST_F(PopulationFormTest, ATypeWithAnAlleeEffectShowsAsItsFormAndStaysUntilChanged)
{
    // The stored type is BA, which the list shows as Contest with both values open. No SetUp runs
    // between the steps, so the second step starts from whatever the first step stored.
    Info.populations[1].ddtype = DensityTypeCode(DDType::BA);
    struct Step {
        const char* choose;  // nothing: the entry shown stays
        DDType stored;
    } steps[] = {{nullptr, DDType::BA}, {"Scramble", DDType::LO}};
    for (const Step& step : steps) {
        ScriptedModals modals(true);
        modals.steps.push_back([&](QDialog& dialog) {
            auto& form = static_cast<TPopulationForm&>(dialog);
            // This step changes nothing, so OK must keep BA rather than store the plain type of
            // the entry shown.
            if (!step.choose) {
                EXPECT_EQ(form.DensityDependenceComboBox().currentText(), "Contest");
                EXPECT_TRUE(form.MaxGrowthRateEdit().isEnabled());
                EXPECT_TRUE(form.CarryingCapacityEdit().isEnabled());
            } else {
                form.DensityDependenceComboBox().setCurrentText(step.choose);
            }
            form.OkButton().click();
            return TModalResult::Ok;
        });
        EXPECT_TRUE(TPopulationForm::Execute(nullptr, Info, RecordCharts(), RecordMenu()));
        EXPECT_EQ(Info.populations[1].ddtype, DensityTypeCode(step.stored)) << (step.choose ? step.choose : "");
    }
}

TEST_F(PopulationFormTest, ALoweredRmaxMarksThePopulationUntilTheCheckRuns)
{
    // StorePopulation is called directly, without OK. Lowering Rmax from 1.5 to 1.2 marks the
    // population.
    TPopulationForm form(Info, RecordCharts(), RecordMenu());
    form.show();
    form.MaxGrowthRateEdit().SetValue(1.2);
    form.StorePopulation();
    EXPECT_TRUE(Info.popchanged[1]);
    EXPECT_TRUE(InputsChanged);
    // The mark is cleared by hand so that the next store shows whether a change to K alone marks
    // the population again.
    form.CarryingCapacityEdit().SetValue(900);
    Info.popchanged[1] = false;
    form.StorePopulation();
    EXPECT_FALSE(Info.popchanged[1]);
}

TEST_F(PopulationFormTest, CancelAloneStoresNothing)
{
    ScriptedModals modals(true);
    modals.steps.push_back([](QDialog& dialog) {
        auto& form = static_cast<TPopulationForm&>(dialog);
        form.MaxGrowthRateEdit().SetValue(3);
        form.CancelButton().click();
        return TModalResult::Cancel;
    });
    // After Cancel alone, Execute returns false and the edited Rmax of 3 is never stored.
    EXPECT_FALSE(TPopulationForm::Execute(nullptr, Info, RecordCharts(), RecordMenu()));
    EXPECT_EQ(Info.populations[1].rmaxtext, "1.5");
    EXPECT_FALSE(InputsChanged);
}

TEST_F(PopulationFormTest, DisplayAsksAboutUnappliedChangesFirst)
{
    // The exact text of the box, compared character for character, including the two spaces
    // between its sentences.
    const QString question = "You made changes, but did not press Apply.  Old data will be displayed.";
    struct Case {
        const char* name;
        bool change;
        TBoxAnswer answer;
        int menus;
    } cases[] = {
        {"no change", false, TBoxAnswer::Ok, 1},
        {"change, shown anyway", true, TBoxAnswer::Ok, 1},
        {"change, cancelled", true, TBoxAnswer::Cancel, 0},
    };
    // SetUp resets `menus` and `selectedpop`, so each case's counts are its own.
    for (const Case& c : cases) {
        SetUp();
        ScriptedDialogs dialogs(true);
        dialogs.boxAnswers.push_back(c.answer);
        TPopulationForm form(Info, RecordCharts(), RecordMenu());
        form.show();
        if (c.change)
            form.CarryingCapacityEdit().SetValue(750);
        sink_.statuses.clear();
        form.DisplayButton().click();
        EXPECT_EQ(menus, c.menus) << c.name;
        EXPECT_EQ(dialogs.boxes.size(), c.change ? 1u : 0u) << c.name;
        if (c.change) {
            EXPECT_EQ(dialogs.boxes[0].text, question);
            EXPECT_EQ(dialogs.boxes[0].buttons, TBoxButtons::OkCancel);
            EXPECT_EQ(dialogs.boxes[0].icon, TBoxIcon::Information);
        }
        // The status line is cleared after the menu; a cancelled display
        // leaves everything, the edit included, as it was.
        EXPECT_EQ(sink_.statuses, c.menus ? std::vector<std::string>{""} : std::vector<std::string>{}) << c.name;
        EXPECT_EQ(Info.selectedpop, c.menus ? 1 : 0) << c.name;
        EXPECT_EQ(form.CarryingCapacityEdit().text(), c.change ? "750" : "500") << c.name;
        EXPECT_EQ(Info.populations[1].ktext, "500") << c.name;
        dialogs.boxAnswers.clear();
    }
    EXPECT_TRUE(charts.empty());
}

TEST_F(PopulationFormTest, TheContextMenuOpensEitherChart)
{
    TPopulationForm form(Info, RecordCharts(), RecordMenu());
    form.show();
    const QList<QAction*> items = form.PopupMenu().actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "&Density Dependence in R");
    EXPECT_EQ(items[1]->text(), "&Replacement Curve");
    // Unlike Display, the charts ask no question about this unapplied edit, and the menu callback
    // is never called.
    form.CarryingCapacityEdit().SetValue(750);   // no question: the chart is of the stored model
    items[1]->trigger();
    items[0]->trigger();
    EXPECT_EQ(charts, (std::vector<int>{2, 1}));
    EXPECT_EQ(Info.selectedpop, 1);
    EXPECT_EQ(menus, 0);
}

TEST_F(PopulationFormTest, ValuesOutOfRangeAreRefusedWithTheEditsRange)
{
    RecordingHelp help;
    struct Case {
        const char* name;
        std::function<void(TPopulationForm&)> edit;
        std::string message;
        const char* focus;
    };
    // The limits are the integer maximum for K and 20 for Rmax. Each message quotes its edit's
    // range.
    const std::vector<Case> cases = {
        {"K above its range", [](TPopulationForm& f) { f.CarryingCapacityEdit().setText("3000000000"); },
         "This value must be between 0 and 2147483647, inclusive.", "CarryingCapacityEdit"},
        {"Rmax above its range", [](TPopulationForm& f) { f.MaxGrowthRateEdit().setText("25.0000"); },
         "This value must be between 0 and 20, inclusive.", "MaxGrowthRateEdit"},
    };
    for (const Case& c : cases) {
        SetUp();
        TPopulationForm form(Info, RecordCharts(), RecordMenu());
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        c.edit(form);
        // Apply and OK each give the same single error box and put the focus back on the edit that
        // was refused.
        for (QPushButton* button : {&form.ApplyButton(), &form.OkButton()}) {
            button->click();
            ASSERT_EQ(sink_.boxes.size(), 1u) << c.name;
            EXPECT_EQ(sink_.boxes[0].text, c.message) << c.name;
            EXPECT_EQ(sink_.boxes[0].kind, TBoxKind::Error) << c.name;
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus) << c.name;
            sink_.boxes.clear();
        }
        // Neither button stored or accepted anything; K is still the stored "500".
        EXPECT_FALSE(form.Stored()) << c.name;
        EXPECT_NE(form.result(), QDialog::Accepted) << c.name;
        EXPECT_EQ(Info.populations[1].ktext, "500") << c.name;

        // Leaving the edit: once the focus has moved; Help needs no valid value.
        form.DensityDependenceComboBox().setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(sink_.boxes.size(), 1u) << c.name;
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.focus) << c.name;
        form.HelpButton().setFocus(Qt::TabFocusReason);
        form.HelpButton().click();
        QApplication::processEvents();
        EXPECT_EQ(sink_.boxes.size(), 1u) << c.name;
        sink_.boxes.clear();
    }
    // One Help context per case, each shown while the value was still invalid.
    EXPECT_EQ(help.contexts, (std::vector<int>{10400, 10400}));

    // A minus typed makes the value negative, as typed, and the range
    // refuses it: the sign is never dropped so that another value remains.
    TPopulationForm form(Info, RecordCharts(), RecordMenu());
    form.show();
    // The minus is typed with nothing selected, so it is added in front of the current text. The
    // resulting negative value is refused as out of range.
    for (TFnpNumericEdit* edit : {&form.MaxGrowthRateEdit(), &form.CarryingCapacityEdit()}) {
        const QString before = edit->text();
        edit->setFocus();
        edit->deselect();
        QTest::keyClick(edit, Qt::Key_Minus);
        EXPECT_EQ(edit->text(), "-" + before);
        EXPECT_EQ(edit->Reading().refusal, TNumberRefusal::OutOfRange);
    }
}
