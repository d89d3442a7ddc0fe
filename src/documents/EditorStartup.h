#pragma once
// Start-up and shutdown of the editor's program-wide state: the settings object, the dialog
// button captions, the recent files, the folders and document preferences, the file-type lists.
#include <QString>

// Fills the start-up globals: help path, INI path (UserFolder + "brisk.ini"), the one settings
// object, the button captions, the recent files and the start-up preferences, then removes what
// ended runs left behind (RemoveLeftoversOfEndedRuns). Call after InitAppPaths().
void RunEditorStartup();

// Removes the temporaries of runs that ended without removing them (killed while writing a
// settings file, or with an untitled page's preview copy made): every one of the program's
// temporaries in the user folder, and the preview copies in the working folder. Those of a
// program still running stay.
void RemoveLeftoversOfEndedRuns();

// The working, picture, background and sound folders, the document preferences, the file-type
// lists and the source editor's extension lists, from brisk.ini.
void LoadStartupPreferences();
// A folder of the user's own below the user folder, made when missing (the user folder itself when
// it cannot be made), with a trailing "/".
QString DefaultUserFolder(const QString &subfolder);
// The parser folder: the user's own copy of the shipped parser files below the user folder.
QString UserParserFolder();
// Writes them back; any failure is swallowed (the other files are still written).
void SaveStartupPreferences();
// The built-in extension list of a file kind of [FileExt]: "HTML", "Server", "Text", "Image", "Sound".
QString DefaultFileExts(const QString &kind);
// The five extension lists and the open dialog's filter captions made from them.
void LoadFileTypeFilters();

// A configured folder as the program uses it: absolute, clean, ending with "/", and the program
// folder when it does not exist.
QString ResolvePreferenceFolder(const QString &configured, const QString &programFolder);

// The last saves of the program, when the main window is destroyed (the start-up preferences
// were saved when it closed): the recent files, then the settings object is destroyed, which
// writes brisk.ini and links.ini. Each part runs on its own, so one failure does not keep the
// others from being written.
// Then the settings files that could not be written are reported in one message, each with its
// reason.
void FinishEditor();
// The one message about settings files that could not be written (nothing when all were).
void ReportLostSettings();
