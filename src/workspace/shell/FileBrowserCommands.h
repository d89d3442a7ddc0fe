#pragma once
// The commands of the file-browser popup: for now the upload of the active document through a
// server-folder entry.
class CommandRegistry;
class QString;

void RegisterFileBrowserCommands(CommandRegistry &registry);

// Uploads the active document to the profile and folder of a server-folder entry
// ("profile|folder"), telling the user when there is no document or it has no name yet.
void UploadDocument(const QString &profileAndFolder);
