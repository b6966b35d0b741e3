/*
 * Builds the texts the programs print about themselves: the usage of a batch program or of the map
 * program, the version line, and the line for a missing display. BatchProgramUsage walks the
 * switch table in order and lays each entry out through SwitchLine, so every description starts at
 * the same column. The REP entry is worded only when the text is built, from MostReplications.
 * AnswerHelpOrVersion looks at the arguments first and calls the usage builder only when help was
 * asked for; it then turns the outcome of writing to standard output into the exit status.
 */
#include "core/program_usage.h"

#include <cstdio>
#include <cstdlib>

namespace {

// A null `does` marks an entry whose description is made when the usage is built; in kSwitches
// only /REP has one.
struct TSwitchUsage {
    const char* form;
    const char* does;
};

// The switches of the batch reference, in its order; REP's upper limit is
// the program's own.
const TSwitchUsage kSwitches[] = {
    {"/RUN=Y", "run the model without a window, save it with its results and write the batch log"},
    {"/RAN=seed", "the random seed, which repeats a run exactly; 0 (the default) takes it from the clock"},
    {"/REP=n", nullptr},
    {"/DUR=n", "the longest duration a model may have: 50 time steps unless set, at most 500"},
    {"/DAT=folder", "the data folder, searched for a model named without a folder after the working folder"},
    {"/LOA=N", "do not read the model's chart-settings file (its name with the last extension \"SCL\")"},
};

std::string SwitchLine(const std::string& form, const std::string& does)
{
    std::string line = "  " + form;
    // Descriptions start in the seventeenth column: "  /RUN=Y" is 8 characters and gets 8 spaces,
    // while a form of 16 characters or more gets just one space.
    line.append(line.size() < 16 ? 16 - line.size() : 1, ' ');
    return line + does + "\n";
}

}  // namespace

std::string BatchProgramUsage(TProgramVariant variant)
{
    const bool strativa = variant == TProgramVariant::Strativa;
    const std::string command = strativa ? "strativa" : "monovara";
    const std::string model = strativa ? "model.st" : "model.sp";
    std::string text = "Usage: " + command + " [/KEY=value ...] [" + model + "]\n" +
                       "       " + command + " --help | --version\n\n" +
                       "Opens the main window with the model named (or a new one); with /RUN=Y runs the model\n"
                       "without any window. A name without an extension gets \"." + model.substr(6) + "\".\n\n" +
                       "Switches of a batch run (also KEY=value lines of the configuration file " + kConfigFileName +
                       "; the\nhelp topic \"Batch runs\" has a table of every key the program reads):\n";
    const long most = MostReplications(variant);
    for (const TSwitchUsage& s : kSwitches) {
        // Above 1000 the REP line names both the default and the variant's limit; otherwise it
        // only says 1000 or fewer.
        const std::string does = s.does     ? std::string(s.does)
                                 : most > 1000 ? "the most replications a model may have: 1000 unless set, at most " +
                                                     std::to_string(most)
                                               : "the most replications a model may have: 1000 (the default) or fewer";
        text += SwitchLine(s.form, does);
    }
    // Only the non-Strativa variant lists the /DEL switch.
    if (!strativa)
        text += SwitchLine("/DEL=seconds", "the delay per time step that the Simulation window starts with");
    text += SwitchLine("--help or -h", "print this text and exit");
    text += SwitchLine("--version", "print the program's name and version and exit");
    text += "\nExit status of a run with /RUN=Y (the batch log says what happened):\n";
    text += SwitchLine("0", "the model loaded, ran and was saved with its results and chart settings");
    text += SwitchLine("1", "a step failed; the model file is left as it was");
    text += SwitchLine("2", "a bad configuration or switch, a log that cannot be written, or a fatal stop");
    text += SwitchLine("3", "the model was saved with its results, its chart settings were not");
    text += "Without /RUN=Y and without a display the program says so and exits with status 2.\n";
    return text;
}

std::string MapProgramUsage()
{
    return "Usage: plurimod [model.mp]\n"
           "       plurimod --help | --version\n\n"
           "Opens the main window with the model file named (or a new model). A name without an\n"
           "extension gets \".mp\". Switches (/KEY=value) are passed over: this program has no batch run.\n\n" +
           SwitchLine("--help or -h", "print this text and exit") +
           SwitchLine("--version", "print the program's name and version and exit");
}

std::string ProgramVersionLine(const std::string& name) { return name + " " + PV_VERSION + "\n"; }

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const std::string& name,
                                       const std::function<std::string()>& usage)
{
    bool help = false;
    // Every argument is checked, so "-h" after a model name still asks for help, and help wins
    // over "--version".
    for (int i = 1; i < argc; ++i)
        help = help || std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h";
    // "--version" counts only as the sole argument: "prog --version model" gives no answer here.
    const bool version = argc == 2 && std::string(argv[1]) == "--version";
    if (!help && !version)
        return std::nullopt;
    const std::string text = help ? usage() : ProgramVersionLine(name);
    const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
    // Status 0 needs both the full write and a successful flush; anything less gives 1.
    return written && std::fflush(stdout) == 0 ? 0 : 1;
}

std::string NoDisplayLine(const std::string& command, const std::string& problem, const std::string& batchExample)
{
    std::string line = command + ": no display to open a window on (" + problem + ")";
    // An empty example leaves the hint out.
    if (!batchExample.empty())
        line += "; to run a model without windows: " + batchExample;
    return line + "\n";
}
