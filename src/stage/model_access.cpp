/*
 * Stops the program on an unknown memory kind. It also starts a new model: cleared, then given the
 * forced settings, with the map name emptied.
 */
#include "stage/model_access.h"

#include "core/config.h"
#include "stage/forced_settings.h"

#include <string>

void UnknownMemoryKind(const char* accessor)
{
    StopProgram(std::string(accessor) + " failed, unknown MemType");
}

void NewModel()
{
    InputsChanged = false;
    Info.state = kStateEmpty;
    Info.Clear();
    RestrictModel(Info);
    Config.MapName.clear();
}
