/*
 * Checks the window's input rules without opening a window: which kind a dropped file's path is
 * given and whether it counts as a program, how tabs and angle brackets are rewritten in bytes,
 * which action a key yields on the way down for each mix of Ctrl and Shift, and how the not-text
 * question begins. The drop cases depend on the extension lists written into the program globals,
 * which are set only while a ScopedGlobals is alive.
 */
#include "shell/windowinput/WindowInputRules.h"
#include "platform/StartupGlobals.h"
#include "support/ScopedGlobals.h"

#include <gtest/gtest.h>

using namespace WindowInputRules;

TEST(WindowInputRules, DroppedFilesAreTakenByTheirType)
{
    // Declared before any list is set, so every change below is made while it lives.
    ScopedGlobals globals;
    // Each list holds semicolon-separated wildcards; the cases expect "page.HTML" to match
    // "*.html", so case does not count.
    Globals().HTMLFileExts = QStringLiteral("*.html;*.htm;");
    Globals().TextFileExts = QStringLiteral("*.txt;*.css;");
    Globals().ServerFileExts = QStringLiteral("*.php;");
    Globals().ImageFileExts = QStringLiteral("*.gif;*.png;");
    Globals().SoundFileExts = QStringLiteral("*.wav;");
    struct Case {
        const char *file;
        DropKind kind;
        bool program;
    };
    // "/a.html/README" has ".html" only in a folder name and must be Other, so only the file
    // name's own suffix counts; ".swk" is a site map profile though it is in no list; ".dll" and
    // ".exe" are Other yet flagged as programs, while ".dat" and a name with no suffix are
    // neither.
    const Case cases[] = {
        {"/a/map.swk", DropKind::SiteMapProfile, false}, {"/a/page.HTML", DropKind::Document, false},
        {"/a/style.css", DropKind::Document, false},     {"/a/run.php", DropKind::Document, false},
        {"/a/logo.png", DropKind::Picture, false},       {"/a/ding.wav", DropKind::Sound, false},
        {"/a/lib.dll", DropKind::Other, true},           {"/a/setup.exe", DropKind::Other, true},
        {"/a/list.dat", DropKind::Other, false},         {"/a/README", DropKind::Other, false},
        {"/a.html/README", DropKind::Other, false},
    };
    for (const Case &c : cases) {
        // Streaming the path after each check makes a failure name its case.
        EXPECT_EQ(ClassifyDroppedFile(QLatin1String(c.file)), c.kind) << c.file;
        EXPECT_EQ(IsProgramFile(QLatin1String(c.file)), c.program) << c.file;
    }
}

TEST(WindowInputRules, TabsBecomeTwoBlanksAndAngleBracketsEntities)
{
    // Each tab becomes two blanks, so the two tabs between a and b give four; the CR LF stays, and
    // empty input gives an empty array.
    EXPECT_EQ(TabsAsSpaces("\ta\t\tb\r\n"), QByteArray("  a    b\r\n"));
    EXPECT_EQ(TabsAsSpaces(""), QByteArray());
    // Only "<" and ">" are replaced; a bare "&" stays, and an entity already written holds no
    // bracket, so it comes out unchanged.
    EXPECT_EQ(EscapeAngleBrackets("<b>x</b> & y"), QByteArray("&lt;b&gt;x&lt;/b&gt; & y"));
    EXPECT_EQ(EscapeAngleBrackets("&lt;"), QByteArray("&lt;"));
}

TEST(WindowInputRules, KeysAreTakenByTheirModifiers)
{
    struct Case {
        int key;
        bool ctrl, shift;
        KeyAction down;
    };
    // Shift decides Insert: Shift+Insert pastes with or without Ctrl, Ctrl+Insert alone copies.
    // Ctrl+Space and Ctrl+F8 need Ctrl without Shift, Ctrl+T, Ctrl+F10 and Ctrl+F12 need both,
    // Shift+Return and Shift+Enter break the line with or without Ctrl, and F6 acts only with
    // Ctrl, Shift turning it backwards.
    const Case cases[] = {
        {Qt::Key_Space, true, false, KeyAction::NonBreakingSpace},
        {Qt::Key_Space, true, true, KeyAction::None},
        {Qt::Key_Space, false, false, KeyAction::None},
        {Qt::Key_Insert, false, true, KeyAction::Paste},
        {Qt::Key_Insert, true, true, KeyAction::Paste},
        {Qt::Key_Insert, true, false, KeyAction::Copy},
        {Qt::Key_Delete, false, true, KeyAction::Cut},
        {Qt::Key_Delete, false, false, KeyAction::None},
        {Qt::Key_Return, false, true, KeyAction::LineBreak},
        {Qt::Key_Enter, false, true, KeyAction::LineBreak},
        {Qt::Key_Return, false, false, KeyAction::None},
        {Qt::Key_T, true, true, KeyAction::TabsAsSpaces},
        {Qt::Key_T, true, false, KeyAction::None},
        {Qt::Key_F10, true, true, KeyAction::ToggleDebugTab},
        {Qt::Key_F12, true, true, KeyAction::ToggleSwitchSave},
        {Qt::Key_F8, true, false, KeyAction::EscapeAngles},
        {Qt::Key_F6, true, false, KeyAction::NextTab},
        {Qt::Key_F6, true, true, KeyAction::PreviousTab},
        {Qt::Key_Return, true, true, KeyAction::LineBreak},
        {Qt::Key_F6, false, false, KeyAction::None},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(KeyDownAction(c.key, c.ctrl, c.shift), c.down) << c.key << " ctrl " << c.ctrl << " shift " << c.shift;
    }
}

TEST(WindowInputRules, QuestionNamesTheFile)
{
    // Only the opening words and the path are fixed; the wording after "has" is left unchecked.
    EXPECT_TRUE(NotTextQuestion(QStringLiteral("/x/a.dat"))
                    .startsWith(QStringLiteral("The file you are attempting to open:\n\n/x/a.dat\n\nhas")));
}
