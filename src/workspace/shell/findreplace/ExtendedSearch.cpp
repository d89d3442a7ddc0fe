/*
 * Finds and replaces plain text in strings, files and folder trees. The search text is split into
 * tokens in which a line break matches CR, LF or CRLF. FindOccurrences records non-overlapping
 * matches with their index, their length and a one-based position that counts every line break as
 * two characters. Folder runs list files recursively in name order, filter them by extension and
 * read each one as UTF-8, or as Latin-1 when it is not valid UTF-8. Hits are reported as
 * "label?position" strings, and changed files are written back in the encoding they were read
 * with. A step callback can stop a run before any file.
 */
#include "ExtendedSearch.h"

#include "common/FileSaving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

namespace ExtendedSearch {

namespace {

// The search text as a list of characters, with a line break (of any form) as one null entry.
QList<QChar> PatternTokens(const QString &text)
{
    // For example, "a\r\nb" gives the tokens 'a', null, 'b'. An empty search text gives no tokens,
    // so nothing is found.
    QList<QChar> tokens;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            tokens.append(QChar());
        } else {
            tokens.append(c);
        }
    }
    return tokens;
}

bool SameCharacter(QChar a, QChar b, bool matchCase)
{
    // Without matchCase each character is case-folded on its own, so 'A' matches 'a'.
    return a == b || (!matchCase && a.toCaseFolded() == b.toCaseFolded());
}

// The length of the occurrence at from, or -1.
qsizetype MatchAt(const QString &text, qsizetype from, const QList<QChar> &tokens, bool matchCase)
{
    // For example, the tokens 'a', null, 'b' tried against "a\r\nb" from 0: 'a' is taken at 0, the
    // null token consumes both \r and \n, and 'b' is taken at 3. The result is length 4.
    qsizetype at = from;
    for (const QChar token : tokens) {
        // If the text ends before the pattern does, there is no match.
        if (at >= text.size())
            return -1;
        const QChar c = text.at(at);
        if (token.isNull()) {
            if (c == u'\r') {
                ++at;
                if (at < text.size() && text.at(at) == u'\n')
                    ++at;
            } else if (c == u'\n') {
                ++at;
            } else {
                return -1;
            }
        } else if (SameCharacter(token, c, matchCase)) {
            ++at;
        } else {
            return -1;
        }
    }
    return at - from;
}

bool InsideCrLf(const QString &text, qsizetype at)
{
    // This is true on the LF of a CRLF. FindOccurrences never starts a match there, so a pattern
    // that begins with a break cannot match only the second half of a CRLF.
    return at > 0 && text.at(at) == u'\n' && text.at(at - 1) == u'\r';
}

// Line breaks that are one character in the text but count as two in the handed-out positions.
qsizetype LoneBreaks(const QString &text, qsizetype from, qsizetype to)
{
    // For example, "a\nb" over [0,3) counts 1 and "a\r\nb" counts 0. Neighbours outside the range
    // are checked, so a CRLF cut by a range edge is still not counted.
    qsizetype count = 0;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = text.at(i);
        if ((c == u'\n' && !(i > 0 && text.at(i - 1) == u'\r'))
            || (c == u'\r' && !(i + 1 < text.size() && text.at(i + 1) == u'\n')))
            ++count;
    }
    return count;
}

QString FirstLineBreak(const QString &text)
{
    // The first break in the text sets the style for inserted replacements. A text with no breaks
    // gets CRLF.
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'\n')
            return QStringLiteral("\n");
        if (text.at(i) == u'\r')
            return i + 1 < text.size() && text.at(i + 1) == u'\n' ? QStringLiteral("\r\n") : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

QString WithLineBreaks(const QString &text, const QString &lineBreak)
{
    // For example, "x\ny" with "\r\n" gives "x\r\ny", and a CRLF in the input stays one break.
    QString result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            result += lineBreak;
        } else {
            result += c;
        }
    }
    return result;
}

