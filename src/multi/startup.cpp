/*
 * Starts the multi-population program: the startup folder becomes the data folder, a model file
 * named on the command line replaces the untitled default, and the engine starts with a new model.
 */
#include "multi/startup.h"

#include "chart/scale_info.h"
#include "core/file_names.h"
#include "multi/model_data.h"

namespace multi {

void ParseCommandLine(const std::vector<std::string>& arguments, const std::string& dataFolder,
                      const std::string& extension)
{
    for (const std::string& argument : arguments) {
        if (argument.empty() || IsDirectiveArgument(argument))
            continue;
        // Every argument that is not a directive names the model file, so the last one wins.
        ModelFileName = ModelFileArgument(argument, extension, std::string(), dataFolder);
        ModelFileNamed = true;
    }
}

void StartMultiProgram(const std::vector<std::string>& arguments, const std::string& startupDir)
{
    StartupDir = startupDir;
    Config.DataPath = startupDir.empty() ? std::string() : WithTrailingSeparator(startupDir);
    ModelFileName = kUntitledModel;
    ModelFileNamed = false;
    ParseCommandLine(arguments, Config.DataPath);
    StartMultiEngine(TMultiLimits{});
    SelectKindTable(TKindTable::Plurimod);
    NewModel(Model);
}

}  // namespace multi
