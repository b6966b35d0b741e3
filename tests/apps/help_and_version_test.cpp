// "--help" and "--version" of the three programs, run for real in temporary
// folders without a display, "--help" among other arguments, and a window
// start without a display.

#include "batch_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

struct AnyProgram {
    const char* name;
    const char* exe;
};

const AnyProgram kPrograms[] = {
    {"Strativa", STRATIVA_EXE},
    {"Monovara", MONOVARA_EXE},
#ifdef PLURIMOD_EXE
    {"Plurimod", PLURIMOD_EXE},
#endif
};

class AllPrograms : public ::testing::TestWithParam<AnyProgram> {
protected:
    int Run(const TempDir& dir, const std::string& arguments) const
    {
        return RunProgram(GetParam().exe, dir, arguments);
    }
};

std::string AnyProgramName(const ::testing::TestParamInfo<AnyProgram>& info) { return info.param.name; }
void PrintTo(const AnyProgram& program, std::ostream* out) { *out << program.name; }

// The switches the batch reference lists, as "/KEY=".
std::vector<std::string> ReferenceSwitches()
{
    const std::string reference = ReadAll(std::string(PV_EXAMPLES) + "/../src/help/common/batch_run_reference.html");
    std::vector<std::string> switches;
    const std::regex item(R"(<li><b>([A-Z]{3})=)");
    for (auto it = std::sregex_iterator(reference.begin(), reference.end(), item); it != std::sregex_iterator(); ++it)
        switches.push_back("/" + (*it)[1].str() + "=");
    return switches;
}

// The causes the batch reference lists under one exit status: the text of
// its item "<li><b>N</b>: ...</li>".
std::string ReferenceStatus(int status)
{
    const std::string reference = ReadAll(std::string(PV_EXAMPLES) + "/../src/help/common/batch_run_reference.html");
    const std::string head = "<li><b>" + std::to_string(status) + "</b>: ";
    const std::size_t at = reference.find(head);
    return at == std::string::npos ? std::string() : reference.substr(at, reference.find("</li>", at) - at);
}

}  // namespace

// A log that cannot be written ends a batch run with status 2 (the batch
// tests run it), and the batch reference lists that cause under 2 alone, as
// the usage does.
TEST(BatchReference, ALogThatCannotBeWrittenIsListedUnderStatusTwoAlone)
{
    ASSERT_NE(ReferenceStatus(1), "");
    for (const char* cause : {"log could not be written", "log that cannot be opened"})
        EXPECT_EQ(ReferenceStatus(1).find(cause), std::string::npos) << ReferenceStatus(1);
    EXPECT_NE(ReferenceStatus(2).find("log could not be written"), std::string::npos) << ReferenceStatus(2);
    EXPECT_NE(ReferenceStatus(2).find("log that cannot be opened"), std::string::npos) << ReferenceStatus(2);
}

// "--help" and "--version" alone answer on standard output with status 0,
// without a display; the usage lists every switch of the batch reference,
// one line each with what it does.
TEST_P(AllPrograms, HelpAndVersionAnswerWithoutADisplay)
{
    TempDir dir;
    const std::string name = GetParam().name;
    const bool batch = name != "Plurimod";
    ASSERT_EQ(Run(dir, "--version"), 0) << ReadAll(dir.file("stderr.txt"));
    EXPECT_EQ(ReadAll(dir.file("stdout.txt")), name + " " + PV_VERSION + "\n");
    EXPECT_EQ(ReadAll(dir.file("stderr.txt")), "");

    ASSERT_EQ(Run(dir, "--help"), 0) << ReadAll(dir.file("stderr.txt"));
    const std::string usage = ReadAll(dir.file("stdout.txt"));
    EXPECT_EQ(ReadAll(dir.file("stderr.txt")), "");
    std::string command = name;
    command[0] = static_cast<char>(command[0] - 'A' + 'a');
    EXPECT_EQ(usage.rfind("Usage: " + command + " ", 0), 0u) << usage;
    EXPECT_NE(usage.find("\n  --help "), std::string::npos) << usage;
    EXPECT_NE(usage.find("\n  --version "), std::string::npos) << usage;
    if (batch) {
        const std::vector<std::string> switches = ReferenceSwitches();
        for (const char* key : {"/RUN=", "/RAN=", "/REP=", "/DUR=", "/DAT=", "/LOA="})
            EXPECT_NE(std::find(switches.begin(), switches.end(), key), switches.end()) << key;
        for (const std::string& key : switches)
            EXPECT_TRUE(std::regex_search(usage, std::regex("\n  " + key + R"(\S*  +\S.{10,}\n)"))) << key << "\n"
                                                                                                   << usage;
        // The exit statuses of a batch run, one line each.
        for (const char* status : {"0", "1", "2", "3"})
            EXPECT_TRUE(std::regex_search(usage, std::regex(std::string("\n  ") + status + R"(  +\S.{10,}\n)")))
                << status << "\n"
                << usage;
    } else {
        EXPECT_NE(usage.find("model file"), std::string::npos) << usage;
        EXPECT_NE(usage.find("passed over"), std::string::npos) << usage;
    }
    // The answer left nothing behind (no log, no settings).
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"stdout.txt", "stderr.txt"}));
}

