/*
 * Saving a document tab: Save, Save As, Save All, the write itself, and the hidden preview copy.
 * Each routine resolves its index through target(), which maps -1 to the active tab and records
 * whether that tab is the one shown. Save and Save As route templates, untitled snippets and
 * untitled documents, and then end in DocumentWrite. DocumentWrite checks for outside changes and
 * pulls the visual editor's text into the store. For text files it then adds the footer and
 * rewrites links and line ends. Last it writes the stored bytes and updates the record, recent
 * files, stamps and caption.
 */
#include "documents/DocumentSaving.h"

#include "common/FileLinks.h"
#include "common/GeneralUtils.h"
#include "common/PreviewCopies.h"
#include "common/TemporaryFiles.h"
#include "documents/DocumentCaptions.h"
#include "documents/DocumentFileDialogs.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/OverwriteCheck.h"
#include "documents/RecentFiles.h"
#include "documents/VisualEditorBridge.h"
#include "documents/dialogs/SaveSnippetForm.h"
#include "documents/editor/SynMemo.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "platform/StartupGlobals.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The bookmark number that holds the shown code view's caret during a write; it is cleared
// afterwards.
constexpr int SaveCaretBookmark = 9;
// Its presence in a page means the footer is already there.
const QByteArray creditMarker = QByteArrayLiteral("::: Made with Velvor : ");

struct Target {
    DocumentWorkspace *ws = nullptr;
    TDocumentRec *record = nullptr;
    int index = -1;
    bool active = false;
};

Target target(int index)
{
    Target t;
    t.ws = Workspace();
    if (!t.ws)
        return t;
    if (index == -1)
        index = t.ws->ActiveIndex();
    t.record = t.ws->Record(index);
    t.index = index;
    // The index alone is not enough: only a record that is also the one on screen counts as
    // active, and only such a record reads its view from the live editors.
    t.active = t.record && index == t.ws->ActiveIndex() && t.record == t.ws->ShownRecord();
    return t;
}

bool inCodeView(const Target &t)
{
    // For the shown tab the presence of a visual editor decides; for any other tab, the page it
    // last showed.
    return t.active ? !t.ws->ActiveVisualEditor()
                    : t.record->ViewMode == WorkspaceHost::CodePage;
}

QString folderOf(const QString &fileName)
{
    // The file's absolute folder with AddTrailingBackslash's ending. DocumentSaveTempFile compares
    // this form with PrivateTempFolder().
    return GeneralUtils::AddTrailingBackslash(QFileInfo(fileName).absolutePath());
}

void showWriteFailure(const QString &fileName, const QString &error, QWidget *parent)
{
    ShowPrompt({.text = QStringLiteral("The following file could not be saved:\n\n") + fileName + QStringLiteral("\n\n")
                        + error,
                .caption = QStringLiteral("Save"),
                .icon = PromptIcon::Error,
                .buttons = PromptButton::Ok,
                .parent = parent});
}

// The footer goes in once, before the first "</body>" (any case) of a page that has none yet.
void addCreditFooter(const Target &t)
{
    // The flag is cleared first, so the footer is tried once per request, even when the page
    // already has a marker or has no "</body>".
    t.record->AddCreditFooter = false;
    const QByteArray text = t.ws->StoredText(*t.record);
    if (text.contains(creditMarker))
        return;
    // Lower-casing keeps every byte at its offset, so the position found applies to text itself.
    const qsizetype bodyEnd = text.toLower().indexOf("</body>");
    if (bodyEnd < 0)
        return;
    // An empty range at bodyEnd inserts the footer just before "</body>", in the document's stored
    // line-end style.
    t.ws->ReplaceStoredRanges(*t.record,
                              {{bodyEnd, bodyEnd, ConvertLineEnds(CreditFooter(), t.ws->StoredLineEnds(*t.record))}});
}

// An inactive document whose extension asks for LF line ends is written with LF.
void applyUnixLineEnds(const Target &t)
{
    if (!GeneralUtils::ExtensionInList(t.record->FileName, Globals().UnixLineEndExts))
        return;
    const QByteArray text = t.ws->StoredText(*t.record);
    std::vector<DocumentWorkspace::ByteReplacement> replacements;
    // Each CRLF gets the range [at, at + 1), which drops the CR and keeps the LF: "a\r\nb" becomes
    // "a\nb". The search goes on after the pair.
    for (qsizetype at = text.indexOf("\r\n"); at >= 0; at = text.indexOf("\r\n", at + 2))
        replacements.push_back({at, at + 1, {}});
    t.ws->ReplaceStoredRanges(*t.record, replacements);
    // The store is marked as LF from now on, so later inserts such as the footer use LF.
    t.ws->SetStoredLineEnds(*t.record, LineEndStyle::Lf);
}

