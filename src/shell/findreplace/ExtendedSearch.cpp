#include "ExtendedSearch.h"

#include "common/FileSaving.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace ExtendedSearch {

namespace {

// The search text as a list of characters, with a line break (of any form) as one null entry.
// One character of the search text, or one line break of it (which matches any line break);
// a NUL is a character like any other.
struct PatternToken {
    QChar character;
    bool lineBreak = false;
};

QList<PatternToken> PatternTokens(const QString &text)
{
    QList<PatternToken> tokens;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            tokens.append({QChar(), true});
        } else {
            tokens.append({c, false});
        }
    }
    return tokens;
}

bool SameCharacter(QChar a, QChar b, bool matchCase)
{
    return a == b || (!matchCase && a.toCaseFolded() == b.toCaseFolded());
}

// The length of the occurrence at from, or -1.
qsizetype MatchAt(const QString &text, qsizetype from, const QList<PatternToken> &tokens, bool matchCase)
{
    qsizetype at = from;
    for (const PatternToken &token : tokens) {
        if (at >= text.size())
            return -1;
        const QChar c = text.at(at);
        if (token.lineBreak) {
            if (c == u'\r') {
                ++at;
                if (at < text.size() && text.at(at) == u'\n')
                    ++at;
            } else if (c == u'\n') {
                ++at;
            } else {
                return -1;
            }
        } else if (SameCharacter(token.character, c, matchCase)) {
            ++at;
        } else {
            return -1;
        }
    }
    return at - from;
}

bool InsideCrLf(const QString &text, qsizetype at)
{
    return at > 0 && text.at(at) == u'\n' && text.at(at - 1) == u'\r';
}

// Line breaks that are one character in the text but count as two in the handed-out positions.
qsizetype LoneBreaks(const QString &text, qsizetype from, qsizetype to)
{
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
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty() || seenFolders.contains(canonical))
        return;
    seenFolders.insert(canonical);
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                    QDir::Name);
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
    return !scope.folder.isEmpty() && QFileInfo(scope.folder).isDir();
}

// How many bytes each character of Text takes in a charset whose characters take one byte or
// more (see FileText::widths); empty when they do not add up to the bytes the text came from.
QList<quint8> CharacterWidths(const QString &text, const PageCharset &charset, qsizetype byteCount)
{
    QList<quint8> widths;
    widths.reserve(text.size());
    QHash<char32_t, quint8> known; // a page uses few characters many times
    qsizetype total = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        const char32_t codePoint = pair ? QChar::surrogateToUcs4(c, text.at(i + 1)) : char32_t(c.unicode());
        auto found = known.constFind(codePoint);
        if (found == known.cend())
            found = known.insert(codePoint, quint8(charset.encode(QStringView(text).sliced(i, pair ? 2 : 1)).size()));
        widths.append(*found);
        total += *found;
        if (pair) {
            widths.append(0);
            ++i;
        }
    }
    if (total != byteCount)
        widths.clear();
    return widths;
}

ReadStatus ReadFileBytes(const QString &path, QByteArray *bytes)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return ReadStatus::Unreadable;
    *bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return ReadStatus::Unreadable;
    return bytes->contains('\0') ? ReadStatus::Binary : ReadStatus::Read;
}

QList<ByteRange> ByteRangesOf(const FileText &file, const Pattern &pattern, qsizetype fromByte)
{
    QList<ByteRange> ranges;
    ByteOffsets offsets(file);
    const qsizetype from = fromByte > 0 ? offsets.indexAt(fromByte) : 0;
    for (const Occurrence &occurrence : FindOccurrences(file.text, pattern, from)) {
        const qsizetype start = offsets.offsetOf(occurrence.start);
        ranges.append({start, offsets.offsetOf(occurrence.start + occurrence.length)});
    }
    return ranges;
}

// The longest piece of the search text between line breaks that is plain ASCII, as bytes; empty
// when there is none.
QByteArray AsciiPiece(const QString &text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QByteArray longest;
    for (const QString &piece : text.split(lineBreak)) {
        const bool ascii = std::all_of(piece.cbegin(), piece.cend(), [](QChar c) { return c.unicode() < 0x80; });
        if (ascii && piece.size() > longest.size())
            longest = piece.toLatin1();
    }
    return longest;
}

