/*
 * Plain mappings the window-input code consults: the handling a dropped file gets by its
 * extension, the text changes behind two editor keys, and the action a key press stands for given
 * its Ctrl and Shift states.
 */
#include "shell/windowinput/WindowInputRules.h"

#include "common/GeneralUtils.h"
#include "platform/StartupGlobals.h"

namespace WindowInputRules {

using GeneralUtils::ExtensionInList;

DropKind ClassifyDroppedFile(const QString &fileName)
{
    const StartupGlobals &g = Globals();
    // Checked in this order, so an extension present in more than one list takes the first kind
    // that holds it.
    if (ExtensionInList(fileName, QStringLiteral("*.swk;")))
        return DropKind::SiteMapProfile;
    if (ExtensionInList(fileName, g.HTMLFileExts) || ExtensionInList(fileName, g.ServerFileExts)
        || ExtensionInList(fileName, g.TextFileExts))
        return DropKind::Document;
    if (ExtensionInList(fileName, g.ImageFileExts))
        return DropKind::Picture;
    if (ExtensionInList(fileName, g.SoundFileExts))
        return DropKind::Sound;
    return DropKind::Other;
}

bool IsProgramFile(const QString &fileName)
{
    return ExtensionInList(fileName, QStringLiteral("*.exe;*.dll;*.vxd;*.pif;*.cpl;*.drv;*.scr;*.sys;"));
}

QString NotTextQuestion(const QString &fileName)
{
    return QStringLiteral(
               "The file you are attempting to open:\n\n%1\n\nhas an extension that indicates that it may not "
               "be a text based file.\n\nDo you wish to attempt to open it anyway?\n\n(If you choose yes, "
               "the file will be opened as if it was a text file.)\n\n")
        .arg(fileName);
}

QByteArray TabsAsSpaces(const QByteArray &text)
{
    // Works on a copy; each tab becomes exactly two blanks whatever its column, so "a\tb" (3
    // bytes) becomes "a  b" (4 bytes).
    return QByteArray(text).replace('\t', "  ");
}

QByteArray EscapeAngleBrackets(const QByteArray &text)
{
    // Ampersands are left as they are, so "a&b<" becomes "a&b&lt;".
    return QByteArray(text).replace('<', "&lt;").replace('>', "&gt;");
}

KeyAction KeyDownAction(int key, bool ctrl, bool shift)
{
    if (ctrl && shift) {
        switch (key) {
        case Qt::Key_T: return KeyAction::TabsAsSpaces;
        case Qt::Key_F10: return KeyAction::ToggleDebugTab;
        case Qt::Key_F12: return KeyAction::ToggleSwitchSave;
        case Qt::Key_F6: return KeyAction::PreviousTab;
        default: break;
        }
    }
    if (ctrl && !shift) {
        switch (key) {
        case Qt::Key_Space: return KeyAction::NonBreakingSpace;
        case Qt::Key_Insert: return KeyAction::Copy;
        case Qt::Key_F8: return KeyAction::EscapeAngles;
        case Qt::Key_F6: return KeyAction::NextTab;
        default: break;
        }
    }
    // Also reached with Ctrl held when the Ctrl+Shift switch found no match: Ctrl+Shift+Insert
    // gives Paste and Ctrl+Shift+Enter gives LineBreak. Other modifiers such as Alt are not looked
    // at.
    if (shift) {
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return KeyAction::LineBreak;
        case Qt::Key_Insert: return KeyAction::Paste;
        case Qt::Key_Delete: return KeyAction::Cut;
        default: break;
        }
    }
    return KeyAction::None;
}

} // namespace WindowInputRules
