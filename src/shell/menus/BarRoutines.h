#pragma once
// Submenus filled from the program's state at the moment they open: the user's applications, the
// saved bar layouts, the server profiles with their folders and the quick links to open documents,
// to the files around the active document and to their anchors. Every entry is an ordinary
// command item: its number and its data (caption, description, hint) are all a click needs.
#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

class CommandBars;
class QMenu;

// An open document as the quick-link menus see it.
struct OpenDocumentLink {
    QString fileName;
    bool untitled = false;
};

// What the quick-link menus read of the open documents.
class QuickLinkDocuments
{
public:
    virtual ~QuickLinkDocuments() = default;
    // Every document tab, in tab order.
    virtual QList<OpenDocumentLink> OpenDocuments() const = 0;
    // The text of the open document of exactly that file name, the active one as the editor holds
    // it now; nothing when no such document is open.
    virtual std::optional<QByteArray> DocumentText(const QString &fileName) const = 0;
    // The active document; nothing when no document is open.
    virtual std::optional<OpenDocumentLink> ActiveDocument() const = 0;
};

class TBarRoutines
{
public:
    TBarRoutines(CommandBars &bars, const QuickLinkDocuments &documents);

    // Five entries from [AppDescription] and [Application] of the INI file.
    void BuildApplicationsMenu(QMenu *menu, const QString &iniPath) const;
    // The three fixed items, then one entry for every "*.tb" layout in Folder.
    void BuildToolbarConfigMenu(QMenu *menu, const QString &folder) const;
    // One submenu per server profile (filled with its folders when it opens), then "Add or Edit
    // Servers...".
    void BuildUploadMenu(QMenu *menu) const;
    // The remote folders of the profile that the submenu's description names.
    void BuildServerFolderMenu(QMenu *menu) const;

    // One entry per document tab: a disabled one for an untitled document, else a submenu of its
    // anchors.
    void BuildQuickLinkOpenMenu(QMenu *menu);
    // "(Top of file)" and the sorted anchors of the open document the submenu's caption names.
    void BuildAnchorMenu(QMenu *menu);
    // The parent folder, the subfolders and the files of a folder: the active document's folder
    // for the top menu (Top), else the folder the submenu's description names.
    void BuildRelativeLinkMenu(QMenu *menu, bool top);
    // "(Top of file)" and the sorted anchors of the page on disk that the submenu describes.
    void BuildFileAnchorMenu(QMenu *menu);

    // The folder the relative-link menu shows now, or the file whose anchors a submenu shows.
    QString QuickLinkFolder;

private:
    void addAnchorEntries(QMenu *menu, const QString &fileName, const QByteArray &names, int noAnchorsNumber);

    CommandBars &m_bars;
    const QuickLinkDocuments &m_documents;
};