unsigned char FoldAscii(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

// A quick look at a file's bytes before any decoding, so that the files without the search text
// cost little more than reading them: whether the bytes may hold an occurrence. An ASCII character
// is one byte in every charset a page's markup can be read in, so an occurrence always shows the
// ASCII piece of the search text in the bytes, in the same letters when case counts. Ignoring case, two letters
// outside ASCII fold onto ASCII ones (the Kelvin sign onto "k", the long s onto "s"); a file
// holding either is looked at in full.
class QuickCheck
{
public:
    explicit QuickCheck(const Pattern &pattern) : m_piece(AsciiPiece(pattern.text)), m_matchCase(pattern.matchCase)
    {
        if (m_matchCase || m_piece.isEmpty())
            return;
        m_piece = m_piece.toLower();
        m_kelvin = m_piece.contains('k');
        m_longS = m_piece.contains('s');
        // Horspool's shifts over folded bytes.
        const qsizetype last = m_piece.size() - 1;
        m_shift.fill(m_piece.size());
        for (qsizetype i = 0; i < last; ++i) {
            const unsigned char c = uchar(m_piece.at(i));
            m_shift[c] = last - i;
            if (c >= 'a' && c <= 'z')
                m_shift[c - ('a' - 'A')] = last - i;
        }
    }

    bool mayHold(const QByteArray &bytes) const
    {
        if (m_piece.isEmpty())
            return true;
        if (m_matchCase)
            return QByteArrayView(bytes).indexOf(m_piece) >= 0;
        if ((m_kelvin && bytes.contains("\xe2\x84\xaa")) || (m_longS && bytes.contains("\xc5\xbf")))
            return true;
        const qsizetype length = m_piece.size();
        const char *data = bytes.constData();
        for (qsizetype end = length - 1; end < bytes.size(); end += m_shift[uchar(data[end])]) {
            qsizetype i = 0;
            while (i < length && FoldAscii(uchar(data[end - i])) == uchar(m_piece.at(length - 1 - i)))
                ++i;
            if (i == length)
                return true;
        }
        return false;
    }

private:
    QByteArray m_piece;
    bool m_matchCase = false;
    bool m_kelvin = false;
    bool m_longS = false;
    std::array<qsizetype, 256> m_shift{};
};

} // namespace

qsizetype ByteOffsets::width(qsizetype index) const
{
    if (!m_file.widths.isEmpty())
        return m_file.widths.at(index);
    if (m_file.charset.kind() != PageCharset::Kind::Utf8)
        return 1;
    const QString &text = m_file.text;
    const char16_t c = text.at(index).unicode();
    if (c < 0x80)
        return 1;
    if (c < 0x800)
        return 2;
    // A surrogate pair is four bytes, two for each half; a lone low surrogate is a byte that was
    // no UTF-8, kept as itself.
    if (QChar::isHighSurrogate(c))
        return 2;
    if (QChar::isLowSurrogate(c))
        return index > 0 && text.at(index - 1).isHighSurrogate() ? 2 : 1;
    return 3;
}

qsizetype ByteOffsets::offsetOf(qsizetype index)
{
    for (; m_index < index; ++m_index)
        m_offset += width(m_index);
    return m_offset;
}

qsizetype ByteOffsets::indexAt(qsizetype offset)
{
    for (; m_offset < offset && m_index < m_file.text.size(); ++m_index)
        m_offset += width(m_index);
    return m_index;
}

qsizetype OccurrenceLengthAt(const QString &text, qsizetype index, const Pattern &pattern)
{
    const QList<PatternToken> tokens = PatternTokens(pattern.text);
    if (tokens.isEmpty() || index < 0 || index >= text.size() || InsideCrLf(text, index))
        return -1;
    return MatchAt(text, index, tokens, pattern.matchCase);
}

