/*
 * Reads, edits and writes a project file and builds the side panel's folder tree from it.
 * OpenProject checks the bytes with ProjectTextProblem, splits off the four header lines (name,
 * version, root folder, reserved) from the entries and records the bytes it would write; AddItem
 * and RemoveItem change the entries, rebuild the tree and save at once. While m_updating is set,
 * SaveProject and BuildTree do nothing until EndUpdate clears the flag and builds the tree.
 * m_normalizedFiles mirrors m_files in normalized form and must be refilled by noteFiles whenever
 * the list is replaced; CloseProject writes only when the bytes differ from those last recorded.
 */
#include "documents/sidepanel/ProjectMan.h"

#include "common/ByteKeepingText.h"
#include "common/GeneralUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace {

const QLatin1Char kSlash('/');

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// The root folder's node text: its last component, or the whole text for a root such as "/".
QString rootNodeText(const QString &rootFolder)
{
    // For example "/home/site/" loses its trailing slashes to give "/home/site" and then "site";
    // "/" trims to "", its last part is empty, and "/" itself is returned.
    QString trimmed = rootFolder;
    while (trimmed.endsWith(kSlash))
        trimmed.chop(1);
    const QString last = trimmed.mid(trimmed.lastIndexOf(kSlash) + 1);
    return last.isEmpty() ? rootFolder : last;
}

// The lines of a project file, each name kept as its bytes (a Latin-1 name reads back as it was).
QStringList projectFileLines(const QByteArray &bytes)
{
    QStringList lines;
    // An empty file yields no lines, not one empty line.
    if (bytes.isEmpty())
        return lines;
    QList<QByteArray> raw = bytes.split('\n');
    // A final "\n" leaves one empty piece, which is dropped: "a\r\nb\r\n" splits to "a\r", "b\r",
    // "" and gives the lines "a" and "b".
    if (raw.last().isEmpty())
        raw.removeLast();
    for (QByteArray &line : raw) {
        // Only one trailing CR is removed, so lines ending in a bare LF are read as well.
        if (line.endsWith('\r'))
            line.chop(1);
        lines.append(ByteKeepingText::Decode(line));
    }
    return lines;
}

// True when the path has more names than a project entry may.
bool isTooDeep(const QString &path)
{
    int names = 0;
    for (qsizetype at = 0; at < path.size(); ++at)
        if (path[at] != kSlash && (at == 0 || path[at - 1] == kSlash) && ++names > TProjectMan::MaxEntryDepth)
            return true;
    return false;
}

} // namespace

QString NoProjectOpenMessage()
{
    return QStringLiteral("No Project is Currently Open.");
}

QString TProjectMan::NormalizedPath(const QString &path)
{
    if (path.isEmpty())
        return path;
    QString cleaned = QDir::cleanPath(path);
    // cleanPath removes "." and "..", doubled slashes and the trailing slash; the slash is put
    // back because a trailing slash is what marks a folder entry. For example "/a/./b//" becomes
    // "/a/b" and then "/a/b/".
    if (path.endsWith(kSlash) && !cleaned.endsWith(kSlash))
        cleaned += kSlash;
    return cleaned;
}

QString TProjectMan::TooDeepEntryMessage()
{
    return QStringLiteral("Invalid Project File Format, a path has more than %1 folder levels!").arg(MaxEntryDepth);
}

bool TProjectMan::IsProjectText(QByteArrayView bytes)
{
    return std::none_of(bytes.cbegin(), bytes.cend(), [](char c) {
        // Tab, CR and LF are allowed; any other byte below 0x20, NUL included, makes the file not
        // text. Bytes of 0x80 and above pass because of the unsigned cast.
        return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
    });
}

QString TProjectMan::ProjectTextProblem(const QByteArray &bytes)
{
    // The checks run in this order and only the first one that fails is reported.
    if (!IsProjectText(bytes))
        return NotTextMessage();
    const QStringList lines = projectFileLines(bytes);
    if (lines.size() < 4)
        return QStringLiteral("Invalid Project File Format, too few lines!");
    // Entries begin at index 4, so the header lines are checked only for their length.
    if (std::any_of(lines.cbegin() + 4, lines.cend(), isTooDeep))
        return TooDeepEntryMessage();
    if (std::any_of(lines.cbegin(), lines.cend(), [](const QString &line) { return line.size() > MaxLineLength; }))
        return QStringLiteral("Invalid Project File Format, a line is longer than %1 characters!").arg(MaxLineLength);
    // An empty entry line passes here; OpenProject drops such lines later.
    const auto notAPath = [](const QString &entry) { return !entry.isEmpty() && !entry.startsWith(kSlash); };
    if (std::any_of(lines.cbegin() + 4, lines.cend(), notAPath))
        return QStringLiteral("Invalid Project File Format, an entry is not a full path!");
    return {};
}

