#include "stage/live_chart.h"

#include "chart/result_writers.h"
#include "sim/live_chart_range.h"
#include "stage/model_store.h"
#include "stage/run_simulation.h"

#include <algorithm>
#include <array>

namespace {

// The replication that sets the axes only draws them; the lines start with
// the next.
constexpr int kFirstLineReplication = kLiveChartFirstReplication + 1;

}  // namespace

void TLiveTrajectoryChart::DrawTrajectories(TGraph& graph, std::span<const float> trajectory, bool redraw,
                                            TRunState& run)
{
    if (run.ReplicationCount < kLiveChartFirstReplication) return;
    const int duration = Info.duration;
    if (!run.LiveChartAxesDrawn) {
        if (!redraw) {
            if (TCanvas* canvas = graph.GetCanvas()) {
                canvas->SetBrush({canvas->WindowColor(), TBrushStyle::Solid});
                canvas->FillRect(graph.AreaRect);
            }
        }
        // Where every completed total was 0 the axis goes 1 up from its
        // bottom, so the flat line runs along the chart's foot.
        ScaleLiveChart(settings_, duration, Info.replmin, Info.replmax, run.ReplicationCount - 1,
                       TFlatLiveRange::OneAboveBottom);
    }
    if (redraw || !run.LiveChartAxesDrawn) {
        DrawGraphTitles(settings_, graph, TResultAxesRules{}, settings_.XMinimum, settings_.YMinimum,
                        settings_.XMaximum, settings_.YMaximum);
        run.LiveChartAxesDrawn = true;
    }
    if (run.ReplicationCount < kFirstLineReplication) return;

    const int last = std::min<int>({run.CurrentTimeStep, duration, static_cast<int>(trajectory.size()) - 1});
    if (last < 1) return;
    // A polyline holds at most TGraph::kMaxPoints points: a long run is drawn
    // in pieces that share their end points.
    std::array<float, TGraph::kMaxPoints> xs{}, ys{};
    graph.BeginClip();
    for (int from = 0; from < last; from += TGraph::kMaxPoints - 1) {
        const int to = std::min(last, from + TGraph::kMaxPoints - 1);
        const int n = to - from + 1;
        for (int i = 0; i < n; ++i) {
            xs[static_cast<std::size_t>(i)] = static_cast<float>(from + i);
            ys[static_cast<std::size_t>(i)] = trajectory[static_cast<std::size_t>(from + i)];
        }
        graph.DrawLine(xs.data(), ys.data(), 0, ChartColorCode(6), n);
    }
    graph.EndClip();
}

void TLiveTrajectoryChart::DrawTrajectories(TGraph& graph, std::span<const float> trajectory, bool redraw)
{
    if (TRunState* run = ActiveRunState()) DrawTrajectories(graph, trajectory, redraw, *run);
}
