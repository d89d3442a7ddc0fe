#pragma once
// An INI text held line by line, so that it can be changed and written back with every line the
// program does not touch kept byte for byte (comments, unknown lines, line ends, a UTF-8 mark).
//
// Reading rules: section and key names match without regard to letter case (ASCII, and Unicode
// when both names are valid UTF-8); blanks around names and values are dropped; one enclosing pair
// of matching quotes (" or ') is removed from a value; the first matching section, and in it the
// first matching key, wins. Lines starting with ";" are comments. Integers are decimal, or
// hexadecimal with "$" or "0x"; anything else gives the default. A Boolean is true only for 1.
#include "common/PieceText.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QExplicitlySharedDataPointer>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class IniSection;
struct IniNameIndex;
using IniNameIndexPointer = QExplicitlySharedDataPointer<IniNameIndex>;

// Open addressing over the places of names (a block number, or a line number of a section; 0 is
// a free place, as no name is at 0: block 0 and line 0 are no section and no key), at most three
// quarters full, each with the upper half of its name's hash: a few bytes for each name and no
// copy of any, and a name is compared (its place looked at) only when the hashes agree. The first
// of a name is kept. It is held through a pointer of one word, counted in the index itself: a file
// of a million sections has such a pointer in each section's record.
struct IniNameIndex : QSharedData {
    struct Place {
        quint32 at = 0;
        quint32 tag = 0;
    };
    std::vector<Place> places;
    qsizetype used = 0;
    // For the keys of a section read from its bytes (places are line numbers, as the section's
    // lines are numbered once split): where each line starts in them.
    std::vector<quint32> lineStarts;

    // True when another document holds it too: it is copied before it changes.
    bool isShared() const { return ref.loadRelaxed() > 1; }

    // A copy of the places alone, for a document that changes the index it shares.
    IniNameIndexPointer placesCopy() const
    {
        IniNameIndexPointer copy(new IniNameIndex);
        copy->places = places;
        copy->used = used;
        return copy;
    }
};

// A line of an INI text as IniDocument holds it.
struct IniLine {
    enum class Kind : quint8 { Blank, Comment, Section, Key, Other };
    enum class End : quint8 { None, Lf, CrLf };
    QByteArray text; // the line without its line end
    qsizetype nameStart = 0; // the section or key name, trimmed, as a part of the text
    qsizetype nameLength = 0;
    Kind kind = Kind::Other;
    End end = End::None; // none only for a last line without one

    QByteArrayView name() const { return QByteArrayView(text).sliced(nameStart, nameLength); }
};
// Lines are moved as their bytes when a list of them grows or takes a line in its middle.
Q_DECLARE_TYPEINFO(IniLine, Q_RELOCATABLE_TYPE);

// What a section holds once written to, or once its keys were indexed: made then, so that a
// section no one reads or writes costs no more than where its bytes lie.
struct IniBlockEdits : QSharedData {
    QList<IniLine> lines; // once changed (or added): every line, the header first
    // Lines added after the lines as read of a section otherwise as read: keys written to the end
    // of a big section (as the program writes its own settings into its [General]) leave its bytes
    // as they are, neither split into lines nor copied.
    QList<IniLine> added;
    // The key lines as read whose values were written since, by where they start in the bytes: the
    // new text of each (its line end stays as read). A setting changed in a big section so is one
    // line more among its bytes, not a reason to split it.
    QMap<qsizetype, QByteArray> rewritten;
    // The section's key names by line number, hashed as they are compared, for a section too large
    // to be searched key by key: made when a key is first looked for (from the bytes of a section
    // not yet changed, without splitting it) and kept as keys come and go and when the section is
    // first changed, so that N keys read or written one by one take time in N, not N squared.
    // Made on a reading, it is shared by the copies of the document that share the section (each
    // reader gets a copy of a file's document; none makes it again); a change to a section shared
    // so copies it first.
    mutable IniNameIndexPointer keys;
};

