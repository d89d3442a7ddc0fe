#pragma once
// The search behind extended find and extended find and replace, apart from their windows: which
// files of a folder are searched, where a text occurs in them, and replacing every occurrence in
// the files of a folder.
//
// A file is searched as it is on disk, in memory: its bytes are read in the page's own charset
// (the one it declares, else the one the code view would open it with), every byte kept. Positions handed out are 1-based
// character positions in the text with every line break counted as the two characters CR LF (what
// following a hit in the code editor expects). A line break in the search text matches any line
// break of the file (CR LF, LF or CR). Matching without case folds one character at a time, so a
// position found ignoring case is exactly where the occurrence begins. Occurrences never overlap.
//
// Replacing changes nothing but the occurrences: the other bytes, line ends included, stay as they
// were, and the replacement is written in the file's charset; a file whose charset cannot hold it,
// or cannot be written back exactly, is left alone and named among the failures. A file is
// written only when it changed, atomically and keeping its identity. Files holding a
// NUL byte are taken as binary and left alone.
#include "common/PageCharset.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace ExtendedSearch {

// The search text and how it is compared.
struct Pattern {
    QString text;
    bool matchCase = false;
};

// The files of a folder run.
struct FolderScope {
    QString folder;
    bool subfolders = false;
    QString fileTypes = QStringLiteral("*.htm;*.html"); // as typed: patterns split at ";"
};

// Called before each file of a folder run with the file, how many files came before it and how many
// the run goes through in all; returning false stops the run (the results so far stand).
using FileStep = std::function<bool(const QString &path, int filesDone, int filesTotal)>;

// One occurrence in a text: where it begins and how many characters it covers, in the text's own
// characters (0-based), and its position as handed out (1-based, line breaks counted as CR LF).
struct Occurrence {
    qsizetype start = 0;
    qsizetype length = 0;
    qsizetype position = 0;
};

// The occurrences that begin at the character index From or later.
QList<Occurrence> FindOccurrences(const QString &text, const Pattern &pattern, qsizetype from = 0);
// The length of an occurrence that begins exactly at the index, or -1.
qsizetype OccurrenceLengthAt(const QString &text, qsizetype index, const Pattern &pattern);
// The character index of a handed-out position; -1 when the text is shorter.
qsizetype IndexOfPosition(const QString &text, qsizetype position);

// The text with every occurrence replaced; line breaks in the replacement take the file's own
// line-break form (that of its first line break, CR LF when it has none).
QString ReplaceOccurrences(const QString &text, const Pattern &pattern, const QString &replacement,
                           int *count = nullptr);

// The extension patterns: the text lower-cased and split at every ";" (pieces are not trimmed).
QStringList FileTypePatterns(const QString &fileTypes);
// Whether a file of the folder is searched: its "*.ext" key is one of the patterns, or the text
// names "*.*" anywhere.
bool IsSearchedFileType(const QString &path, const QString &fileTypes);

// The files a folder run goes through, sorted, folders entered at most once (links that lead back
// into a folder already seen are not followed).
QStringList ListFiles(const FolderScope &scope);

// A hit as the results list shows it: label "?" position; split at the last "?" (a label may hold
// a "?" itself).
QString HitString(const QString &label, qsizetype position);
bool SplitHitString(const QString &hit, QString *label, qsizetype *position);

// A file's or a document's bytes read as text, the way the code view reads a page: in the charset
// the page declares, else the one its bytes give (PageCharset::ForPage), keeping every byte.
struct FileText {
    QString text;
    PageCharset charset; // the charset the text was read in
    // How many bytes each character of the text takes, for a charset in which that varies and
    // which is not UTF-8 (Shift_JIS, GB18030, ...): the first half of a surrogate pair has the
    // pair's count, the second 0. Empty for the others, whose widths follow from the charset.
    QList<quint8> widths;
    // False when the text is a stand-in: the page names a charset this system does not know (its
    // bytes are then read as UTF-8 when valid, else as windows-1252), or one whose characters do
    // not map one by one onto its bytes (read as windows-1252). A stand-in serves for finding;
    // no text is ever written back into such a page.
    bool ownCharset = true;
};
// A file holding a NUL byte is binary and gives no text.
enum class ReadStatus { Read, Unreadable, Binary };
ReadStatus ReadFileText(const QString &path, FileText *file);
// A file's bytes, which declare their own charset.
FileText DecodeFileText(const QByteArray &bytes);
// An open document's bytes in the charset it was opened with.
FileText DecodeDocumentText(const QByteArray &bytes, const PageCharset &charset);

// Where the characters of a decoded text lie in its bytes, walked forward: the byte offset of a
// character index, and the index of the character at (or first after) a byte offset. Calls go in
// ascending order.
class ByteOffsets
{
public:
    explicit ByteOffsets(const FileText &file) : m_file(file) {}
    qsizetype offsetOf(qsizetype index);
    qsizetype indexAt(qsizetype offset);

private:
    qsizetype width(qsizetype index) const;

    const FileText &m_file;
    qsizetype m_index = 0;
    qsizetype m_offset = 0;
};

// The occurrences in bytes as byte ranges, for changing a text where it lies (an editor's store,
// a file) without touching anything else.
struct ByteRange {
    qsizetype start = 0;
    qsizetype end = 0;
};
// The occurrences that begin at the byte offset From or later.
QList<ByteRange> FindByteRanges(const FileText &file, const Pattern &pattern, qsizetype from = 0);

// Replacing every occurrence in bytes: the ranges and the bytes that go in their place (the
// replacement in the bytes' encoding, its line breaks in the form of the text's first break).
struct ByteEdit {
    QList<ByteRange> ranges;
    QByteArray replacement;
};
// CannotEncode: the replacement has a character the charset cannot hold; ForeignCharset: the text
// was read in a stand-in (FileText::ownCharset), so nothing can be written back exactly.
enum class EditStatus { NoOccurrence, Ready, CannotEncode, ForeignCharset };
EditStatus PlanReplacement(const FileText &file, const Pattern &pattern, const QString &replacement, ByteEdit *edit,
                           qsizetype from = 0);
QByteArray ApplyEdit(const QByteArray &bytes, const ByteEdit &edit);

struct FindResult {
    QStringList hits;
    bool missingFolder = false;
    bool stopped = false;
};
// The hits of one text (a document scope) under its label.
QStringList FindInText(const QString &label, const QString &text, const Pattern &pattern);
FindResult FindInFolder(const FolderScope &scope, const Pattern &pattern, const FileStep &step = {});

struct ReplaceResult {
    int changedFiles = 0; // files written with at least one occurrence replaced
    int replacements = 0;
    QStringList failures;      // a readable message per file that could not be saved
    QStringList skippedBinary; // files holding a NUL byte
    bool missingFolder = false;
    bool stopped = false;
};
ReplaceResult ReplaceInFolder(const FolderScope &scope, const Pattern &pattern, const QString &replacement,
                              const QString &backupFolder, const FileStep &step = {});

} // namespace ExtendedSearch
