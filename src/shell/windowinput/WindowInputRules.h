#pragma once
// What the main window does with a dropped file and with the keys it handles before its controls
// see them, as plain rules.
#include <QByteArray>
#include <QString>

namespace WindowInputRules {

// A file dropped from the desktop.
enum class DropKind {
    SiteMapProfile, // handed to the site-map tool
    Document,       // opened, or with documents open the insert-or-open question
    Picture,        // inserted as an image
    Sound,          // inserted as a sound
    Other,          // asked whether to open it as text anyway
};
DropKind ClassifyDroppedFile(const QString &fileName);
// A program file: opening it "as text" inserts a link to it instead.
bool IsProgramFile(const QString &fileName);
// The question about a file that does not look like text.
QString NotTextQuestion(const QString &fileName);

// Every tab character as two blanks.
QByteArray TabsAsSpaces(const QByteArray &text);
// Every "<" as "&lt;" and ">" as "&gt;".
QByteArray EscapeAngleBrackets(const QByteArray &text);

// The window's keys, by the key and the Ctrl and Shift states when the key goes down. The tab and
// line-break keys act as they go down too, not as they come up: the modifiers of a key's release
// are those after the keys released before it, and Ctrl or Shift often comes up first (the X
// server reports that order for keys sent in quick succession as well), so a rule on the release
// would miss them.
enum class KeyAction {
    None,
    TabsAsSpaces,     // Ctrl+Shift+T
    ToggleDebugTab,   // Ctrl+Shift+F10
    ToggleSwitchSave, // Ctrl+Shift+F12
    NonBreakingSpace, // Ctrl+Space
    Copy,             // Ctrl+Insert
    EscapeAngles,     // Ctrl+F8
    Paste,            // Shift+Insert
    Cut,              // Shift+Delete
    NextTab,          // Ctrl+F6
    PreviousTab,      // Ctrl+Shift+F6
    LineBreak,        // Shift+Enter (with or without Ctrl): a break, and no Enter besides
};
KeyAction KeyDownAction(int key, bool ctrl, bool shift);

} // namespace WindowInputRules
