// The main window's first show and activation, its close and its destruction.
#include "shell/MainWindow.h"

#include "commands/CommandNumbers.h"

#include "visual/EditorPageHandOvers.h"
#include "visual/PreviewTest.h"

#include "common/GeneralUtils.h"
#include "documents/DocumentHandOvers.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/EditorStartup.h"
#include "documents/RecentFiles.h"
#include "platform/AppPaths.h"
#include "platform/EndingReports.h"
#include "platform/PromptService.h"
#include "platform/ShownReport.h"
#include "platform/SplashForm.h"
#include "platform/StartupGlobals.h"
#include "platform/WindowLayout.h"
#include "platform/WindowPosition.h"
#include "shell/Startup.h"
#include "shell/bars/CommandBars.h"
#include "shell/help/TipOfTheDayForm.h"
#include "shell/menus/BarRoutines.h"
#include "shell/sidepanel/SidePanel.h"
#include "visual/Thesaurus.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTabWidget>

namespace {

// Version stamp of the bar layouts this window writes; a layout of another shape is not applied.
constexpr int barLayoutVersion = 1;

} // namespace

void TfrmVHEditor::FormShow()
{
    // Without a window manager no one else gives the new window the keyboard: its shortcuts
    // would be lost until a click.
    activateWindow();
    ReportMainWindowShown();
    UpdateCommandStates();
}

void TfrmVHEditor::FormActivate()
{
    if (!FFirstActivation)
        return;
    FFirstActivation = false;
    HideSplash();
    // Settings files that were there but could not be read: the window goes on without them.
    ReportUnreadSettings(m_unreadBarLayout ? QList<IniFiles::FileFailure>{*m_unreadBarLayout}
                                           : QList<IniFiles::FileFailure>());
    ReportUnfinishedSaves();
    if (m_setAsideBarLayout)
        ShowPrompt({.text = *std::exchange(m_setAsideBarLayout, std::nullopt),
                    .caption = QStringLiteral("Settings"),
                    .icon = PromptIcon::Warning,
                    .parent = this});
    // What the last run could not write as a termination signal ended it.
    ShowReportsOfLastEnd();
    if (FStartState == 1)
        setWindowState(windowState() | Qt::WindowMaximized);
    if (pcEditor->currentIndex() == WorkspaceHost::CodePage) {
        m_workspace->FEditorView = EditorView::Code;
    } else if (pcEditor->currentIndex() == WorkspaceHost::VisualPage) {
        m_workspace->FEditorView = EditorView::Visual;
    } else {
        AddDebugLog(QStringLiteral("WARNING: pcEditor.ActivePageDefault is not Coder or Design."));
        m_workspace->FEditorView = EditorView::Code;
    }
    pcEditor->setTabVisible(WorkspaceHost::VisualPage, !(Settings && Settings->NoVisualTab));
    pcEditor->setTabVisible(WorkspaceHost::PreviewPage, !(Settings && Settings->PreviewTabHidden));
    pnlSidePanel->SetSidePanelStartMode(true, false);
    OpenStartupDocuments(this, m_arguments, Globals().StartupDocMode, RecentFileList.value(0),
                         [this] { RunCommand(Cmd::NewBlank); });
    RunStartCommands([this](int number) { RunCommand(number); });
    // The document opened at start takes the keys typed into the window.
    FocusEditor();
    // Last, over the documents just opened; its "Show at Startup" box decides the next start.
    ShowTipOfTheDayForm(false);
}

