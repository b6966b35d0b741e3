/*
 * Builds a result window as a TIndexResultForm: it passes the producer, the setup of the
 * kStructure result window, a time step spin edit's name, label and hint, and a callback returning
 * Model.Duration.
 */
#include "multi_ui/population_structure_form.h"

#include "multi/model_data.h"
#include "multi/result_kinds.h"
#include "multi_ui/multi_result_windows.h"

namespace multi {

TPopulationStructureForm::TPopulationStructureForm(QWidget* parent, TResultProducer& producer)
    : unstructured_ui::TIndexResultForm(producer, MultiResultWindow(kStructure).Setup,
                       {"TimeStepSpinEdit", QStringLiteral("&Time step:"),
                        QStringLiteral("Time step|Select time step being reported")},
                       [] { return Model.Duration; }, parent)
{
}

}  // namespace multi