QString TProjectMan::NotTextMessage()
{
    return QStringLiteral("Invalid Project File Format, it is not a text file!");
}

bool TProjectMan::IsInsideFolder(const QString &path, const QString &folder)
{
    // The separator added to the folder keeps "/site" from matching "/site2/x", and refusing an
    // empty prefix stops startsWith from matching every path.
    const QString prefix = GeneralUtils::AddTrailingBackslash(NormalizedPath(folder));
    return !prefix.isEmpty() && NormalizedPath(path).startsWith(prefix);
}

bool TProjectMan::OpenProject(const QString &fileName, QString *error)
{
    // A missing or unreadable file leaves the project that is open untouched.
    if (!QFileInfo(fileName).isFile()) {
        setError(error, QStringLiteral("Project File Not Found:\n\n") + fileName);
        return false;
    }
    QByteArray bytes;
    QString readError;
    if (!GeneralUtils::ReadFileText(fileName, bytes, &readError)) {
        setError(error, readError);
        return false;
    }
    const QString problem = ProjectTextProblem(bytes);
    if (!problem.isEmpty()) {
        // A file with a bad format, unlike the failures above, closes the open project without
        // saving it.
        Clear();
        setError(error, problem);
        return false;
    }
    QStringList lines = projectFileLines(bytes);
    m_fileName = fileName;
    m_projectName = lines[0];
    m_version = lines[1];
    // The first "Version=" is removed whatever its letter case, so "version=1" gives "1";
    // fileBytes writes "Version=" back in front.
    const qsizetype prefixAt = m_version.indexOf(QLatin1String("Version="), 0, Qt::CaseInsensitive);
    if (prefixAt >= 0)
        m_version.remove(prefixAt, 8);
    m_rootFolder = lines[2];
    m_rootPath = GeneralUtils::AddTrailingBackslash(m_rootFolder);
    // The reserved line is replaced by a fixed text, whatever the file held there.
    m_reserved = QStringLiteral("Reserved");
    lines.erase(lines.begin(), lines.begin() + 4);
    lines.removeAll(QString());
    m_files = lines;
    noteFiles();
    // The bytes recorded are those fileBytes makes, not the bytes read, so a file with LF-only
    // endings or blank entries compares equal at close and is not rewritten unless the project
    // changed.
    m_writtenBytes = fileBytes();
    BuildTree();
    return true;
}

bool TProjectMan::CloseProject(QString *error)
{
    if (!IsOpen())
        return true;
    // A project closed as it was read leaves its file alone.
    const bool saved = fileBytes() == m_writtenBytes || SaveProject(error);
    Clear();
    return saved;
}

void TProjectMan::Clear()
{
    m_files.clear();
    noteFiles();
    m_fileName.clear();
    m_projectName.clear();
    m_version.clear();
    m_rootFolder.clear();
    m_rootPath.clear();
    m_reserved.clear();
    m_writtenBytes.clear();
    m_tree.clear();
    m_selected.clear();
    // The callback runs with the tree now empty, so whatever shows the tree can clear itself.
    if (OnTreeBuilt)
        OnTreeBuilt();
}

bool TProjectMan::requireOpen(QString *error) const
{
    if (IsOpen())
        return true;
    setError(error, NoProjectOpenMessage());
    return false;
}

bool TProjectMan::ContainsItem(const QString &path) const
{
    // Comparing normalized forms makes "/a/./b" and "/a/b" count as one entry; "/a/b/" is still a
    // separate folder entry.
    return m_normalizedFiles.contains(NormalizedPath(path));
}

void TProjectMan::noteFiles()
{
    m_normalizedFiles.clear();
    m_normalizedFiles.reserve(m_files.size());
    for (const QString &entry : std::as_const(m_files))
        m_normalizedFiles.insert(NormalizedPath(entry));
}

bool TProjectMan::AddItem(const QString &path, QString *error)
{
    if (!requireOpen(error))
        return false;
    if (isTooDeep(path)) {
        setError(error, TooDeepEntryMessage());
        return false;
    }
    QString entry = NormalizedPath(path);
    // A path that is not an existing file, whether a folder or missing, is stored as a folder
    // entry: "/site/img" becomes "/site/img/".
    if (!QFileInfo(entry).isFile())
        entry = GeneralUtils::AddTrailingBackslash(entry);
    // A duplicate is not added, but the tree is still rebuilt and the file saved.
    if (!ContainsItem(entry)) {
        m_files.append(entry);
        m_normalizedFiles.insert(NormalizedPath(entry));
    }
    BuildTree();
    return SaveProject(error);
}