void CollectFiles(const QString &folder, bool subfolders, QSet<QString> &seenFolders, QStringList &files)
{
    // Comparing canonical paths stops loops through linked folders. A path that does not exist has
    // an empty canonical path and is skipped.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || seenFolders.contains(canonical))
        return;
    seenFolders.insert(canonical);
    const QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir()) {
            if (subfolders)
                CollectFiles(entry.filePath(), subfolders, seenFolders, files);
        } else if (entry.isFile()) {
            files.append(entry.filePath());
        }
    }
}

bool FolderExists(const FolderScope &scope)
{
    // An empty folder string is rejected before it reaches QFileInfo.
    return !scope.folder.isEmpty() && QFileInfo(scope.folder).isDir();
}

bool LatinOneHolds(const QString &text)
{
    // True when every character is at most 0xFF, so toLatin1 keeps all of them.
    for (const QChar c : text)
        if (c.unicode() > 0xFF)
            return false;
    return true;
}

} // namespace

QList<Occurrence> FindOccurrences(const QString &text, const Pattern &pattern)
{
    QList<Occurrence> found;
    const QList<QChar> tokens = PatternTokens(pattern.text);
    if (tokens.isEmpty())
        return found;
    // counted marks how far the lone breaks have been counted, so each stretch of text is counted
    // only once and extra builds up across matches.
    qsizetype counted = 0;
    qsizetype extra = 0;
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype length = InsideCrLf(text, at) ? -1 : MatchAt(text, at, tokens, pattern.matchCase);
        if (length < 0) {
            ++at;
            continue;
        }
        extra += LoneBreaks(text, counted, at);
        counted = at;
        // For example, with text "x\ny" and pattern "y": at is 2 and extra is 1, so the position
        // is 2+1+1=4, with the LF counted as two characters.
        found.append({at, length, at + extra + 1});
        // Searching resumes after the match, so matches never overlap. For example, "aaa" with
        // pattern "aa" gives one match, at 0.
        at += length;
    }
    return found;
}

QString ReplaceOccurrences(const QString &text, const Pattern &pattern, const QString &replacement, int *count)
{
    const QList<Occurrence> found = FindOccurrences(text, pattern);
    // The count is written even when it is zero.
    if (count)
        *count = int(found.size());
    if (found.isEmpty())
        return text;
    // The replacement's own line breaks are converted to the text's style before it is inserted.
    const QString inserted = WithLineBreaks(replacement, FirstLineBreak(text));
    QString result;
    qsizetype copied = 0;
    for (const Occurrence &occurrence : found) {
        result += QStringView(text).mid(copied, occurrence.start - copied);
        result += inserted;
        copied = occurrence.start + occurrence.length;
    }
    result += QStringView(text).mid(copied);
    return result;
}

QStringList FileTypePatterns(const QString &fileTypes)
{
    // For example, "*.HTM;*.html" gives "*.htm" and "*.html". Spaces are not trimmed.
    return fileTypes.toLower().split(u';');
}

bool IsSearchedFileType(const QString &path, const QString &fileTypes)
{
    // A "*.*" anywhere in the list accepts every file. Otherwise the key is "*" plus the last
    // extension in lower case: "Index.HTML" gives "*.html", and a name without a dot gives "*".
    if (fileTypes.contains(QStringLiteral("*.*")))
        return true;
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString key = u'*' + (dot < 0 ? QString() : name.mid(dot).toLower());
    return FileTypePatterns(fileTypes).contains(key);
}

QStringList ListFiles(const FolderScope &scope)
{
    QStringList files;
    QSet<QString> seenFolders;
    CollectFiles(scope.folder, scope.subfolders, seenFolders, files);
    return files;
}

QString HitString(const QString &label, qsizetype position)
{
    // SplitHitString looks for the last "?", so a label may itself contain "?".
    return label + u'?' + QString::number(position);
}

bool SplitHitString(const QString &hit, QString *label, qsizetype *position)
{
    const qsizetype mark = hit.lastIndexOf(u'?');
    if (mark < 0)
        return false;
    bool ok = false;
    const qlonglong number = hit.mid(mark + 1).toLongLong(&ok);
    // Text that is not a number, and positions below 1, are rejected, and the outputs are written
    // only on success.
    if (!ok || number < 1)
        return false;
    *label = hit.left(mark);
    *position = qsizetype(number);
    return true;
}