QString askReplaceAppended(const QString &name, QWidget *parent, bool &again)
{
    // Yes returns the name, and No sets again so the dialog opens once more. Cancel, or any other
    // answer, returns empty and ends Save As.
    again = false;
    switch (ShowPrompt({.text = QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(name),
                        .caption = QStringLiteral("Save As"),
                        .icon = PromptIcon::Question,
                        .buttons = PromptButton::Yes | PromptButton::No | PromptButton::Cancel,
                        .parent = parent})) {
    case PromptButton::Yes: return name;
    case PromptButton::No: again = true; return {};
    default: return {};
    }
}

} // namespace

QByteArray CreditFooter()
{
    // It opens and closes with "\n", which addCreditFooter converts to the document's line ends;
    // the marker inside keeps it from being added twice.
    return QByteArrayLiteral("\n<div style=\"font:normal 11px arial,sans-serif;text-align:center; margin:1em auto;\">")
           + creditMarker + "<a href=\"" + MakerWebAddress.toUtf8()
           + "\" title=\"HTML - FTP - Flash\" style=\"text-decoration: none\"> Web Design Software &amp; "
             "Website Hosting</a> :::</div>\n";
}

bool DocumentSave(int index)
{
    const Target t = target(index);
    if (!t.record)
        return false;
    if (t.record->DocKind == dkTemplate) {
        // Yes turns the template into a normal document and saves over its file through a second
        // call, which then takes the plain path; No goes to Save As.
        if (ShowPrompt(
                {.text = QStringLiteral("The following file is a template file:\n\n") + t.record->FileName
                         + QStringLiteral("\n\nDo you wish to save the file? Saving the file will permanently change "
                                          "the template.\n\nUse Save As to save the file as another name to "
                                          "preserve the template file."),
                 .caption = QStringLiteral("Save Template File"),
                 .buttons = PromptButton::Yes | PromptButton::No,
                 .parent = t.ws->Host().Window()})
            == PromptButton::Yes) {
            t.record->DocKind = dkNormal;
            return DocumentSave(t.index);
        }
        return DocumentSaveAs(t.index);
    }
    if (t.record->DocKind == dkSnippet && t.record->Untitled) {
        // The snippet form supplies the name from the text; an empty name means cancelled. The
        // host reloads its snippets only after a successful write.
        QString fileName;
        ExecuteSaveSnippet(GetDocumentBytesByIndex(t.index), fileName);
        if (fileName.isEmpty())
            return false;
        t.record->FileName = fileName;
        t.record->Untitled = false;
        if (!DocumentWrite(t.index))
            return false;
        t.ws->Host().ReloadSnippets();
        return true;
    }
    // Other untitled documents need a name first; named documents are written directly.
    if (t.record->Untitled)
        return DocumentSaveAs(t.index);
    return DocumentWrite(t.index);
}

bool DocumentSaveAs(int index)
{
    const Target t = target(index);
    if (!t.record)
        return false;
    const QString name = ChooseSaveAsFileName(t.index, t.record->FileName);
    if (name.isEmpty())
        return false;
    const QString oldName = t.record->FileName;
    const bool oldUntitled = t.record->Untitled;
    const bool oldFooter = t.record->AddCreditFooter;
    // The footer is requested only on the first save of an untitled document, and only to an .htm
    // or .html name (any case). A Save As of a named document turns it off.
    t.record->AddCreditFooter = t.record->Untitled
                                && GeneralUtils::ExtensionInList(name, QStringLiteral("*.htm;*.html"));
    t.record->FileName = name;
    t.record->Untitled = false;
    if (DocumentWrite(t.index))
        return true;
    // Nothing was written: the document keeps its old name and state.
    t.record->FileName = oldName;
    t.record->Untitled = oldUntitled;
    t.record->AddCreditFooter = oldFooter;
    UpdateTabCaption(t.index);
    return false;
}