// One section of an IniDocument: its header line first, then its lines up to the next header.
// The first block holds the lines before any section and has no header (it may be empty). Keeping
// each section in a list of its own, a line added to a section moves only the lines of that
// section after it. A section not changed holds no list of its own, only where its bytes lie in
// the text read: a file of a million small sections costs three words for each, not a list.
struct IniBlock {
    QByteArrayView unparsed;  // until then: every line as read (in the document's bytes), the header first
    // None until the section is first written to or its keys are indexed. The index of the keys
    // of a section as read is set on a reading, in the block that copies of the document share;
    // reads go through constData(), so that none detaches it.
    mutable QSharedDataPointer<IniBlockEdits> edits;

    const QList<IniLine> &lines() const;
    const QList<IniLine> &added() const;
    const QMap<qsizetype, QByteArray> &rewritten() const;
    const IniNameIndexPointer &keys() const;
    void setKeys(IniNameIndexPointer index) const;
    // True when it holds its bytes as read and no change (an index of its keys aside).
    bool isAsRead() const;
    IniBlockEdits &edited();
};
// Blocks too are moved as their bytes when the list of them grows: a file of a million sections
// is read without moving each of them one by one at each growth.
Q_DECLARE_TYPEINFO(IniBlock, Q_RELOCATABLE_TYPE);
static_assert(sizeof(IniBlock) == 3 * sizeof(void *), "a section as read is three words");

inline const IniNameIndexPointer &IniBlock::keys() const
{
    static const IniNameIndexPointer none;
    const IniBlockEdits *read = edits.constData();
    return read ? read->keys : none;
}

inline void IniBlock::setKeys(IniNameIndexPointer index) const
{
    if (!edits)
        edits = new IniBlockEdits;
    // Not detached: the index is of what the block holds, whoever else holds it too.
    edits.constData()->keys = std::move(index);
}

inline bool IniBlock::isAsRead() const
{
    const IniBlockEdits *read = edits.constData();
    return !read || (read->lines.isEmpty() && read->added.isEmpty() && read->rewritten.isEmpty());
}

inline const QList<IniLine> &IniBlock::lines() const
{
    static const QList<IniLine> none;
    const IniBlockEdits *read = edits.constData();
    return read ? read->lines : none;
}

inline const QList<IniLine> &IniBlock::added() const
{
    static const QList<IniLine> none;
    const IniBlockEdits *read = edits.constData();
    return read ? read->added : none;
}

inline const QMap<qsizetype, QByteArray> &IniBlock::rewritten() const
{
    static const QMap<qsizetype, QByteArray> none;
    const IniBlockEdits *read = edits.constData();
    return read ? read->rewritten : none;
}

inline IniBlockEdits &IniBlock::edited()
{
    if (!edits)
        edits = new IniBlockEdits;
    return *edits;
}

class IniDocument
{
public:
    IniDocument() = default;
    static IniDocument fromBytes(const QByteArray &bytes);
    QByteArray toBytes() const;
    // The same bytes in pieces: the ranges of the bytes read that no change reached, as ranges of
    // them, between the lines changed. A big file with one value changed is a few pieces.
    PieceText text() const;

    // True when every line is blank, a comment, a section header, or a key line below a section.
    bool isWellFormed() const;

    // Distinct section names in file order, each in its first spelling.
    QList<QByteArray> sectionNames() const;
    bool hasSection(const QByteArray &section) const;
    // Distinct key names of the first matching section, in file order.
    QList<QByteArray> keyNames(const QByteArray &section) const;
    // The distinct keys of the first matching section with their values as read, in file order,
    // each the first of its name: a whole section read in time linear in its size.
    QList<std::pair<QByteArray, QByteArray>> entries(const QByteArray &section) const;
    // The value as read (trimmed, one pair of quotes removed); nothing when the key is missing.
    std::optional<QByteArray> value(const QByteArray &section, const QByteArray &key) const;