void TfrmVHEditor::closeEvent(QCloseEvent *event)
{
    if (!FClosing && !FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

bool TfrmVHEditor::FormCloseQuery()
{
    // Taken before anything else; a refused close writes it at once, an accepted one with the
    // rest of brisk.ini (FormClose).
    saveWindowState();
    for (int index = m_workspace->Count() - 1; index >= 0; --index) {
        if (!DocumentClose(index)) {
            IniFiles::Update(Globals().IniPath, [position = *m_closingPosition](IniDocument &ini) {
                GeneralUtils::StoreWindowPosition(ini, position);
                return true;
            });
            m_closingPosition.reset();
            return false;
        }
    }
    FClosing = true;
    saveBarLayout();
    return true;
}

void TfrmVHEditor::FormClose()
{
    // The start-up preferences with the rest of what the program holds of brisk.ini, in one write.
    SaveHeldSettings(heldWindowSettings());
}

void TfrmVHEditor::SaveSettingsOfClose()
{
    if (FClosing)
        return;
    saveWindowState();
    FClosing = true;
    saveBarLayout();
    FormClose();
}

void TfrmVHEditor::saveWindowState()
{
    m_closingPosition = GeneralUtils::TakeWindowPosition(this);
    if (Settings)
        Settings->ViewPanelLast = pnlSidePanel->FPanelPinned;
}

IniFiles::IniStore TfrmVHEditor::heldWindowSettings()
{
    return [this](IniDocument &ini) {
        StoreNonPreviewLists(ini);
        if (m_closingPosition)
            GeneralUtils::StoreWindowPosition(ini, *m_closingPosition);
    };
}

void TfrmVHEditor::saveBarLayout()
{
    // A file the start could not read (damaged, a pipe, a link leading nowhere) is left as it is,
    // as the start said: it is neither written over nor written through.
    if (Settings && Settings->SaveToolbar && !m_unreadBarLayout)
        SaveToolbarLayout(QStringLiteral("toolbar.dat"));
}

TfrmVHEditor::~TfrmVHEditor()
{
    qApp->removeEventFilter(this);
    // The saves of the end of the program: the recent files, brisk.ini in one write with what the
    // window holds, links.ini; then the one message about any of them that could not be written.
    FinishEditor(heldWindowSettings());
    KeepEndingReportsForNextStart();
    // Records still open are freed with the workspace, before the editor it shares goes.
    SetDocumentHandOvers(nullptr);
    SetEditorPageHandOvers(nullptr);
    SetWorkspace(nullptr);
    m_workspace->SetVisualEditor(nullptr);
    m_workspace.reset();
    if (frmVHEditor == this)
        frmVHEditor = nullptr;
}

void TfrmVHEditor::LoadToolbarLayout(const QString &fileName, bool quiet)
{
    const QString path = Globals().UserFolder + fileName;
    // A pipe or a device in the file's place is neither waited on nor read.
    GeneralUtils::FileReadFailure failure;
    const std::optional<QByteArray> layout = GeneralUtils::ReadRegularFile(path, &failure);
    const QFileInfo there(path);
    // A damaged or foreign layout changes nothing: the bars stay as they are.
    QString damage;
    const bool restored = layout && WindowLayout::Restore(*this, *layout, barLayoutVersion, &damage);
    if (layout && !restored)
        failure.reason = QStringLiteral("It is not a whole toolbar layout. ") + damage;
    if (!restored && (there.exists() || there.isSymLink())) {
        // At start, a layout file read whole but damaged is set aside once, renamed beside it, so
        // that the default layout is used and saved; the start says so. Any other file that could
        // not be read is told with the other settings files, and left as it is. A layout asked
        // for by name is told of at once.
        const QString setAside =
            quiet && layout && !there.isSymLink() ? GeneralUtils::SetFileAside(path, QStringLiteral(".damaged")) : QString();
        if (!setAside.isEmpty())
            m_setAsideBarLayout = QStringLiteral("The toolbar layout could not be read:\n\n") + path + QLatin1Char('\n')
                                  + failure.reason + QStringLiteral("\n\nIt was set aside as:\n") + setAside
                                  + QStringLiteral("\n\nThe default layout is used, and saved at exit.");
        else if (quiet)
            m_unreadBarLayout = IniFiles::FileFailure{path, failure.reason};
        else
            ShowPrompt({.text = QStringLiteral("The toolbar file could not be read:\n\n") + path + QLatin1Char('\n')
                                + failure.reason,
                        .caption = ApplicationTitle(),
                        .icon = PromptIcon::Warning,
                        .parent = this});
    } else if (!restored && !quiet) {
        ShowPrompt({.text = QStringLiteral("The toolbar file could not be found:\n\n") + path,
                    .caption = ApplicationTitle(),
                    .icon = PromptIcon::Information,
                    .parent = this});
    }
    // Without the thesaurus's word lists its item has nothing to offer.
    if (!Thesaurus::IsInstalled())
        if (QAction *thesaurus = m_bars->Action(QStringLiteral("miThesaurus")))
            thesaurus->setVisible(false);
    UpdateCommandStates();
}

void TfrmVHEditor::SaveToolbarLayout(const QString &fileName)
{
    // The layout is a convenience: a failed write keeps the old file, says why and goes on. An
    // unchanged layout is not written again.
    const QByteArray layout = saveState(barLayoutVersion);
    const QString path = Globals().UserFolder + fileName;
    QByteArray stored;
    if (GeneralUtils::ReadFileText(path, stored) && stored == layout)
        return;
    QString error;
    if (GeneralUtils::WriteFileText(layout, path, &error))
        return;
    ReportWriteFailure({.text = QStringLiteral("The toolbar layout could not be saved.\n\n") + error,
                        .caption = ApplicationTitle(),
                        .icon = PromptIcon::Warning,
                        .parent = this});
}
