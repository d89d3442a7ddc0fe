#pragma once
// Programs the Tools menu starts: the user's own applications (five slots in brisk.ini) and the
// maker's other programs. A program is started directly, in its own folder, with no arguments and
// never through a shell; only a regular executable file is started.
#include <QString>

class QWidget;

// Number is the entry's number (20605 to 20609); Path the program stored for that slot. When Path
// names no existing file, the open dialog asks for one, and a chosen program is stored in the slot
// (its name in [AppDescription], its path in [Application]) and started.
void RunUserApplication(int number, const QString &path, QWidget *parent = nullptr);

// The program of a launcher entry: [WebsiteApps] <Number> of brisk.ini, else the entry's usual
// place. A missing program asks whether to get it or find it.
void RunLauncherEntry(int number, QWidget *parent = nullptr);
// Where the launcher entry's program is installed normally:
// "/opt/Velvor Software/<caption>/<caption in lower case, blanks as hyphens>".
QString LauncherDefaultPath(int number);
