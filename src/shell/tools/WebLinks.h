#pragma once
// The web pages that Tools and Help entries open in the user's browser: pages of the program's
// maker and of its partners, and public references on HTML and scripting.
#include <QList>
#include <QString>

// The page the command opens; empty for a number that opens no page.
QString WebLinkAddress(int number);
// Every command number that opens a web page.
QList<int> WebLinkCommands();

class CommandRegistry;
class QWidget;
// Registers every web-page command: the page opens in the user's browser (some play their sound
// first); nothing is downloaded or run.
void RegisterWebLinkCommands(CommandRegistry &registry, QWidget *parent);