    // The first matching section read into a table, for reading many keys of a large section.
    IniSection section(const QByteArray &section) const;

    // Typed reads: the default when the key is missing or its value is empty (or, for numbers,
    // not a number). Strings decode the stored bytes as UTF-8, keeping any byte that is not valid
    // UTF-8 (ByteKeepingText), so a string read and written back keeps its bytes.
    QByteArray readBytes(const QByteArray &section, const QByteArray &key, const QByteArray &fallback) const;
    QString readString(const QByteArray &section, const QByteArray &key, const QString &fallback) const;
    int readInteger(const QByteArray &section, const QByteArray &key, int fallback) const;
    bool readBool(const QByteArray &section, const QByteArray &key, bool fallback) const;

    // Writes replace the value of the first matching key; a new key goes after the last entry of
    // its section, a new section at the end of the text. A value with blanks at either end, or
    // that is itself enclosed in matching quotes, is written in double quotes so it reads back
    // unchanged. False, and nothing changed, when the value or the name of a new line cannot
    // stand on one line: a line break anywhere, an empty key, "=" in a key, "]" in a section name,
    // a key starting with ";" or "[". A key or section that is there keeps its name as written.
    bool setValue(const QByteArray &section, const QByteArray &key, const QByteArray &value);
    bool setString(const QByteArray &section, const QByteArray &key, const QString &value);
    bool setInteger(const QByteArray &section, const QByteArray &key, int value);
    bool setBool(const QByteArray &section, const QByteArray &key, bool value);

    // Appends an empty section when none of that name exists; false when the name cannot be stored.
    bool addSection(const QByteArray &section);
    // Removes every line of the key in the first matching section; true when one was there.
    bool removeKey(const QByteArray &section, const QByteArray &key);
    // Removes every section of that name with all its lines; true when one was there.
    bool removeSection(const QByteArray &section);
    // The same for every section of these names, in one pass over the text; the number removed.
    qsizetype removeSections(const QList<QByteArray> &sections);
    // Removes every section of that name and appends it anew at the end of the text with these keys
    // and values, in this order, in time linear in their number (a section written key by key is
    // searched for each key). False, and nothing changed, when the section, a key or a value
    // cannot be stored (as for setValue) or a key is there twice.
    bool replaceSection(const QByteArray &section, const QList<std::pair<QByteArray, QByteArray>> &entries);

    // Counts the changes made to the text: a write that leaves it as it was counts none, so a
    // big file is not compared whole to tell whether it needs writing.
    quint64 revision() const { return m_revision; }

private:
    using Block = IniBlock;