qsizetype IndexOfPosition(const QString &text, qsizetype position)
{
    qsizetype counted = 1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (counted >= position)
            return counted == position ? i : -1;
        counted += LoneBreaks(text, i, i + 1) + 1;
    }
    return counted == position ? text.size() : -1;
}

QList<Occurrence> FindOccurrences(const QString &text, const Pattern &pattern, qsizetype from)
{
    QList<Occurrence> found;
    const QList<PatternToken> tokens = PatternTokens(pattern.text);
    if (tokens.isEmpty())
        return found;
    qsizetype counted = 0;
    qsizetype extra = 0;
    qsizetype at = std::max<qsizetype>(from, 0);
    const PatternToken first = tokens.first();
    const Qt::CaseSensitivity sensitivity = pattern.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    while (at < text.size()) {
        // Straight to the next place where the first character fits.
        if (!first.lineBreak) {
            at = QStringView(text).indexOf(first.character, at, sensitivity);
            if (at < 0)
                break;
        }
        const qsizetype length = InsideCrLf(text, at) ? -1 : MatchAt(text, at, tokens, pattern.matchCase);
        if (length < 0) {
            ++at;
            continue;
        }
        extra += LoneBreaks(text, counted, at);
        counted = at;
        found.append({at, length, at + extra + 1});
        at += length;
    }
    return found;
}

QString ReplaceOccurrences(const QString &text, const Pattern &pattern, const QString &replacement, int *count)
{
    const QList<Occurrence> found = FindOccurrences(text, pattern);
    if (count)
        *count = int(found.size());
    if (found.isEmpty())
        return text;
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
    return fileTypes.toLower().split(u';');
}

bool IsSearchedFileType(const QString &path, const QString &fileTypes)
{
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
    return label + u'?' + QString::number(position);
}

bool SplitHitString(const QString &hit, QString *label, qsizetype *position)
{
    const qsizetype mark = hit.lastIndexOf(u'?');
    if (mark < 0)
        return false;
    bool ok = false;
    const qlonglong number = hit.mid(mark + 1).toLongLong(&ok);
    if (!ok || number < 1)
        return false;
    *label = hit.left(mark);
    *position = qsizetype(number);
    return true;
}

ReadStatus ReadFileText(const QString &path, FileText *file)
{
    QByteArray bytes;
    const ReadStatus status = ReadFileBytes(path, &bytes);
    if (status == ReadStatus::Read)
        *file = DecodeFileText(bytes);
    return status;
}

FileText DecodeFileText(const QByteArray &bytes)
{
    FileText file = DecodeDocumentText(bytes, PageCharset::ForPage(bytes));
    const QByteArray declared = PageCharset::DeclaredName(bytes);
    PageCharset named;
    if (!declared.isEmpty() && !PageCharset::Named(declared, &named))
        file.ownCharset = false;
    return file;
}

FileText DecodeDocumentText(const QByteArray &bytes, const PageCharset &charset)
{
    FileText file;
    file.charset = charset;
    file.text = charset.decodeKeeping(bytes);
    // One character a byte, or UTF-8: the widths follow from the charset.
    if (charset.kind() != PageCharset::Kind::Other || file.text.size() == bytes.size())
        return file;
    file.widths = CharacterWidths(file.text, charset, bytes.size());
    if (!file.widths.isEmpty())
        return file;
    // A charset that shifts between states (ISO-2022-JP) gives no byte range of a character.
    file.charset = PageCharset::Windows1252();
    file.text = file.charset.decodeKeeping(bytes);
    file.ownCharset = false;
    return file;
}

QList<ByteRange> FindByteRanges(const FileText &file, const Pattern &pattern, qsizetype from)
{
    return ByteRangesOf(file, pattern, from);
}

