#pragma once
// The record of one open document tab.
#include "documents/DiskStamp.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/FileObject.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Document kinds.
enum DocumentKind { dkNormal = 0, dkTemplate = 1, dkSnippet = 2 };

struct TDocumentRec {
    int FileType = 0; // file type index of the source editor (2 HTML for new documents)
    int DocKind = dkNormal;
    WorkspaceHost::Page ViewMode = WorkspaceHost::CodePage; // the page last shown
    QString FileName;                                       // full name; "Untitled<n>.html" for a new document
    bool ShowGutter = false;
    bool ShowLineNumbers = false;
    bool Modified = false; // the text differs from the file (see DocumentIsModified)
    int PreviewHeight = 0; // split-screen preview
    bool PreviewVisible = false;
    bool CaretToBodyEnd = false; // put the caret before "</body>" when the page is shown
    int SelStart = 0;            // selection kept while the tab is inactive (-1 new)
    int SelLength = 0;
    QString TempFileName;  // the hidden preview copy, made on demand
    bool Untitled = false; // never saved
    bool WordWrap = false;
    QString BaseFolder;           // base handed to the visual editor
    bool AddCreditFooter = false; // add the credit footer on the next write
    QByteArray SavedText;         // the bytes last read from or written to the file
    // The document's text store and view state for the shared source editor. While the tab is
    // inactive the store holds the document's text (its "stored text"), so no second copy is
    // kept; DocumentWorkspace::StoredText reads it.
    std::unique_ptr<TFileObject> EditorState;
    bool ChangedOutside = false; // the text was replaced while the tab was inactive
    // The file as last read or written; a save over a file that differs from it asks first.
    DiskStamp ReadStamp;
    // The file as the user last heard of it; a window activation asks only about a newer change.
    DiskStamp SeenStamp;
};
