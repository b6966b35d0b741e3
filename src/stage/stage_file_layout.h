#pragma once
// What the reader (stage/stage_file_read.cpp) and the writer
// (stage/stage_file_write.cpp) of the age/stage model file both know of its
// layout beyond the store's own field lengths.

#include <cstddef>

// Stage-matrix and standard-deviation-matrix names as the file carries them.
inline constexpr std::size_t kFileMatrixNameLength = 10;
