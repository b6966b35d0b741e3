#pragma once
// What a load forces: the settings of the age/stage model that this program
// does not edit, put back to fixed values after every model file is read
// (and on a new model), whatever the file held.

#include "stage/model_store.h"

// Population 1 only: its fields other than its density-dependence type (a
// type with an Allee effect, or an unknown one, becomes exponential) and the
// stage matrix, which is kept but limited to kMaxStageMatrixElement;
// catastrophes, distribution (lognormal), dispersal and correlation, the
// thresholds, and the management actions, which act on population 1 from
// time step 1 to the end, every time step, before dispersal, without a
// condition (a translocation becomes a harvest).
void RestrictModel(TCoravel& model);

// The largest element the first stage matrix keeps.
inline constexpr float kMaxStageMatrixElement = 350;