QString ChooseSaveAsFileName(int index, const QString &suggested)
{
    const Target t = target(index);
    if (!t.record)
        return {};
    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    // Untitled documents start in the working folder, others in their own file's folder.
    request.folder = t.record->Untitled ? Globals().WorkingFolder : folderOf(t.record->FileName);
    const QString masks = Globals().HTMLFileExts + QLatin1Char(';') + Globals().ServerFileExts;
    // One joined list of masks serves as both caption and pattern; QtFileFilter then drops the
    // caption's pattern list in favour of its own form.
    request.filter = QStringLiteral("HTML Files (") + masks + QStringLiteral(")|") + masks
                     + QStringLiteral("|All Files (*.*)|*.*");
    request.fileName = suggested;
    request.parent = t.ws->Host().Window();
    for (;;) {
        const QStringList chosen = RunFileDialog(request);
        if (chosen.isEmpty())
            return {};
        QString name = chosen.first();
        const QString extension = GeneralUtils::ExtractFileExt(name);
        bool appended = false;
        // "page" becomes "page.html", and "page." becomes "page.html". Only such an added ".html"
        // is checked against an existing file here; a name typed with an extension is returned
        // without this question.
        if (extension.isEmpty()) {
            name += QStringLiteral(".html");
            appended = true;
        } else if (extension == QLatin1String(".")) {
            name += QStringLiteral("html");
            appended = true;
        }
        if (!appended || !QFileInfo::exists(name))
            return name;
        bool again = false;
        const QString answer = askReplaceAppended(name, request.parent, again);
        if (!again)
            return answer;
        // After No, the dialog opens again with the name as typed, without the added extension.
        request.fileName = chosen.first();
    }
}

bool DocumentSaveAll()
{
    DocumentWorkspace *ws = Workspace();
    if (!ws)
        return false;
    // Tabs are saved from last to first. The first cancel or failure stops the walk and returns
    // false, leaving the tabs before it unsaved.
    for (int index = ws->Count() - 1; index >= 0; --index)
        if (!DocumentSave(index))
            return false;
    return true;
}

QByteArray GetDocumentBytesByIndex(int index)
{
    const Target t = target(index);
    if (!t.record)
        return {};
    // For the shown tab in the visual view, the visual text is stored first, so the bytes include
    // edits not yet stored.
    if (t.active && !inCodeView(t))
        StoreVisualText();
    return t.ws->StoredText(*t.record);
}

bool DocumentWrite(int index)
{
    const Target t = target(index);
    if (!t.record)
        return false;
    // Another program's newer version is overwritten only when the user says so.
    if (!ConfirmOverwriteOfOutsideChange(t.index))
        return false;
    TSynMemo &editor = *t.ws->SynEditor();
    const bool codeView = inCodeView(t);
    // The caret is kept only for the shown code view, across the footer and link rewriting that
    // replace stored text.
    const bool keepCaret = t.active && codeView;
    if (keepCaret)
        editor.SetBookmark(SaveCaretBookmark);
    if (t.active && !codeView)
        StoreVisualText();

    // A binary file is written back exactly as it is: no footer, no link or line-end rewriting.
    if (!GeneralUtils::LooksBinary(t.ws->StoredText(*t.record))) {
        // The footer goes in only when the document is in the code view; otherwise the request
        // stays for a later write.
        if (t.record->AddCreditFooter && codeView)
            addCreditFooter(t);
        ConvertFileLinksToRelative(t.index, t.record->FileName);
        if (!t.active)
            applyUnixLineEnds(t);
    }

    // The bytes are taken after every rewrite, so SavedText equals what went to disk.
    const QByteArray bytes = t.ws->StoredText(*t.record);
    QString error;
    const bool written = GeneralUtils::WriteFileText(bytes, t.record->FileName, &error);
    if (written) {
        // Only after a successful write are the record's saved text, flags and stamps updated,
        // leftover temporary files removed and the store marked saved.
        t.record->SavedText = bytes;
        if (t.active && !codeView)
            t.ws->VisualEditor()->SetModified(false);
        RecentFiles::AddRecentFile(t.record->FileName);
        t.record->Modified = false;
        t.record->ChangedOutside = false;
        NoteDocumentFileState(*t.record);
        TemporaryFiles::RemoveLeftovers(t.record->FileName);
        t.ws->MarkStoreSaved(*t.record);
        UpdateTabCaption(t.index);
    }
    // The caret comes back whether or not the write succeeded; the failure prompt follows it.
    if (keepCaret) {
        editor.GotoBookmark(SaveCaretBookmark);
        editor.ClearBookmark(SaveCaretBookmark);
    }
    if (!written) {
        showWriteFailure(t.record->FileName, error, t.ws->Host().Window());
        return false;
    }
    t.ws->Host().UpdateDocumentStatus();
    return true;
}

