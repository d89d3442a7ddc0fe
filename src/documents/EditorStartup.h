#pragma once
// Start-up and shutdown of the editor's program-wide state: the settings object, the dialog
// button captions, the recent files, the folders and document preferences, the file-type lists.
#include "common/IniFiles.h"

#include <QString>

// Fills the start-up globals: help path, INI path (UserFolder + "brisk.ini"), the one settings
// object, the button captions, the recent files and the start-up preferences, then removes what
// ended runs left behind (RemoveLeftoversOfEndedRuns). Call after InitAppPaths().
void RunEditorStartup();

// Removes the temporaries of runs that ended without removing them (killed while writing a
// settings file, or with preview copies made): the preview copies their records in the user
// folder list, wherever they are, every one of the program's temporaries in the user folder, and
// the preview copies in the working folder. Those of a program still running stay.
void RemoveLeftoversOfEndedRuns();

// The working, picture, background and sound folders, the document preferences, the file-type
// lists and the source editor's extension lists, from brisk.ini.
void LoadStartupPreferences();
// A folder of the user's own below the user folder, made when missing (the user folder itself when
// it cannot be made), with a trailing "/".
QString DefaultUserFolder(const QString &subfolder);
// The parser folder: the user's own copy of the shipped parser files below the user folder.
QString UserParserFolder();
// Writes them back, with the source editor's extension lists, in one write; any failure is
// swallowed.
void SaveStartupPreferences();
// Sets them in Ini, as SaveStartupPreferences writes them.
void StoreStartupPreferences(IniDocument &ini);
// Every value of brisk.ini the program holds in memory: the settings object's, the start-up
// preferences, the source editor's extension lists, and what More adds (the main window's).
IniFiles::IniStore HeldSettings(const IniFiles::IniStore &more);
// Notes the held values as loaded (RunEditorStartup does, and the main window again with its own
// once it has loaded them): the write at the end writes only what changed since, and what the
// file lacks.
void NoteLoadedSettings(const IniFiles::IniStore &more);
// Writes brisk.ini once at the end: the held values (HeldSettings with More) that changed since
// they were loaded, and those the file lacks; nothing when none differs from the file. A value
// written to the file meanwhile and not changed in memory stays as written.
bool SaveHeldSettings(const IniFiles::IniStore &more);
// The built-in extension list of a file kind of [FileExt]: "HTML", "Server", "Text", "Image", "Sound".
QString DefaultFileExts(const QString &kind);
// The five extension lists and the open dialog's filter captions made from them.
void LoadFileTypeFilters();

// A configured folder as the program uses it: absolute, clean, ending with "/", and the program
// folder when it does not exist.
QString ResolvePreferenceFolder(const QString &configured, const QString &programFolder);

// The last saves of the program, when the main window is destroyed: the recent files, then
// brisk.ini (SaveHeldSettings, which writes nothing when the close wrote it already), then the
// settings object is destroyed, which writes links.ini. Each part runs on its own, so one failure does not
// keep the others from being written.
// Then the settings files that could not be written are reported in one message, each with its
// reason.
void FinishEditor(const IniFiles::IniStore &more = {});
// The one message about settings files that could not be written (nothing when all were).
void ReportLostSettings();
// The one message at start about settings files of the user folder that could not be read (a
// pipe or a device in the place of one, a link that leads nowhere, no rights), with More (the
// main window's own): the program went on without them, and does not write over them at exit.
// Nothing when every one was read.
void ReportUnreadSettings(const QList<IniFiles::FileFailure> &more = {});

// Saves of pages that a killed run left unfinished, mended as the program starts (RunEditorStartup,
// before any file is read): each file found as a write was cut short in has its old text back; one
// changed since is left alone. The one message at start names each, and says where its old text
// is kept when it was not put back. Nothing when every save had ended.
void ReportUnfinishedSaves();
