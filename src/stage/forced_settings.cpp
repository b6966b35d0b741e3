#include "stage/forced_settings.h"

#include "sim/density_types.h"
#include "stage/density_types.h"

namespace {

// The one population the program edits, and the one stage matrix and
// standard-deviation matrix it uses.
constexpr std::uint8_t kOnlyPopulation = 1;
constexpr std::uint8_t kOnlyMatrix = 1;

// The fixed texts of population 1's fields the program does not edit.
constexpr const char* kZeroText = "0.0";              // additions, thresholds, probabilities
constexpr const char* kUnchangedRateText = "1.0";     // fecundity and survival change
constexpr const char* kNoCatastropheEffectText = "1"; // catastrophe multipliers
constexpr const char* kFirstStageValueText = "1";

// A multiplier or weight that changes nothing.
constexpr float kNoChange = 1;

// Management actions act every time step from the first on.
constexpr std::int32_t kFirstTimeStep = 1;
constexpr std::int32_t kEveryTimeStep = 1;

}  // namespace

void RestrictModel(TCoravel& m)
{
    m.ddaffects = static_cast<std::uint8_t>(DDAffects::AllVitalRates);
    m.stageprops[1].value1text = kFirstStageValueText;
    m.stageprops[1].flag = false;
    m.matrixheaders[kOnlyMatrix].value1 = m.matrixheaders[kOnlyMatrix].value2 = kNoChange;
    const int S = m.Limits().stages;
    for (int i = 1; i <= S; ++i)
        for (int j = 1; j <= S; ++j)
            if (m.stagematrix[kOnlyMatrix][i][j] > kMaxStageMatrixElement)
                m.stagematrix[kOnlyMatrix][i][j] = kMaxStageMatrixElement;

    PopulationRecord& pop = m.populations[kOnlyPopulation];
    pop.name.clear();
    pop.x = pop.y = 0;
    pop.initialtext.clear();
    pop.extratext1 = pop.extratext2 = pop.kchange = pop.dispersalslopetext = kZeroText;
    pop.cat1probtext = pop.localthresholdtext = pop.cat2probtext = kZeroText;
    pop.fchange = pop.schange = kUnchangedRateText;
    pop.cat1multtext = pop.cat2multtext = kNoCatastropheEffectText;
    pop.intotal = true;
    pop.matrixindex = pop.stdevindex = kOnlyMatrix;
    if (!FindDensityType(pop.ddtype) || HasAllee(pop.ddtype)) pop.ddtype = DensityTypeCode(DDType::EX);

    m.distribution = kDistributionLognormal;
    m.dispersalcv = 0;
    m.extinctionlevel = m.explosionlevel = 0;
    m.cat1name.clear();
    m.cat2name.clear();
    m.cat1regprob = m.cat2regprob = 0;
    m.cat1extent = m.cat2extent = kExtentLocal;
    m.cat1affects = m.cat2affects = kCatAffectsAbundances;
    m.whenbelow = kWhenBelowCountInTotal;
    m.corrwithin = kCorrWithinAllCorrelated;
    m.catmatrix1.Fill(kNoChange);
    m.catmatrix2.Fill(kNoChange);
    m.catabund1.Fill(kNoChange);
    m.catabund2.Fill(kNoChange);
    m.migparams.Fill(0);
    m.corrparams.Fill(0);
    m.migration.Fill(0);
    m.correlation.Fill(0);
    for (int k = 1; k <= m.actioncount; ++k) {
        ManagementRecord& a = m.actions[k];
        if (a.kind == kTranslocation) a.kind = kHarvest;
        a.frompop = a.topop = kOnlyPopulation;
        a.begintime = kFirstTimeStep;
        a.endtime = m.duration;
        a.period = kEveryTimeStep;
        a.timing = kTimingBeforeDispersal;
        a.condition = kConditionNone;
    }
}