ReadStatus ReadFileText(const QString &path, FileText *file)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return ReadStatus::Unreadable;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return ReadStatus::Unreadable;
    // A single NUL byte anywhere makes the file count as binary.
    if (bytes.contains('\0'))
        return ReadStatus::Binary;
    // A leading UTF-8 byte order mark is dropped. If any byte sequence is invalid, the whole file
    // is read as Latin-1 instead, which maps each byte to one character.
    QStringDecoder utf8(QStringConverter::Utf8,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QString text = utf8.decode(bytes);
    file->utf8 = !utf8.hasError();
    file->text = file->utf8 ? std::move(text) : QString::fromLatin1(bytes);
    return ReadStatus::Read;
}

QByteArray EncodeFileText(const FileText &file)
{
    // Encoding with the same codec used for reading keeps the characters that were not replaced as
    // they were.
    return file.utf8 ? file.text.toUtf8() : file.text.toLatin1();
}

QStringList FindInText(const QString &label, const QString &text, const Pattern &pattern)
{
    QStringList hits;
    for (const Occurrence &occurrence : FindOccurrences(text, pattern))
        hits.append(HitString(label, occurrence.position));
    return hits;
}

// The step gets the path and the number of files already handled, and files of other types are not
// counted. If it returns false the run stops before that file and the result is marked as stopped.
FindResult FindInFolder(const FolderScope &scope, const Pattern &pattern, const FileStep &step)
{
    FindResult result;
    if (!FolderExists(scope)) {
        result.missingFolder = true;
        return result;
    }
    int done = 0;
    for (const QString &path : ListFiles(scope)) {
        if (!IsSearchedFileType(path, scope.fileTypes))
            continue;
        if (step && !step(path, done)) {
            result.stopped = true;
            break;
        }
        ++done;
        FileText file;
        // Unreadable and binary files are passed over without a hit or a note.
        if (ReadFileText(path, &file) == ReadStatus::Read)
            result.hits += FindInText(path, file.text, pattern);
    }
    return result;
}

ReplaceResult ReplaceInFolder(const FolderScope &scope, const Pattern &pattern, const QString &replacement,
                              const QString &backupFolder, const FileStep &step)
{
    ReplaceResult result;
    if (!FolderExists(scope)) {
        result.missingFolder = true;
        return result;
    }
    int done = 0;
    for (const QString &path : ListFiles(scope)) {
        if (!IsSearchedFileType(path, scope.fileTypes))
            continue;
        if (step && !step(path, done)) {
            result.stopped = true;
            break;
        }
        ++done;
        FileText file;
        const ReadStatus read = ReadFileText(path, &file);
        // Binary files are listed as skipped, while unreadable ones are passed over without a
        // record.
        if (read == ReadStatus::Binary)
            result.skippedBinary.append(path);
        if (read != ReadStatus::Read)
            continue;
        int count = 0;
        const QString changed = ReplaceOccurrences(file.text, pattern, replacement, &count);
        // Files without a match are not rewritten.
        if (count == 0)
            continue;
        // A Latin-1 file is left unchanged and reported when the replaced text has a character
        // above 0xFF.
        if (!file.utf8 && !LatinOneHolds(changed)) {
            result.failures.append(QStringLiteral("%1: the replacement has characters this file's encoding cannot hold.")
                                       .arg(path));
            continue;
        }
        file.text = changed;
        // The write goes through FileSaving with the backup folder. Its error text is collected
        // when it fails.
        const FileSaving::Outcome saved = FileSaving::WriteKeepingIdentity(EncodeFileText(file), path, backupFolder);
        if (!saved.ok) {
            result.failures.append(saved.error);
            continue;
        }
        // Only files that were written add to changedFiles and replacements.
        ++result.changedFiles;
        result.replacements += count;
    }
    return result;
}

} // namespace ExtendedSearch
