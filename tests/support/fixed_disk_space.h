#pragma once
// Saves that see a file system of a given free space and size, for tests of
// whether a results section is written (link the tests with pv_sim).

#include "sim/results_section.h"

// Every folder reports `freeBytes` free of `totalBytes`; SetDiskSpaceProvider({})
// goes back to the real file system.
inline void FixDiskSpace(long long freeBytes, long long totalBytes)
{
    SetDiskSpaceProvider([freeBytes, totalBytes](const std::string&, TDiskSpace& space) {
        space = {freeBytes, totalBytes};
        return true;
    });
}
