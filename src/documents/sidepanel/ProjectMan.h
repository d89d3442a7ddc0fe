#pragma once
// A project: a named list of files and folders below one root folder, kept in a small text file
// (*.vpf, lines ended by CR LF, read also with LF):
//   1  the project name
//   2  "Version=" + the version text (written back unchanged, never interpreted)
//   3  the root folder as the user gave it
//   4  "Reserved" (whatever stands there is ignored)
//   5… one entry a line: the full path of a file, or of a folder with a trailing "/"
//
// Paths are compared as the system names files: normalised ("a//b/./c" is "a/b/c") and with
// letter case significant. A folder holds what lies below it: an entry is inside the folder
// "/site/img/" when it starts with that text, which ends at a "/", so "/site/images/x.gif" and
// "/old/site/img/x.gif" are not inside it.
//
// The folder tree the side panel shows is built here as data (Tree()); the panel's view fills
// itself from it whenever OnTreeBuilt reports a new one. Errors are results: the routines that can
// fail return false and give the message to show.
#include "documents/sidepanel/SidePanelNode.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace ProjectImages {
constexpr int Project = 0;
constexpr int Folder = 1;
} // namespace ProjectImages

class TProjectMan
{
public:
    TProjectMan() = default;

    // Reads the project file and builds the tree. Errors: "Project File Not Found:" + two line
    // feeds + the path; the reason a file cannot be read (a size beyond what the program can hold);
    // ProjectTextProblem() for a file that is no project (no project is open after any of them).
    bool OpenProject(const QString &fileName, QString *error = nullptr);
    // Saves an open project when its entries or names changed since it was read or written, then
    // clears. A project closed without a change leaves its file untouched.
    bool CloseProject(QString *error = nullptr);
    // Empties the entries, file path, name, root folder and the tree.
    void Clear();
    bool IsOpen() const { return !m_fileName.isEmpty(); }

    // Adds a file, or a folder (anything that is not an existing file; it gets a trailing "/"),
    // unless it is listed already; rebuilds the tree and saves (both held back while locked). A path
    // of more than MaxEntryDepth names is refused with TooDeepEntryMessage().
    bool AddItem(const QString &path, QString *error = nullptr);
    // Removes the entry; a folder path (trailing "/") also removes everything inside the folder.
    // Rebuilds the tree and saves (both held back while locked).
    bool RemoveItem(const QString &path, QString *error = nullptr);
    // The entry list holds Path (normalised, letter case significant).
    bool ContainsItem(const QString &path) const;

    // While locked, BuildTree and SaveProject do nothing; EndUpdate unlocks and rebuilds.
    void BeginUpdate() { m_updating = true; }
    void EndUpdate();

    // Writes the project file, in one step, to the path it was opened from. Names are written as
    // the bytes they were read from.
    bool SaveProject(QString *error = nullptr);

    // Rebuilds the tree: the project node (image 0), below it the root-folder node (image 1, the
    // last component of the root folder, the whole root folder when that is empty, as for "/"),
    // below that one node per folder component of the entries. Selects the root-folder node and
    // reports OnTreeBuilt.
    void BuildTree();
    // The tree: empty, or the one project node.
    const QList<SidePanelNode> &Tree() const { return m_tree; }

    // The selected node as the texts of its path from the project node down; empty for none.
    QStringList SelectedNode() const { return m_selected; }
    void SelectNode(const QStringList &nodePath) { m_selected = nodePath; }
    // The full folder of the selected node with a trailing "/": the root folder for the
    // root-folder node, empty for none or the project node. Error "No Project is Currently Open.".
    QString GetSelectedFolder(QString *error = nullptr) const;
    // The folder a node path stands for (as GetSelectedFolder does for the selection).
    QString FolderOfNode(const QStringList &nodePath) const;

    QString FileName() const { return m_fileName; }
    QString ProjectName() const { return m_projectName; }
    QString Version() const { return m_version; }
    QString RootFolder() const { return m_rootFolder; }
    // The root folder with a trailing "/".
    QString RootPath() const { return m_rootPath; }
    QStringList Files() const { return m_files; }

    // Called after each rebuild of the tree (the panel refills its view and shows the selected folder).
    std::function<void()> OnTreeBuilt;

    // The most names an entry's path may have. The tree gets a node for each folder name, and the
    // tree and its view are walked level by level, so a deeper path would exhaust the stack.
    // No real path is refused: the system's longest (4096 bytes) holds at most 2048 names.
    static constexpr int MaxEntryDepth = 2048;
    static QString TooDeepEntryMessage();

    // A project file is lines of names: a NUL or another control character (but the tab) in it
    // shows a file of another kind (a picture, a video), whose bytes would be taken for paths.
    static bool IsProjectText(QByteArrayView bytes);
    static QString NotTextMessage();
    // The longest line a project file may hold: twice the system's longest path (4096 bytes), so
    // that no line of a real project comes near it and a file of another kind is told at once.
    static constexpr int MaxLineLength = 8192;
    // Why the bytes are no project file, empty when they are one: no text, fewer than four lines,
    // an entry too deep, a line longer than MaxLineLength, or an entry that is not a full path.
    static QString ProjectTextProblem(const QByteArray &bytes);

    // A path in the form in which entries are compared: "." and doubled "/" removed, ".." resolved,
    // a trailing "/" kept (a folder).
    static QString NormalizedPath(const QString &path);
    // True when Path lies in Folder or below it (both normalised; Folder taken as a folder).
    static bool IsInsideFolder(const QString &path, const QString &folder);

private:
    bool requireOpen(QString *error) const;
    // The file's bytes for the project as it stands.
    QByteArray fileBytes() const;
    // Notes the entries anew in the form in which they are looked up.
    void noteFiles();
    struct FolderNodes;
    void addFolderNodes(const QString &entry, FolderNodes &made);

    QString m_fileName;
    QStringList m_files;
    QSet<QString> m_normalizedFiles; // the entries, normalised: a lookup is one step, not a pass
    QString m_projectName;
    QString m_version;
    QString m_rootFolder;
    QString m_rootPath;
    QString m_reserved;
    bool m_updating = false;
    // The project as last read or written, in the bytes SaveProject would write for it.
    QByteArray m_writtenBytes;
    QList<SidePanelNode> m_tree;
    QStringList m_selected;
};

// The message of the project routines when no project is open.
QString NoProjectOpenMessage();