void ConvertFileLinksToRelative(int index, const QString &fileName)
{
    const Target t = target(index);
    if (!t.record)
        return;
    const QByteArray text = t.ws->StoredText(*t.record);
    std::vector<DocumentWorkspace::ByteReplacement> replacements;
    // Every range is an offset into the same text, read once, and all of them go to
    // ReplaceStoredRanges in one call.
    for (const FileLink &link : FindFileLinks(text))
        replacements.push_back(
            {link.start, link.end, RelativeFileLink(text.mid(link.start, link.end - link.start), fileName)});
    t.ws->ReplaceStoredRanges(*t.record, replacements);
}

QString GetDocumentTempFileName(int index)
{
    const Target t = target(index);
    if (!t.record)
        return {};
    // Only named here: the copy is made when a browser is to show it (DocumentSaveTempFile).
    if (t.record->TempFileName.isEmpty()) {
        // Untitled documents name their copy in the working folder; an empty folder falls back to
        // the private temporary folder.
        const QString documentFolder = t.record->Untitled ? Globals().WorkingFolder : folderOf(t.record->FileName);
        t.record->TempFileName =
            TemporaryFiles::NewPreviewCopyName(documentFolder.isEmpty() ? PrivateTempFolder() : documentFolder);
    }
    return t.record->TempFileName;
}

bool DocumentSaveTempFile(int index)
{
    const Target t = target(index);
    if (!t.record)
        return false;
    // The bytes are gathered first, which stores the visual text of a shown visual tab.
    const QByteArray bytes = GetDocumentBytesByIndex(t.index);
    // copy refers to the record's field, so each new name tried is kept in the record for later
    // calls.
    QString &copy = t.record->TempFileName;
    GetDocumentTempFileName(t.index);
    // A name another file holds is left to it for a new one; a folder where the copy cannot be
    // written (read-only, full) leaves it to the private temporary folder, where the copy needs
    // no record, as it goes with the run.
    constexpr int namesTried = 8;
    PreviewCopies::Outcome outcome;
    // Up to 8 names are tried. Written returns true. A failure in the private folder stops at
    // once. A taken name gets a new name in the same folder, and any other failure a new name in
    // the private folder. Example: a read-only document folder fails on the first try, the second
    // name lies in the private folder, and that write returns true.
    for (int attempt = 0; attempt < namesTried; ++attempt) {
        const QString folder = folderOf(copy);
        const bool privateFolder = folder == PrivateTempFolder();
        outcome = PreviewCopies::Write(copy, bytes, privateFolder ? QString() : Globals().UserFolder);
        if (outcome.status == PreviewCopies::Status::Written)
            return true;
        if (outcome.status == PreviewCopies::Status::Failed && privateFolder)
            break;
        copy = TemporaryFiles::NewPreviewCopyName(outcome.status == PreviewCopies::Status::NameTaken ? folder
                                                                                                     : PrivateTempFolder());
    }
    // Reached after 8 tries or a failure in the private folder; it shows the last name tried and
    // its error.
    ShowPrompt({.text = QStringLiteral("[DocumentSaveTempFile] - ERROR: Unable to Create Temp File: \n\n") + copy
                        + (outcome.error.isEmpty() ? QString() : QStringLiteral("\n\n") + outcome.error),
                .caption = ApplicationTitle(),
                .buttons = PromptButton::Ok,
                .parent = t.ws->Host().Window()});
    return false;
}

QString GetDocumentLinkBase(int index)
{
    const Target t = target(index);
    // Untitled documents have no base. Named ones use the preview copy's path, which starts in the
    // document's folder, or lies in the private temporary folder once DocumentSaveTempFile has
    // moved it there.
    if (!t.record || t.record->Untitled)
        return {};
    return GetDocumentTempFileName(t.index);
}
