#pragma once
// One management action of an age/stage model in the store: a harvest of a
// proportion (0.05) of stage 1 of population 1 at every time step, for the
// window tests that type into the management dialog.

#include "stage/model_store.h"

inline void AddProportionAction()
{
    ManagementRecord& action = Info.actions[++Info.actioncount];
    action = ManagementRecord{};
    action.active = true;
    action.amountkind = 1;
    action.proportion = 0.05f;
    action.firststage = action.laststage = 1;
    action.frompop = action.topop = 1;
    action.begintime = action.period = 1;
    action.endtime = Info.duration;
}
