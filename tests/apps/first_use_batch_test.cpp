// The programs as a new user meets them, run for real in temporary folders
// without a display: a model file with several hard links, a model of the
// working folder while a data folder is set, and "--help" and "--version".

#include "batch_program.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct BatchProgram {
    const char* name;
    const char* exe;
    const char* example;    // a sample model that runs
    const char* extension;  // the model extension, with its dot
    const char* log;        // the batch log's name
};

const BatchProgram kBatchPrograms[] = {
    {"Strativa", STRATIVA_EXE, "meadow_herb.st", ".st", "VEREDUZ.REC"},
    {"Monovara", MONOVARA_EXE, "marsh_frogs.sp", ".sp", "vereDUZ.REC"},
};

class BatchPrograms : public ::testing::TestWithParam<BatchProgram> {
protected:
    const BatchProgram& program() const { return GetParam(); }
    std::string Model(const std::string& stem) const { return stem + program().extension; }
    // The sample model under another name in the folder.
    void CopySample(const TempDir& dir, const std::string& name) const
    {
        fs::copy_file(std::string(PV_EXAMPLES) + "/" + program().example, dir.file(name));
    }
    int Run(const TempDir& dir, const std::string& arguments) const
    {
        return RunProgram(program().exe, dir, arguments);
    }
};

std::string ProgramName(const ::testing::TestParamInfo<BatchProgram>& info) { return info.param.name; }
void PrintTo(const BatchProgram& program, std::ostream* out) { *out << program.name; }

ino_t Inode(const std::string& path)
{
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// The names in a folder, hidden ones too.
std::set<std::string> Names(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Sets a variable for the programs a test runs, and takes it away again.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name_(name) { ::setenv(name, value, 1); }
    ~ScopedVariable() { ::unsetenv(name_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
};

constexpr const char* kSaveFault = "PV_TEST_SAVE_FAULT";

}  // namespace

// A model the user made one file under two names stays one file: both names
// have the results, and so does the chart-settings file's second name.
TEST_P(BatchPrograms, AHardLinkedModelKeepsOneFileUnderBothNames)
{
    TempDir dir;
    const std::string a = dir.file(Model("a")), b = dir.file(Model("b"));
    CopySample(dir, Model("a"));
    fs::create_hard_link(a, b);
    const ino_t inode = Inode(a);
    ASSERT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 0) << ReadAll(dir.file(program().log));
    EXPECT_EQ(Inode(a), inode);
    EXPECT_EQ(Inode(b), inode);
    EXPECT_EQ(fs::hard_link_count(a), 2u);
    EXPECT_NE(ResultsSection(ReadAll(b)), "");

    // The chart settings, linked too, keep their link through the next run.
    ASSERT_TRUE(fs::exists(dir.file("a.SCL")));
    fs::create_hard_link(dir.file("a.SCL"), dir.file("settings.SCL"));
    ASSERT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 0) << ReadAll(dir.file(program().log));
    EXPECT_EQ(Inode(b), inode);
    EXPECT_EQ(Inode(dir.file("settings.SCL")), Inode(dir.file("a.SCL")));
    // Nothing was left beside them.
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{Model("a"), Model("b"), "a.SCL", "settings.SCL",
                                                         program().log, "stdout.txt", "stderr.txt"}));
}

