#pragma once
// The upload through a server-folder entry of the file-browser popup.
class CommandRegistry;
struct CommandServices;
class QString;

void RegisterFileBrowserCommands(CommandRegistry &registry, const CommandServices &);

// Uploads to the profile and folder of a server-folder entry ("profile|folder") the selected files
// of the side panel's focused file list, or else the active document, telling the user when there
// is no document or it has no name yet.
void UploadDocument(const QString &profileAndFolder);
