#pragma once
// The editor's file, folder and file-name routines. Paths use "/" and folders end with "/".
// File contents are bytes, read and written without conversion.
#include <QByteArray>
#include <QString>

#include <optional>

namespace GeneralUtils {

// Folder of the running program's module, with a trailing "/"; empty when it cannot be found.
QString GetModuleFolder();
// Folder of the running program with a trailing "/".
QString GetProgramFolder();
// Path with "/" appended when it is not empty and does not end with one.
QString AddTrailingBackslash(const QString &path);

// Names (without folder) of the entries of Folder that are not folders, hidden ones included,
// sorted by name without regard to case, joined with CR LF; empty when there are none.
QString ListFiles(const QString &folder);
// Names of the subfolders of Folder (without "." and ".."), in the same order, joined with CR LF.
QString ListSubfolders(const QString &folder);
// FileName when it names an existing file or folder, else empty. Linux keeps one spelling of a name,
// so there is no longer form to look up.
QString GetLongFileName(const QString &fileName);
// The extension of the last component with its dot ("b.tar.gz" gives ".gz"); empty when it has none.
QString ExtractFileExt(const QString &fileName);
// Text after the first "(" (the whole caption when there is none), one trailing ")" removed:
// "HTML Files (*.htm;*.html)" gives "*.htm;*.html".
QString ExtractParenthesized(const QString &caption);
// False for an empty name and for one whose lower-case form starts with "untitled".
bool IsNamedFile(const QString &fileName);
// True when Name holds any of \ / : * ? " < > |
bool HasInvalidFileNameChars(const QString &name);
// Deletes every \ / : * ? " < > | from Name.
void RemoveInvalidFileNameChars(QString &name);
// Replaces every \ / : * ? " < > | in Name by Replacement.
void ReplaceInvalidFileNameChars(QString &name, const QString &replacement);
// True when the lower-case extension of FileName, with its dot, occurs anywhere in the lower-case
// list as plain text (".htm" also matches a list holding ".html"); false without an extension.
bool ExtensionInList(const QString &fileName, const QString &extensionList);
// FileName relative to the folder of BaseFileName ("pic.gif", "images/pic.gif", "../pic.gif").
// Without a base (an untitled document) or with a relative name, FileName is kept, and an absolute
// path kept this way becomes a file URL ("file:///art/pic.gif"). Backslashes become "/".
QString MakeRelativeURL(const QString &fileName, const QString &baseFileName);
// URL without its first seven characters (taken to be "file://"), made relative to BaseFileName.
QString FileURLToRelative(const QString &url, const QString &baseFileName);
// Text as a menu, a tip or a message shows it: a long one (a file name of megabytes, from a crafted
// settings file or handed over by another start) keeps its start and its end with an ellipsis
// between, so that what shows it can measure and lay it out at once.
QString ShownText(const QString &text);
// 1 for true, 0 for false.
int BoolToInt(bool value);

// The text of a resource (":/...") read as UTF-8; empty when there is none.
QString ReadResourceText(const QString &resourceName);
// Why a file could not be read: the step that failed ("Cannot open file", "Cannot read file") and
// the reason ("No such file or directory", or that it is no regular file).
struct FileReadFailure {
    QString step;
    QString reason;
};
// The whole of a regular file, read without waiting: a pipe, a device or a socket in its place is
// refused before anything is read from it, as it may never end or never give a byte; so is a file
// bigger than LargestReadableFile. Nothing on failure, with Failure (when given) saying why.
std::optional<QByteArray> ReadRegularFile(const QString &fileName, FileReadFailure *failure = nullptr);
// The size of the biggest file the program reads whole; ReadRegularFile refuses a bigger one.
qint64 LargestReadableFile();
// Why a file of this size is not read.
QString TooBigToReadText(qint64 size);
// Asks that the memory of a big buffer not yet written be given in large pages where the system
// gives them on request: one fault for each 2 MB rather than each 4 KB, which on a virtual machine
// costs more than filling the buffer, and fewer misses of the address cache each time the buffer
// is read through. A small buffer, or a system without them, is left as it is.
void AdviseLargePages(void *data, qsizetype size);
// Reads the whole file into Text (as ReadRegularFile). On failure Text is empty, Error (when given)
// gets a readable message and the result is false.
bool ReadFileText(const QString &fileName, QByteArray &text, QString *error = nullptr);
// Creates or replaces the file with exactly Text, keeping what the file is (see FileSaving: links,
// owner, group and mode stay; a failed write leaves the old file as it was). On failure Error (when
// given) gets a readable message with the file's name and the system's reason.
bool WriteFileText(const QByteArray &text, const QString &fileName, QString *error = nullptr);
// True when the name (in its own bytes) names an existing file or folder.
bool FileExists(const QString &fileName);
// Renames the file beside itself, its name followed by Suffix (and " 2", " 3", ... when that is
// taken), never over another file. The new name; empty when the rename failed.
QString SetFileAside(const QString &fileName, const QString &suffix);
// A private folder of this process for its temporary files (made on first use, mode 0700, removed
// when the program ends), with a trailing "/"; empty when it cannot be made.
QString PrivateTempFolder();
// Where a save keeps the old bytes of a file it writes in place until the new ones are whole (see
// FileSaving): the folder set at start, which outlives the run so that the next start can mend a
// save a killed run left unfinished; the private temporary folder until one is set.
QString KeptCopiesFolder();
// Sets that folder (made on first use, inside its existing parent); an empty name goes back to the
// private temporary folder.
void SetKeptCopiesFolder(const QString &folder);
// True when the bytes look like a binary file rather than text: a NUL byte in the first 8 KiB.
bool LooksBinary(QByteArrayView bytes);
// Deletes the file, ignoring every error.
void DeleteFileQuietly(const QString &fileName);
// Linux has no hidden attribute, and hiding by a leading "." would rename a file that callers still
// use by name, so the file stays as it is. Returns true.
bool SetHiddenAttribute(const QString &fileName);

} // namespace GeneralUtils