// A failure before the file itself is written leaves it as it was under both
// names; a failure while it is written leaves the complete new content
// beside it, and the log names that file.
TEST_P(BatchPrograms, AFailedSaveOfAHardLinkedModelKeepsTheFileOrNamesTheNewContent)
{
    TempDir dir;
    const std::string a = dir.file(Model("a")), b = dir.file(Model("b"));
    CopySample(dir, Model("a"));
    fs::create_hard_link(a, b);
    const ino_t inode = Inode(a);
    const std::string before = ReadAll(a);
    {
        ScopedVariable fault(kSaveFault, "before");
        EXPECT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 1);
    }
    EXPECT_EQ(Inode(a), inode);
    EXPECT_EQ(Inode(b), inode);
    EXPECT_EQ(ReadAll(b), before);
    const std::string log = ReadAll(dir.file(program().log));
    EXPECT_NE(log.find("      Error in saving to file: " + a + "\r\n"), std::string::npos) << log;
    EXPECT_EQ(Names(dir.path()),
              (std::set<std::string>{Model("a"), Model("b"), program().log, "stdout.txt", "stderr.txt"}));

    {
        ScopedVariable fault(kSaveFault, "in-place");
        EXPECT_EQ(Run(dir, "/RUN=Y /RAN=12345 " + Model("a")), 1);
    }
    EXPECT_EQ(Inode(a), inode);
    EXPECT_EQ(Inode(b), inode);
    const std::string second = ReadAll(dir.file(program().log)).substr(log.size());
    std::smatch found;
    const std::regex message("      Error in saving to file: " + std::regex_replace(a, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                             R"(\. The file may be incomplete; its complete new content is kept in (\S+)\.\r\n)");
    ASSERT_TRUE(std::regex_search(second, found, message)) << second;
    const std::string kept = found[1];
    EXPECT_EQ(fs::path(kept).parent_path(), dir.path());
    EXPECT_EQ(fs::path(kept).filename().string().rfind("." + Model("a") + ".", 0), 0u) << kept;
    // The kept file holds the whole saved model: the inputs, then results.
    const std::string saved = ReadAll(kept);
    EXPECT_NE(ResultsSection(saved), "");
    EXPECT_EQ(saved.substr(0, 200), before.substr(0, 200));
    // The file itself was broken off half way: the user needs the kept file.
    EXPECT_NE(ReadAll(b), saved);
}

// A model named on the command line that is in the working folder is run
// and saved there, whichever way the data folder is set; a name found only
// in the data folder is still found there.
TEST_P(BatchPrograms, AModelOfTheWorkingFolderIsRunWhateverTheDataFolder)
{
    struct Case {
        const char* configFile;  // in the working folder; null for none
        std::string arguments;
        const char* model;  // the file run: "m" in the working folder, "sub/n" in the data folder
    } cases[] = {
        {"DAT=sub\r\n", "/RUN=Y /RAN=7 " + Model("m"), "m"},
        {nullptr, "/DAT=sub /RUN=Y /RAN=7 " + Model("m"), "m"},
        {nullptr, "/RUN=Y /RAN=7 " + Model("m") + " /DAT=sub", "m"},
        {"DAT=sub\r\n", "/RUN=Y /RAN=7 " + Model("n"), "sub/n"},
        {nullptr, "/RUN=Y /RAN=7 /DAT=sub " + Model("n"), "sub/n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        TempDir dir;
        fs::create_directory(dir.file("sub"));
        CopySample(dir, Model("m"));
        CopySample(dir, Model("sub/n"));
        if (c.configFile)
            WriteAll(dir.file("ZERKANOL.CFG"), c.configFile);
        const std::string run = dir.file(Model(c.model));
        EXPECT_EQ(Run(dir, c.arguments), 0) << ReadAll(dir.file("stderr.txt"));
        // The log goes to the data folder.
        const std::string log = ReadAll(dir.file(std::string("sub/") + program().log));
        EXPECT_NE(log.find("      Running " + run + "\r\n"), std::string::npos) << log;
        EXPECT_NE(ResultsSection(ReadAll(run)), "");
        EXPECT_FALSE(fs::exists(dir.file(Model("sub/m"))));
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, BatchPrograms, ::testing::ValuesIn(kBatchPrograms), ProgramName);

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
    // Runs the program in `dir` with no display of any kind; returns its
    // status.
    int Run(const TempDir& dir, const std::string& arguments) const
    {
        const std::string command = "cd '" + dir.path().string() +
                                    "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + GetParam().exe +
                                    "' " + arguments + " >stdout.txt 2>stderr.txt";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

}  // namespace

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
    } else {
        EXPECT_NE(usage.find("model file"), std::string::npos) << usage;
        EXPECT_NE(usage.find("passed over"), std::string::npos) << usage;
    }
    // The answer left nothing behind (no log, no settings).
    EXPECT_EQ(Names(dir.path()), (std::set<std::string>{"stdout.txt", "stderr.txt"}));
}

// With anything else, "--help" keeps the rule of a file name.
TEST(BatchCommandLine, HelpWithOtherArgumentsNamesAModel)
{
    TempDir dir;
    EXPECT_EQ(RunProgram(MONOVARA_EXE, dir, "/RUN=Y --help"), 1);
    EXPECT_NE(ReadAll(dir.file("vereDUZ.REC")).find("Cannot open " + dir.file("--help.sp")), std::string::npos)
        << ReadAll(dir.file("vereDUZ.REC"));
}

INSTANTIATE_TEST_SUITE_P(Programs, AllPrograms, ::testing::ValuesIn(kPrograms), AnyProgramName);