bool TProjectMan::RemoveItem(const QString &path, QString *error)
{
    if (!requireOpen(error))
        return false;
    const QString removed = NormalizedPath(path);
    // Removing a folder entry such as "/site/img/" also removes every entry under it, such as
    // "/site/img/a.png" and "/site/img/sub/"; a file path removes only equal entries.
    const bool isFolder = removed.endsWith(kSlash);
    m_files.removeIf([&](const QString &entry) {
        const QString normalized = NormalizedPath(entry);
        return normalized == removed || (isFolder && normalized.startsWith(removed));
    });
    noteFiles();
    BuildTree();
    return SaveProject(error);
}

void TProjectMan::EndUpdate()
{
    m_updating = false;
    BuildTree();
}

bool TProjectMan::SaveProject(QString *error)
{
    if (!requireOpen(error))
        return false;
    // While updating this reports success without writing and leaves m_writtenBytes alone, so a
    // later CloseProject sees the difference and saves.
    if (m_updating)
        return true;
    const QByteArray bytes = fileBytes();
    if (!GeneralUtils::WriteFileText(bytes, m_fileName, error))
        return false;
    // Recorded only after a successful write.
    m_writtenBytes = bytes;
    return true;
}

QByteArray TProjectMan::fileBytes() const
{
    QStringList lines{m_projectName, QStringLiteral("Version=") + m_version, m_rootFolder, m_reserved};
    lines += m_files;
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += ByteKeepingText::Encode(line) + "\r\n";
    return bytes;
}

// The folder nodes made so far, each child found by its parent and its text in constant time: a
// project of many sibling folders builds in time linear in its entries, not in their square.
struct TProjectMan::FolderNodes {
    struct Child {
        qsizetype index; // in its parent's children
        int id;
    };
    // The key pairs the parent's id with the text, so folders with the same name under different
    // parents stay separate nodes.
    QHash<std::pair<int, QString>, Child> children; // by the parent's id and the child's text
    int nextId = 1;                                 // 0 is the root-folder node
};

void TProjectMan::addFolderNodes(const QString &entry, FolderNodes &made)
{
    QString folder = NormalizedPath(entry);
    // An existing file contributes its containing folder; any other entry, a missing file
    // included, is taken as a folder: "/site/img/a.png" gives "/site/img".
    if (QFileInfo(folder).isFile())
        folder = QFileInfo(folder).path();
    if (folder.endsWith(kSlash) && folder.size() > 1)
        folder.chop(1);
    const QString root = NormalizedPath(m_rootFolder);
    const QString rootPrefix = GeneralUtils::AddTrailingBackslash(root);
    // The root folder itself adds no node, since the root-folder node already stands for it.
    if (folder == root || folder + kSlash == rootPrefix)
        return;
    // An entry outside the root folder shows its whole path below the root-folder node.
    const QString below = folder.startsWith(rootPrefix) ? folder.mid(rootPrefix.size()) : folder;
    SidePanelNode *node = &m_tree.first().children.first();
    int id = 0;
    // For root "/site", the entry "/site/img/icons/" gives "img/icons", so "img" goes under the
    // root node and "icons" under "img"; an outside entry "/other/a/" splits into "other" and "a".
    for (const QString &component : below.split(kSlash, Qt::SkipEmptyParts)) {
        auto child = made.children.find({id, component});
        if (child == made.children.end()) {
            node->children.append(SidePanelNode{component, ProjectImages::Folder, {}, {}});
            // An index is stored rather than a pointer because appending to a children list may
            // move its elements, and only appends happen during a build.
            child = made.children.insert({id, component}, {node->children.size() - 1, made.nextId++});
        }
        node = &node->children[child->index];
        id = child->id;
    }
}

void TProjectMan::BuildTree()
{
    if (m_updating || !IsOpen())
        return;
    m_tree.clear();
    SidePanelNode project{m_projectName, ProjectImages::Project, {}, {}};
    project.children.append(SidePanelNode{rootNodeText(m_rootFolder), ProjectImages::Folder, {}, {}});
    m_tree.append(project);
    FolderNodes made;
    for (const QString &entry : std::as_const(m_files))
        addFolderNodes(entry, made);
    // After every rebuild the selection is reset to the root-folder node, held as the path of node
    // texts from the top.
    m_selected = QStringList{m_projectName, m_tree.first().children.first().text};
    if (OnTreeBuilt)
        OnTreeBuilt();
}

QString TProjectMan::FolderOfNode(const QStringList &nodePath) const
{
    // A node path runs from the project node through the root-folder node to folder names: ["p",
    // "site", "img", "icons"] gives m_rootPath + "img/icons" with a separator added, and a path of
    // two gives the root folder.
    if (nodePath.size() < 2)
        return {};
    if (nodePath.size() == 2)
        return GeneralUtils::AddTrailingBackslash(m_rootFolder);
    return GeneralUtils::AddTrailingBackslash(m_rootPath + nodePath.mid(2).join(kSlash));
}

QString TProjectMan::GetSelectedFolder(QString *error) const
{
    if (!requireOpen(error))
        return {};
    return FolderOfNode(m_selected);
}
