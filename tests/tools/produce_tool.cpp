/*
 * Runs a result-printing tool. RunProduceTool checks the command line. Produce then calls the
 * tool's load, optional run and optional save callbacks in that order. Result gives the producer
 * the kind's default scale settings and prints what it returns in the chosen mode. The helpers in
 * the unnamed namespace turn recorded drawing calls into text, one line per call, with its points
 * or rectangle and its pen, brush or font.
 */
#include "produce_tool.h"

#include "chart/result_modes.h"
#include "core/message_sink.h"
#include "core/model_file_codes.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <exception>

namespace {

// Accepts only a string that is wholly a decimal integer in int range, because the parse must end
// without error exactly at the end: "3x", "" and " 3" all fail.
bool ToInt(const std::string& text, int& value)
{
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc{} && ptr == end;
}

std::string Colour(TColor c)
{
    // Eight bytes hold the '#', six hex digits and the terminating null, as in #FF8000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

std::string Points(const std::vector<TPoint>& points)
{
    std::string out;
    for (const TPoint& p : points)
        out += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return out;
}

std::string Rect(const TRect& r)
{
    return " [" + std::to_string(r.Left) + "," + std::to_string(r.Top) + "," + std::to_string(r.Right) + "," +
           std::to_string(r.Bottom) + "]";
}

std::string Pen(const TPen& p)
{
    return " pen " + std::to_string(static_cast<int>(p.Style)) + " " + std::to_string(p.Width) + " " + Colour(p.Color);
}

std::string Brush(const TBrush& b)
{
    return " brush " + std::to_string(static_cast<int>(b.Style)) + " " + Colour(b.Color);
}

// Message boxes and warnings as lines of standard output: what a check says.
class TPrintingSink : public TMessageSink {
public:
    void ShowBox(TBoxKind kind, const std::string&, const std::string& text) override
    {
        const char* name = kind == TBoxKind::Error ? "Error" : kind == TBoxKind::Warning ? "Warning" : "Information";
        PrintLines({std::string(name) + ": " + text});
    }
    void ShowStatus(const std::string&) override {}
    void AddSimulationWarning(const std::string& text) override { PrintLines({"Simulation warning: " + text}); }
    void Beep() override {}
    void Idle() override {}
};

// Always returns 2, so a caller can return it directly as the exit status. The --save option is
// listed only when the tool has a save callback.
int Usage(const TProduceTool& tool)
{
    std::string modes;
    for (int m : tool.modes)
        modes += (modes.empty() ? "" : ", ") + std::to_string(m);
    std::fprintf(stderr, "usage: %s MODEL KIND MODE [--run SEED]%s   (KIND 1..%d, MODE %s)\n", tool.name,
                 tool.save ? " [--save FILE]" : "", tool.highestKind, modes.c_str());
    return 2;
}

// Prints what the producer gives for one kind; the exit status.
int Result(const TProduceTool& tool, int kind, int mode);

int Produce(const TProduceTool& tool, const std::string& model, int kind, int mode, const std::string* seed,
            const std::string* saveAs)
{
    if (!tool.load(model))
        return 2;
    if (seed && !tool.run(model, *seed))
        return 2;
    // Without --save nothing is written and the outcome counts as Saved, so status 3 can only
    // follow an actual save.
    const TToolSave saved = saveAs ? tool.save(*saveAs) : TToolSave::Saved;
    if (saved == TToolSave::NotSaved)
        return 2;
    const int status = Result(tool, kind, mode);
    // A refused result keeps its own status: Result giving 1 after a save without chart settings
    // still exits 1, not 3.
    return status == 0 && saved == TToolSave::SavedWithoutChartSettings ? 3 : status;
}

int Result(const TProduceTool& tool, int kind, int mode)
{
    // Each call starts from the kind's default settings. The kind was checked against
    // 1..highestKind before this point.
    TScaleInfo settings = DefaultScaleInfo[static_cast<std::size_t>(kind)];
    std::vector<std::string> lines;
    if (mode == kModeCheck) {
        TPrintingSink sink;
        // The printing sink catches the check's boxes and warnings only for this call, so they
        // reach standard output before the true or false line.
        SetMessageSink(&sink);
        const bool ok = tool.produce(settings, nullptr, &lines, kind, mode, true);
        SetMessageSink(nullptr);
        PrintLines({ok ? "true" : "false"});
        return ok ? 0 : 1;
    }
    if (mode == kModeChart) {
        // The canvas and the graph's drawing area both cover 640 x 480.
        RecordingCanvas canvas{{0, 0, 640, 480}};
        TGraph graph;
        graph.SetCanvas(&canvas);
        graph.SetArea(0, 0, 640, 480);
        const bool ok = tool.produce(settings, &graph, nullptr, kind, mode, true);
        PrintLines(DescribeCanvasCalls(canvas));
        return ok ? 0 : 1;
    }
    // The remaining listed modes, text and comma-separated, fill lines, which are printed even
    // when the producer refuses.
    const bool ok = tool.produce(settings, nullptr, &lines, kind, mode, true);
    PrintLines(lines);
    return ok ? 0 : 1;
}

}  // namespace

TToolSave ToolSaveOutcome(const char* tool, const std::string& file, int code)
{
    if (code == kModelFileOk)
        return TToolSave::Saved;
    if (code == kModelFileChartSettingsNotSaved)
        return TToolSave::SavedWithoutChartSettings;
    std::fprintf(stderr, "%s: %s was not saved (code %d)\n", tool, file.c_str(), code);
    return TToolSave::NotSaved;
}

int RunProduceTool(const TProduceTool& tool, int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // Three positionals come first, then option pairs, so the count must be odd and at least 3.
    // For example, 3 or 5 pass, while 4 (an option without its value) fails.
    if (args.size() < 3 || args.size() % 2 == 0)
        return Usage(tool);
    int kind = 0, mode = 0;
    if (!ToInt(args[1], kind) || kind < 1 || kind > tool.highestKind)
        return Usage(tool);
    if (!ToInt(args[2], mode) || std::find(tool.modes.begin(), tool.modes.end(), mode) == tool.modes.end())
        return Usage(tool);
    const std::string* seed = nullptr;
    const std::string* saveAs = nullptr;
    // Each option may appear once. A second --run, --save on a tool without a save callback, or
    // any other word gives the usage text.
    for (std::size_t i = 3; i < args.size(); i += 2) {
        if (args[i] == "--run" && !seed)
            seed = &args[i + 1];
        else if (args[i] == "--save" && tool.save && !saveAs)
            saveAs = &args[i + 1];
        else
            return Usage(tool);
    }
    // An exception from any callback or from the producer becomes status 2, with its message on
    // standard error.
    try {
        return Produce(tool, args[0], kind, mode, seed, saveAs);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", tool.name, e.what());
        return 2;
    }
}

void PrintLines(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        std::fwrite((line + "\n").data(), 1, line.size() + 1, stdout);
    std::fflush(stdout);
}

std::vector<std::string> DescribeCanvasCalls(const RecordingCanvas& canvas)
{
    std::vector<std::string> out;
    for (const TCanvasCall& c : canvas.Calls()) {
        // Points print as (x,y) pairs and rectangles as [left,top,right,bottom]. Each call kind
        // adds only the pen, brush or font it carries.
        switch (c.Op) {
        case TCanvasCall::Kind::Line: out.push_back("Line" + Points(c.Points) + Pen(c.Pen)); break;
        case TCanvasCall::Kind::Polyline: out.push_back("Polyline" + Points(c.Points) + Pen(c.Pen)); break;
        case TCanvasCall::Kind::Polygon:
            out.push_back("Polygon" + Points(c.Points) + Pen(c.Pen) + Brush(c.Brush));
            break;
        case TCanvasCall::Kind::Rectangle:
            out.push_back("Rectangle" + Rect(c.Rect) + Pen(c.Pen) + Brush(c.Brush));
            break;
        case TCanvasCall::Kind::FillRect: out.push_back("FillRect" + Rect(c.Rect) + Brush(c.Brush)); break;
        case TCanvasCall::Kind::Ellipse: out.push_back("Ellipse" + Rect(c.Rect) + Pen(c.Pen) + Brush(c.Brush)); break;
        case TCanvasCall::Kind::TextOut:
            out.push_back("TextOut" + Points(c.Points) + " \"" + c.Text + "\" font " + std::to_string(c.Font.Size) +
                          " " + std::to_string(c.Font.Angle) + " " + Colour(c.Font.Color) + " align " +
                          std::to_string(c.Align));
            break;
        case TCanvasCall::Kind::SetClip: out.push_back("SetClip" + Rect(c.Rect)); break;
        case TCanvasCall::Kind::ResetClip: out.push_back("ResetClip"); break;
        }
    }
    return out;
}
