#pragma once
// The chart-settings side file of a model (extension "SCL"): INI text with a
// "Header" section and one section per result kind, numbered from 0.
//
// Entries are matched by key name, not by section number. A model's side
// file belongs to the program whose model it was written for: another
// program's model of the same name neither reads nor rewrites it (a file is
// recognised as another program's when its sections are exactly that
// program's table of kinds).
// Numbers are written in the shortest form that reads back to the same
// value, always with "."; the reader also takes the display forms older
// files hold (for example "2.50" or "1.5E+0006", or "," as decimal point).

#include "chart/scale_info.h"

#include <string>
#include <vector>

// The side file of the model file `modelFileName`: the model's name with its
// last extension (from the last "." of its last path component) replaced by
// "SCL", so that models named alike up to a later dot ("f_R1.1.sp",
// "f_R1.5.sp") each keep a side file of their own. A name without "." gets
// ".SCL"; a name whose only "." is its first character becomes "SCL".
// Folders in the path are left alone.
std::string ScaleFileName(const std::string& modelFileName);

// Loads a side file into rows (resized to the table when shorter). The file
// is found by its exact name first, then ignoring case. Returns false when
// no file could be read; a file without a usable header changes nothing.
bool ReadScaleFile(const std::string& fileName, TKindTable table, std::vector<TScaleInfo>& rows);

// Writes every kind of the table (rows missing from the vector take the
// built-in defaults). The old file is replaced safely: on failure it stays
// as it was and false is returned.
bool WriteScaleFile(const std::string& fileName, TKindTable table,
                    const std::vector<TScaleInfo>& rows);

// The same on the running program's table, DefaultScaleInfo.
bool ReadScaleFile(const std::string& fileName);
bool WriteScaleFile(const std::string& fileName);

// Whether the side file `fileName` was written for a model of another
// program of the suite (its sections are that program's table of kinds, not
// the running program's).
bool IsOtherProgramsScaleFile(const std::string& fileName);

// Reads the chart settings of the model file `modelName` from its side file
// into DefaultScaleInfo. A side file that is no regular file is refused with
// a warning; another program's is left unread, and the user is told that
// this model's chart settings cannot be kept (a batch run is told by its
// save instead). A missing file changes nothing.
void LoadModelScaleFile(const std::string& modelName);

// Whether the side file of `modelName` is another program's and must be kept
// as it is; the user is told, unless the load of this model or an earlier
// save already told them about this file.
bool KeepOtherProgramsScaleFile(const std::string& modelName);

// The number format of side files, and its reader.
std::string FormatScaleNumber(double value);
bool ParseScaleNumber(const std::string& text, double& value);