EditStatus PlanReplacement(const FileText &file, const Pattern &pattern, const QString &replacement, ByteEdit *edit,
                           qsizetype from)
{
    edit->ranges = ByteRangesOf(file, pattern, from);
    if (edit->ranges.isEmpty())
        return EditStatus::NoOccurrence;
    if (!file.ownCharset)
        return EditStatus::ForeignCharset;
    const QString inserted = WithLineBreaks(replacement, FirstLineBreak(file.text));
    edit->replacement = file.charset.encode(inserted);
    // A character the charset cannot hold came out as a reference, which reads back as other text.
    if (file.charset.decodeKeeping(edit->replacement) != inserted)
        return EditStatus::CannotEncode;
    return EditStatus::Ready;
}

QByteArray ApplyEdit(const QByteArray &bytes, const ByteEdit &edit)
{
    QByteArray result;
    result.reserve(bytes.size());
    qsizetype copied = 0;
    for (const ByteRange &range : edit.ranges) {
        result.append(bytes.constData() + copied, range.start - copied);
        result.append(edit.replacement);
        copied = range.end;
    }
    result.append(bytes.constData() + copied, bytes.size() - copied);
    return result;
}

QStringList FindInText(const QString &label, const QString &text, const Pattern &pattern)
{
    QStringList hits;
    for (const Occurrence &occurrence : FindOccurrences(text, pattern))
        hits.append(HitString(label, occurrence.position));
    return hits;
}

namespace {

// The files of a folder run that its file types select.
QStringList SearchedFiles(const FolderScope &scope)
{
    QStringList files;
    for (const QString &path : ListFiles(scope))
        if (IsSearchedFileType(path, scope.fileTypes))
            files.append(path);
    return files;
}

} // namespace

namespace {

// The files of a folder find, searched on a few threads at once: the files are taken in their order
// by whichever thread is free, and the run collects each file's hits in that same order, so the
// hits come out as one thread would give them. Reading and looking at the bytes, the most of a
// file's time, happen beside the caller's own steps; a run the caller stops ends its threads after
// the file each is on.
class FolderFind
{
public:
    FolderFind(const QStringList &files, const Pattern &pattern)
        : m_files(files), m_pattern(pattern), m_quickCheck(pattern), m_hits(size_t(files.size())),
          m_ready(size_t(files.size()), false)
    {
        const int threads = std::max(1, std::min(QThread::idealThreadCount(), int(files.size())));
        m_pool.setMaxThreadCount(threads);
        for (int i = 0; i < threads; ++i)
            m_pool.start([this] { work(); });
    }

    ~FolderFind()
    {
        m_stopped.store(true);
        m_pool.waitForDone();
    }

    // The hits of the file at that place in the list, once it has been searched.
    QStringList take(int index)
    {
        std::unique_lock lock(m_mutex);
        m_searched.wait(lock, [&] { return bool(m_ready[size_t(index)]); });
        return std::move(m_hits[size_t(index)]);
    }

private:
    void work()
    {
        for (int index = m_next.fetch_add(1); index < m_files.size() && !m_stopped.load();
             index = m_next.fetch_add(1)) {
            const QString &path = m_files.at(index);
            QStringList hits;
            QByteArray bytes;
            if (ReadFileBytes(path, &bytes) == ReadStatus::Read && m_quickCheck.mayHold(bytes))
                hits = FindInText(path, DecodeFileText(bytes).text, m_pattern);
            {
                const std::lock_guard lock(m_mutex);
                m_hits[size_t(index)] = std::move(hits);
                m_ready[size_t(index)] = true;
            }
            m_searched.notify_all();
        }
    }

    const QStringList &m_files;
    const Pattern &m_pattern;
    const QuickCheck m_quickCheck;
    std::vector<QStringList> m_hits;
    std::vector<bool> m_ready;
    std::mutex m_mutex;
    std::condition_variable m_searched;
    std::atomic<int> m_next{0};
    std::atomic<bool> m_stopped{false};
    QThreadPool m_pool; // last: its threads end before the rest goes
};

} // namespace

FindResult FindInFolder(const FolderScope &scope, const Pattern &pattern, const FileStep &step)
{
    FindResult result;
    if (!FolderExists(scope)) {
        result.missingFolder = true;
        return result;
    }
    const QStringList files = SearchedFiles(scope);
    FolderFind find(files, pattern);
    for (int done = 0; done < files.size(); ++done) {
        if (step && !step(files.at(done), done, int(files.size()))) {
            result.stopped = true;
            break;
        }
        result.hits += find.take(done);
    }
    return result;
}