// "--help" or "-h" anywhere on the command line prints the usage, whatever
// else it holds, and starts nothing.
TEST_P(AllPrograms, HelpAmongOtherArgumentsPrintsTheUsage)
{
    TempDir dir;
    ASSERT_EQ(Run(dir, "--help"), 0);
    const std::string usage = ReadAll(dir.file("stdout.txt"));
    for (const char* arguments : {"-h", "--help model", "/RUN=Y --help", "model -h /RUN=Y"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(dir, arguments), 0) << ReadAll(dir.file("stderr.txt"));
        EXPECT_EQ(ReadAll(dir.file("stdout.txt")), usage);
        EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"stdout.txt", "stderr.txt"}));
    }
}

// A window start without any display (no Qt platform named, neither an X
// nor a Wayland display) says so in one line on standard error, naming the
// batch run where the program has one, and exits with status 2.
TEST_P(AllPrograms, AWindowStartWithoutADisplaySaysSoInOneLine)
{
    TempDir dir;
    const std::string name = GetParam().name;
    std::string command = name;
    command[0] = static_cast<char>(command[0] - 'A' + 'a');
    for (const char* arguments : {"", "model"}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(Run(dir, arguments), 2);
        const std::string error = ReadAll(dir.file("stderr.txt"));
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_EQ(error.rfind(command + ": no display to open a window on (DISPLAY is not set)", 0), 0u) << error;
        EXPECT_EQ(error.find(command + " /RUN=Y") != std::string::npos, name != "Plurimod") << error;
        EXPECT_EQ(ReadAll(dir.file("stdout.txt")), "");
    }
}

// A display that is set but does not answer (no X server on :99, no
// Wayland compositor behind wayland-9) is told the same way, naming that
// display, within a few seconds.
TEST_P(AllPrograms, AWindowStartOnADisplayThatDoesNotAnswerSaysSoInOneLine)
{
    if (std::filesystem::exists("/tmp/.X11-unix/X99"))
        GTEST_SKIP() << "an X server may be listening on :99";
    TempDir dir;
    const std::string name = GetParam().name;
    std::string command = name;
    command[0] = static_cast<char>(command[0] - 'A' + 'a');
    const struct {
        std::string environment;
        std::string problem;
    } cases[] = {
        {"DISPLAY=:99", "the display :99 does not answer"},
        {"QT_QPA_PLATFORM=xcb DISPLAY=unix:99.0", "the display unix:99.0 does not answer"},
        {"WAYLAND_DISPLAY=wayland-9 XDG_RUNTIME_DIR=" + dir.path().string(),
         "the Wayland display wayland-9 does not answer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        EXPECT_EQ(RunProgram(GetParam().exe, dir, "", 5, c.environment), 2);
        const std::string error = ReadAll(dir.file("stderr.txt"));
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 1) << error;
        EXPECT_EQ(error.rfind(command + ": no display to open a window on (" + c.problem + ")", 0), 0u) << error;
        EXPECT_EQ(error.find(command + " /RUN=Y") != std::string::npos, name != "Plurimod") << error;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, AllPrograms, ::testing::ValuesIn(kPrograms), AnyProgramName);

// The README says which switches "--help" lists: the batch run's, and
// Monovara's delay. Each program's usage lists exactly those, and names the
// help topic with the table of every key.
TEST(ReadmeUsage, TheSwitchesTheReadmeNamesAreTheOnesHelpLists)
{
    std::string readme = ReadAll(std::string(PV_EXAMPLES) + "/../README.md");
    std::replace(readme.begin(), readme.end(), '\n', ' ');
    std::smatch said;
    ASSERT_TRUE(std::regex_search(readme, said, std::regex(R"(list the switches of a batch run \(([^)]*)\) and the exit statuses)")))
        << "the README no longer says what --help lists";
    const std::string list = said[1].str();
    const std::size_t also = list.find("Monovara also");
    ASSERT_NE(also, std::string::npos) << list;
    const auto switches = [](const std::string& text) {
        std::set<std::string> found;
        const std::regex key(R"(/[A-Z]{3}=)");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), key); it != std::sregex_iterator(); ++it)
            found.insert(it->str());
        return found;
    };
    for (const AnyProgram& program : kPrograms) {
        const std::string name = program.name;
        if (name == "Plurimod")
            continue;
        SCOPED_TRACE(name);
        TempDir dir;
        ASSERT_EQ(RunProgram(program.exe, dir, "--help"), 0);
        const std::string usage = ReadAll(dir.file("stdout.txt"));
        std::set<std::string> listed;
        const std::regex line(R"(\n  (/[A-Z]{3}=))");
        for (auto it = std::sregex_iterator(usage.begin(), usage.end(), line); it != std::sregex_iterator(); ++it)
            listed.insert((*it)[1].str());
        EXPECT_EQ(listed, switches(name == "Monovara" ? list : list.substr(0, also))) << usage;
        EXPECT_NE(usage.find("help topic \"Batch runs\" has a table of every key"), std::string::npos) << usage;
    }
}
