/*
 * Catches key presses application-wide and keeps those aimed at widgets of the main window.
 * Through KeyDownAction it turns them into editor changes, panel and setting toggles, or clicks on
 * named menu items via the menuClick hook. Returning true from the filter consumes the press.
 */
#include "shell/windowinput/WindowKeys.h"

#include "commands/CommandServices.h"
#include "documents/DocumentText.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "documents/editor/SynMemo.h"
#include "shell/bars/CommandBars.h"
#include "shell/extras/ExtrasPanel.h"
#include "shell/windowinput/WindowInputRules.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <QWidget>

using namespace WindowInputRules;

namespace {

TSynMemo *activeCodeEditor()
{
    DocumentWorkspace *ws = Workspace();
    return ws && IsCodeEditorActive() ? ws->SynEditor() : nullptr;
}

} // namespace

TWindowKeys::TWindowKeys(QWidget &window, CommandBars &bars, WindowCommandHost &host, WindowKeyHooks hooks)
    : QObject(&window), m_window(window), m_bars(bars), m_host(host), m_hooks(std::move(hooks))
{
    // Installed on the application so presses reach this filter before the focused control handles
    // them; the destructor removes it again.
    qApp->installEventFilter(this);
}

TWindowKeys::~TWindowKeys()
{
    qApp->removeEventFilter(this);
}

bool TWindowKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // Only keys meant for this window, not those of its dialogs.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != &m_window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    const bool shift = key->modifiers() & Qt::ShiftModifier;
    return keyDown(key->key(), ctrl, shift, key->isAutoRepeat());
}

void TWindowKeys::runItem(const char *name, bool onlyWhenEnabled)
{
    // Items are found by their object name; without the menuClick hook nothing runs.
    QAction *item = m_bars.Action(QLatin1String(name));
    if (item && (!onlyWhenEnabled || item->isEnabled()) && m_hooks.menuClick)
        m_hooks.menuClick(item);
}

bool TWindowKeys::keyDown(int key, bool ctrl, bool shift, bool autoRepeat)
{
    const KeyAction action = KeyDownAction(key, ctrl, shift);
    switch (action) {
    case KeyAction::TabsAsSpaces:
        if (TSynMemo *editor = activeCodeEditor()) {
            // With a selection, only the selected text is converted; otherwise the whole document
            // is replaced. The key is consumed even when no code editor is active.
            if (!editor->SelText().isEmpty())
                editor->ChangeSelection(TabsAsSpaces);
            else
                editor->SetText(TabsAsSpaces(editor->Text()));
        }
        return true;
    case KeyAction::ToggleDebugTab: {
        QTabWidget *pages = m_host.ExtrasPanel().pcExtras;
        pages->setTabVisible(TExtrasPanel::DebugPage, !pages->isTabVisible(TExtrasPanel::DebugPage));
        return true;
    }
    case KeyAction::ToggleSwitchSave:
        // Settings may not exist yet; the key is consumed either way.
        if (Settings)
            Settings->SwitchSave = !Settings->SwitchSave;
        return true;
    case KeyAction::NonBreakingSpace:
        if (HasOpenDocuments())
            InsertTagPair("&nbsp;", {});
        return true;
    // The clipboard items run only while enabled, and unlike tab switching and line breaks they
    // repeat while the key is held.
    case KeyAction::Copy: runItem("miCopy", true); return true;
    case KeyAction::EscapeAngles:
        if (TSynMemo *editor = activeCodeEditor())
            editor->ChangeSelection(EscapeAngleBrackets);
        return true;
    case KeyAction::NextTab:
    case KeyAction::PreviousTab:
        // One tab a keystroke, however long the key is held.
        if (!autoRepeat && m_hooks.selectNextTab)
            m_hooks.selectNextTab(action == KeyAction::NextTab);
        return true;
    case KeyAction::LineBreak:
        // The break item runs whether or not it is enabled, and only once per keystroke.
        if (!autoRepeat)
            runItem("miBreak", false);
        return true;
    case KeyAction::Paste: runItem("miPaste", true); return true;
    case KeyAction::Cut: runItem("miCut", true); return true;
    // Unhandled keys return false and go on to the focused control.
    default: return false;
    }
}