namespace {

// The writes of a folder replace. Each is a whole atomic write of one file (FileSaving), and most
// of its time is spent waiting for the disk to keep the file; a few of them at once share that
// wait. The run hands a file over once it is planned and collects every outcome before it ends,
// so a stopped run still finishes the writes it began.
class FolderWrites
{
public:
    explicit FolderWrites(const QString &backupFolder) : m_backupFolder(backupFolder)
    {
        m_pool.setMaxThreadCount(Writers);
    }

    void write(int order, const QString &path, QByteArray bytes, int replacements)
    {
        m_free.acquire(); // holds the bytes of a bounded number of files at a time
        m_pool.start([this, order, path, bytes = std::move(bytes), replacements] {
            const FileSaving::Outcome saved = FileSaving::WriteKeepingIdentity(bytes, path, m_backupFolder);
            {
                const QMutexLocker lock(&m_mutex);
                m_outcomes.push_back({order, saved.ok, saved.error, replacements});
            }
            m_free.release();
        });
    }

    void fail(int order, const QString &message)
    {
        const QMutexLocker lock(&m_mutex);
        m_outcomes.push_back({order, false, message, 0});
    }

    // Waits for every write; the outcomes go into the result in the order of the files.
    void finish(ReplaceResult &result)
    {
        m_pool.waitForDone();
        std::sort(m_outcomes.begin(), m_outcomes.end(),
                  [](const Outcome &a, const Outcome &b) { return a.order < b.order; });
        for (const Outcome &outcome : m_outcomes) {
            if (!outcome.ok) {
                result.failures.append(outcome.error);
                continue;
            }
            ++result.changedFiles;
            result.replacements += outcome.replacements;
        }
    }

private:
    static constexpr int Writers = 8;
    struct Outcome {
        int order;
        bool ok;
        QString error;
        int replacements;
    };

    QString m_backupFolder;
    QThreadPool m_pool;
    QSemaphore m_free{4 * Writers};
    QMutex m_mutex;
    std::vector<Outcome> m_outcomes;
};

} // namespace

ReplaceResult ReplaceInFolder(const FolderScope &scope, const Pattern &pattern, const QString &replacement,
                              const QString &backupFolder, const FileStep &step)
{
    ReplaceResult result;
    if (!FolderExists(scope)) {
        result.missingFolder = true;
        return result;
    }
    const QStringList files = SearchedFiles(scope);
    const QuickCheck quickCheck(pattern);
    FolderWrites writes(backupFolder);
    for (int done = 0; done < files.size(); ++done) {
        const QString &path = files.at(done);
        if (step && !step(path, done, int(files.size()))) {
            result.stopped = true;
            break;
        }
        QByteArray bytes;
        const ReadStatus read = ReadFileBytes(path, &bytes);
        if (read == ReadStatus::Binary)
            result.skippedBinary.append(path);
        if (read != ReadStatus::Read || !quickCheck.mayHold(bytes))
            continue;
        ByteEdit edit;
        const FileText file = DecodeFileText(bytes);
        const EditStatus planned = PlanReplacement(file, pattern, replacement, &edit);
        if (planned == EditStatus::NoOccurrence)
            continue;
        if (planned == EditStatus::CannotEncode)
            writes.fail(done, QStringLiteral("%1: the replacement has characters this file's charset (%2) cannot hold.")
                                  .arg(path, QString::fromLatin1(file.charset.name())));
        else if (planned == EditStatus::ForeignCharset)
            writes.fail(done,
                        QStringLiteral("%1: its charset (%2) cannot be written back exactly, so it was left alone.")
                            .arg(path, QString::fromLatin1(PageCharset::DeclaredName(bytes))));
        else
            writes.write(done, path, ApplyEdit(bytes, edit), int(edit.ranges.size()));
    }
    writes.finish(result);
    return result;
}

} // namespace ExtendedSearch
