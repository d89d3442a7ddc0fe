#pragma once
// The start-up preferences in brisk.ini: the four folders, what a start opens, live spelling, word
// wrap, the LF line-end extensions and the file-type extension lists with their filter captions.
// They fill the globals of StartupGlobals.h.

// Reads the preferences into the globals. A folder that does not exist becomes ProgramFolder.
void LoadStartupPreferences();
// Writes them back (the main window calls it when it closes); every error is swallowed.
void SaveStartupPreferences();
// Reads the five [FileExt] extension lists and builds their filter captions.
void LoadFileTypeFilters();
