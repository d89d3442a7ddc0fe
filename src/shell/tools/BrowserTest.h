#pragma once
// Testing the active document in the user's browsers: the desktop's default browser, the favourite
// one (slot 0 of the browser settings) and four more. A configured browser is started as a program
// with the file as its one argument, never through a shell.
#include <QString>

class QWidget;

// The program of browser Slot (0 the favourite, 1 to 4 the additional ones). When it does not name
// an existing file the open dialog asks for one under Title; a chosen program replaces the slot's
// setting. The path, chosen or not.
QString ChooseBrowser(int slot, QWidget *parent = nullptr);
QString ChooseFavoriteBrowser(QWidget *parent = nullptr);

// The file a browser is shown for the active document: its temporary copy when it has changes or
// no file yet (written now), else its own file. Empty when no document is open or the copy cannot
// be written.
QString BrowserTestFile();

// With a document open and the file allowed in a preview: the desktop's default browser, or the
// favourite browser, opens it.
void TestInBrowser(bool useDefault, QWidget *parent = nullptr);
// The same with additional browser Slot (1 to 4).
void TestInAdditionalBrowser(int slot, QWidget *parent = nullptr);
