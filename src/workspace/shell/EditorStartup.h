#pragma once
// The start-up routine between the program paths and the main window.

// With the program paths set (InitAppPaths): the help path, the one settings object loaded from
// brisk.ini, the dialog button captions, the recent files and the start-up preferences.
void RunEditorStartup();
// Frees the settings object, which writes brisk.ini and links.ini.
void FreeEditorSettings();