    static IniLine classify(QByteArray text, IniLine::End end);
    // The value of a key line as read.
    static QByteArray valueOf(const IniLine &line);
    // The name in the header of a section's block.
    static QByteArrayView headerName(const Block &block);
    // The line of the bytes that starts at At, sharing them.
    static IniLine lineAt(QByteArrayView bytes, qsizetype at);
    // Line Number of a block not yet split (as the index of its keys numbers them: the lines as
    // read, where Starts says they start, then those added after them).
    static IniLine readLineAt(const Block &block, const std::vector<quint32> &starts, quint32 number);
    // Every line of a block not yet split, as it holds them now.
    static QList<IniLine> readLines(const Block &block);
    // Gives the first key line of that name in the block this text (its name kept as it is).
    void rewriteKey(qsizetype block, QByteArrayView key, const QByteArray &text);
    // The lines of the bytes, sharing them.
    static QList<IniLine> splitLines(QByteArrayView bytes);
    // Makes room in the blocks for the sections of the rest of the text, and the index of the
    // sections in its size, with the sections so far (of these hashes) in it.
    void makeRoomForSections(const std::vector<quint64> &hashes, QByteArrayView rest);
    // The index of the sections, with room for Room of them: of the first sections, from the hashes
    // of their names in order when given, else of every section.
    IniNameIndexPointer makeSectionIndex(const std::vector<quint64> &hashes, qsizetype room) const;
    // The index of the block of the first matching section; blocks from 1.
    std::optional<qsizetype> findSection(const QByteArray &section) const;
    // Sections went, the blocks after them moved: what was made of their places is made again
    // when next needed.
    void sectionsRemoved();
    // A section was added at the end: the index of names, when there is one, learns it.
    void sectionAppended();
    // The first matching key line of the block (a trimmed name); for a section not yet changed it
    // may share the document's bytes.
    std::optional<IniLine> keyLine(qsizetype block, QByteArrayView key) const;
    // Its index among the lines of the block.
    std::optional<qsizetype> findKey(qsizetype block, QByteArrayView key) const;
    // The index of the block's key names; none for a section small enough to be searched in place.
    const IniNameIndex *keyIndex(qsizetype block) const;
    // A key line was added to the block at Index, or lines went: the index of its keys learns it.
    void keyLineAdded(qsizetype block, qsizetype index);
    // The lines of the block, split when first asked for.
    const QList<IniLine> &linesOf(qsizetype block) const;
    QList<IniLine> &editableLines(qsizetype block);
    // Calls Take with each key line of the block that is the first of its name, in order.
    template <class Take>
    void forEachFirstKey(qsizetype block, const Take &take) const;
    // Adds a line to the block at Index (a last line of the text without a line end gets one first).
    void insertLine(qsizetype block, qsizetype index, const QByteArray &text);
    // True when a key written to the block goes after all its lines and the block is not yet
    // split: it is then added after its lines as read (addAfterRead), which stay unsplit.
    bool takesKeysAfterRead(qsizetype block) const;
    void addAfterRead(qsizetype block, const QByteArray &text);
    // Adds a section with its header at the end of the text.
    void appendSection(const QByteArray &section);
    // Gives the line that comes last a line end when it has none, before a line follows it.
    void endLastLine();

    QList<Block> m_blocks{Block{}};
    // The lines of unchanged blocks a reader looked into, by block: split once for each reading
    // of a section, never for the whole file, and kept apart from the blocks so that a copy of a
    // document (each reader gets one of the file's) that is only read never copies the list of its
    // blocks. A map, so that the lines of one block stay where they are while another's come.
    mutable std::map<qsizetype, QList<IniLine>> m_readLines;
    // The bytes the document was read from: the lines read share them rather than copy them.
    QByteArray m_source;
    QByteArray m_byteOrderMark;
    IniLine::End m_newline = IniLine::End::CrLf; // line end for added lines: the file's own, CR LF for a new file
    quint64 m_revision = 0;
    // The block of the first section of each name, for a document of many sections, so that
    // reading one key of each of N sections takes time in N, not N squared. Made once for the text
    // read and shared by its copies (a copy that adds a section copies it first): each reader of a
    // file of a million sections gets a copy, and none makes the index again.
    mutable IniNameIndexPointer m_sectionIndex;
};

// One section of a document read in one pass, each key then found in constant time where the
// document searches the section for it: reading all keys of a section of N keys takes time in N,
// not N squared. Keys match and values read as in the document it was read from; it holds copies,
// so later changes to the document do not reach it.
class IniSection
{
public:
    std::optional<QByteArray> value(const QByteArray &key) const;
    QString readString(const QByteArray &key, const QString &fallback) const;
    int readInteger(const QByteArray &key, int fallback) const;
    // The number of distinct keys (as keyNames counts them).
    qsizetype keyCount() const { return m_values.size(); }

private:
    friend class IniDocument;
    QHash<QByteArray, QByteArray> m_values; // by the key's name in its matching form; the first key wins
};

// The integer of an INI value: optional sign, then decimal digits, or "$"/"0x" and up to
// 32 bits of hexadecimal digits; nothing for anything else or a number out of range.
std::optional<int> ParseIniInteger(const QByteArray &text);
