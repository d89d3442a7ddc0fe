/*
 * Builds and recognises the names of the program's preview copies and save temporaries, and
 * deletes those whose process is gone. Names are compared as raw bytes: Qt file names pass through
 * ByteKeepingText::EncodeFileName first. processOf then takes the process number from the
 * "<digits>-<unique>" part, and ProcessEnded probes it with kill(pid, 0). removeEndedTemporaries
 * walks a directory and unlinks relative to its descriptor. The two public clean-ups differ only
 * in the folder and filter they hand it.
 */
#include "common/TemporaryFiles.h"

#include "common/ByteKeepingText.h"

#include <QRandomGenerator>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <functional>
#include <memory>
#include <unistd.h>

namespace TemporaryFiles {

namespace {

const QByteArray previewPrefix = QByteArrayLiteral(".~tmp");
const QByteArray previewSuffix = QByteArrayLiteral(".html");
const QByteArray saveSuffix = QByteArrayLiteral(".tmp");
// QTemporaryFile's unique part: six letters or digits.
constexpr int previewUniqueLength = 6;

bool isDigits(QByteArrayView text)
{
    if (text.isEmpty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// LowerOnly is for save names, whose unique part is a base-36 number that QByteArray::number
// writes with lower-case letters.
bool isUniquePart(QByteArrayView text, bool lowerOnly)
{
    if (text.isEmpty())
        return false;
    for (const char c : text) {
        const bool letter = (c >= 'a' && c <= 'z') || (!lowerOnly && c >= 'A' && c <= 'Z');
        if (!letter && (c < '0' || c > '9'))
            return false;
    }
    return true;
}

// "<process>-<unique>": the process number, or 0 when Text is not of that form.
qint64 processOf(QByteArrayView text, bool lowerOnly, int uniqueLength = 0)
{
    const qsizetype dash = text.indexOf('-');
    // The first dash must follow 1 to 10 digits. No dash, or a leading one, rejects the name, and
    // a dash in the unique part fails the letter test.
    if (dash <= 0 || dash > 10)
        return 0;
    const QByteArrayView digits = text.first(dash);
    const QByteArrayView unique = text.sliced(dash + 1);
    // A UniqueLength of 0 accepts any length.
    if (!isDigits(digits) || !isUniquePart(unique, lowerOnly) || (uniqueLength && unique.size() != uniqueLength))
        return 0;
    return digits.toLongLong();
}

// The process that made a save temporary of this name and the name of the file it was for.
qint64 saveTemporaryProcess(QByteArrayView name, QByteArrayView &baseName)
{
    if (name.size() <= 1 + saveSuffix.size() || !name.startsWith('.') || !name.endsWith(saveSuffix))
        return 0;
    // For example, ".notes.txt.1234-k3x9.tmp" leaves "notes.txt.1234-k3x9". The last dot splits
    // off the base "notes.txt" and the process 1234.
    const QByteArrayView middle = name.sliced(1, name.size() - 1 - saveSuffix.size());
    const qsizetype dot = middle.lastIndexOf('.');
    // A dot at 0 or none means there is no base name.
    if (dot <= 0)
        return 0;
    baseName = middle.first(dot);
    return processOf(middle.sliced(dot + 1), true);
}

struct FolderCloser {
    void operator()(DIR *dir) const { ::closedir(dir); }
};

} // namespace

qint64 PreviewCopyProcess(QByteArrayView name)
{
    if (!name.startsWith(previewPrefix) || !name.endsWith(previewSuffix))
        return 0;
    // ".~tmp4321-aB3xQz.html" gives "4321-aB3xQz" and process 4321. The unique part must be
    // exactly 6 characters.
    return processOf(name.sliced(previewPrefix.size(), name.size() - previewPrefix.size() - previewSuffix.size()),
                     false, previewUniqueLength);
}

bool ProcessEnded(qint64 process)
{
    // Numbers of 0 and below are refused, since kill() takes them as process groups.
    if (process <= 0 || process > 0x3fffffff)
        return false;
    // Signal 0 only checks for the process. ESRCH alone counts as ended, so EPERM for another
    // user's process counts as running.
    return ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

QString NewPreviewCopyName(const QString &folder)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString unique;
    for (int i = 0; i < previewUniqueLength; ++i)
        unique += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    QString name = folder;
    // An empty folder gives a bare name.
    if (!name.isEmpty() && !name.endsWith(QLatin1Char('/')))
        name += QLatin1Char('/');
    return name + QString::fromLatin1(previewPrefix) + QString::number(::getpid()) + QLatin1Char('-') + unique
           + QString::fromLatin1(previewSuffix);
}

QByteArray SaveTemporaryName(const QByteArray &folder, const QByteArray &baseName)
{
    // The unique part is a random 32-bit number in lower-case base 36, which saveTemporaryProcess
    // parses back with lowerOnly.
    return folder + "/." + baseName + '.' + QByteArray::number(qint64(::getpid())) + '-'
           + QByteArray::number(QRandomGenerator::global()->generate(), 36) + saveSuffix;
}

bool IsTemporaryName(const QString &name)
{
    const QByteArray bytes = ByteKeepingText::EncodeFileName(name);
    QByteArrayView baseName;
    return PreviewCopyProcess(bytes) > 0 || saveTemporaryProcess(bytes, baseName) > 0;
}

bool IsSaveLeftover(QByteArrayView name)
{
    QByteArrayView baseName;
    // A name of another form gives process 0, which ProcessEnded takes as not ended.
    return ProcessEnded(saveTemporaryProcess(name, baseName));
}

namespace {

// Removes from Folder the program's temporaries whose process has ended and that Wanted takes:
// it gets whether the file is a preview copy, and for a save temporary the name of its file.
int removeEndedTemporaries(const QByteArray &folder,
                           const std::function<bool(bool previewCopy, QByteArrayView baseName)> &wanted)
{
    const std::unique_ptr<DIR, FolderCloser> dir(::opendir(folder.constData()));
    if (!dir)
        return 0;
    // Removing through the directory's descriptor keeps each name relative to the folder that was
    // opened.
    const int dirFd = ::dirfd(dir.get());
    int removed = 0;
    while (const dirent *entry = ::readdir(dir.get())) {
        const QByteArrayView name(entry->d_name, qsizetype(std::strlen(entry->d_name)));
        QByteArrayView baseName;
        // The preview form is tried first; BaseName is filled only for save temporaries and stays
        // empty for preview copies.
        qint64 process = PreviewCopyProcess(name);
        const bool previewCopy = process != 0;
        if (!previewCopy)
            process = saveTemporaryProcess(name, baseName);
        // Wanted is asked before the process is probed, so kill() runs only for files the filter
        // takes. A failed unlink is not counted.
        if (process && wanted(previewCopy, baseName) && ProcessEnded(process)
            && ::unlinkat(dirFd, entry->d_name, 0) == 0)
            ++removed;
    }
    return removed;
}

} // namespace

int RemoveLeftovers(const QString &fileName)
{
    const QByteArray path = ByteKeepingText::EncodeFileName(fileName);
    const qsizetype slash = path.lastIndexOf('/');
    // A name without a folder removes nothing.
    if (slash < 0)
        return 0;
    // A file directly under the root gives "/" as its folder.
    const QByteArray folder = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    const QByteArray ownName = path.sliced(slash + 1);
    // BaseName must equal the file's own name byte for byte, so case counts.
    return removeEndedTemporaries(
        folder, [&](bool previewCopy, QByteArrayView baseName) { return previewCopy || baseName == ownName; });
}

int RemoveFolderLeftovers(const QString &folder, FolderLeftovers which)
{
    QByteArray path = ByteKeepingText::EncodeFileName(folder);
    // A trailing slash is cut, but "/" itself stays as it is.
    if (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    if (path.isEmpty())
        return 0;
    return removeEndedTemporaries(path, [which](bool previewCopy, QByteArrayView) {
        return previewCopy || which == FolderLeftovers::AllTemporaries;
    });
}

} // namespace TemporaryFiles
