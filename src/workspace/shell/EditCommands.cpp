// The edit commands (20201-20240).
#include "workspace/shell/MainWindow.h"

#include "common/IniUnit.h"
#include "common/StringUtils.h"
#include "platform/AppPaths.h"
#include "workspace/documents/DocumentText.h"
#include "workspace/documents/Documents.h"
#include "workspace/documents/editor/SynMemo.h"
#include "commands/CommandAvailability.h"
#include "workspace/shell/PasteLinesAsTable.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>

namespace {

// The characters after which Proper Case starts a capital when brisk.ini names none.
const QByteArray defaultProperCaseDelimiters = QByteArrayLiteral("\" ;:.!?");

} // namespace

// The three find commands run before the open-document check, so they work with no document open.
// Every other number needs a document and is matched against the switch for the active page. Find
// numbers still pass through the later switches, where they match nothing.
void TfrmVHEditor::DoEditCommand(int number, const QString &caption)
{
    switch (number) {
    case 20233: ExtendedFind(); break;
    case 20234: ReplaceEx(); break;
    case 20239: FindNextHit(); break;
    default: break;
    }
    // Returning here also skips UpdateEditStates, which runs only when a document is open.
    if (!HasOpenDocuments())
        return;
    FocusEditor();
    // The page chooses which switch applies. For example, Undo (20201) on the visual editor page
    // matches nothing and only refreshes the edit states.
    const ::EditorPage page = ActivePage();
    if (page == EditorPage::CodeEditor) {
        switch (number) {
        case 20201: SynEditor->Undo(); break;
        case 20202: SynEditor->Redo(); break;
        case 20210: SynEditor->CutToClipboard(); break;
        case 20211: SynEditor->CopyToClipboard(); break;
        case 20212: SynEditor->PasteFromClipboard(); break;
        case 20213: SynEditor->DeleteSelection(); break;
        case 20214: SynEditor->SelectAll(); break;
        // Kind 0 gives upper case and 1 gives lower case; 2, like any other value, gives Proper
        // Case.
        case 20221: ChangeCase(0); break;
        case 20222: ChangeCase(1); break;
        case 20224: StripSelectedTags(); break;
        case 20232: ChangeCase(2); break;
        case 20235: SynEditor->IndentSelection(); break;
        case 20236: SynEditor->OutdentSelection(); break;
        default: break;
        }
    }
    // Both editing pages; the visual editor's own commands come with it.
    if (page == EditorPage::CodeEditor || page == EditorPage::VisualEditor) {
        switch (number) {
        // The menu caption, converted to UTF-8, is the first argument, and the other two are
        // empty.
        case 20238: InsertTagPair(caption.toUtf8(), {}, {}); break;
        case 20240: PasteLinesAsTable(); break;
        default: break;
        }
    }
    UpdateEditStates();
}

// Proper Case reads its delimiters from the Propercase key of the Cases section in the file at
// IniPath. An empty or missing value falls back to defaultProperCaseDelimiters.
void TfrmVHEditor::ChangeCase(int kind)
{
    if (!HasOpenDocuments())
        return;
    const QByteArray selection = SynEditor->SelText();
    // An empty selection leaves the text unchanged, so nothing is replaced.
    if (selection.isEmpty())
        return;
    QByteArray changed;
    switch (kind) {
    case 0: changed = selection.toUpper(); break;
    case 1: changed = selection.toLower(); break;
    default: {
        QByteArray delimiters = Ini_Unit::IniReadBytes(IniPath, QStringLiteral("Cases"), QStringLiteral("Propercase"), {});
        if (delimiters.isEmpty())
            delimiters = defaultProperCaseDelimiters;
        changed = StringUtils::ToProperCase(selection, delimiters);
        break;
    }
    }
    // The changed text stays selected.
    const int start = SynEditor->SelStart();
    const int length = SynEditor->SelLength();
    SynEditor->SetSelText(changed);
    SynEditor->SetSelStart(start);
    SynEditor->SetSelLength(length);
}

// Unlike ChangeCase, this does not check for open documents. An empty selection leaves the text
// untouched.
void TfrmVHEditor::StripSelectedTags()
{
    const QByteArray selection = SynEditor->SelText();
    if (!selection.isEmpty())
        SynEditor->SetSelText(StringUtils::StripTags(selection));
}

void TfrmVHEditor::PasteLinesAsTable()
{
    // The clipboard text, converted to UTF-8, goes through LinesAsTableStart. Its result is the
    // first argument of InsertTagPair and "</table>" is the second.
    InsertTagPair(LinesAsTableStart(QApplication::clipboard()->text().toUtf8()), QByteArrayLiteral("</table>"), {});
}

// Extended Find and its results come later.
void TfrmVHEditor::ExtendedFind()
{
    // The command number is passed so the message names this menu item.
    ShowNotAvailableYet(20233);
}

void TfrmVHEditor::ReplaceEx()
{
    ShowNotAvailableYet(20234);
}

void TfrmVHEditor::FindNextHit()
{
    ShowNotAvailableYet(20239);
}
