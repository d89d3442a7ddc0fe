#include "shell/tools/BrowserTest.h"

#include "documents/AppSounds.h"
#include "documents/DocumentFileDialogs.h"
#include "documents/DocumentRec.h"
#include "documents/DocumentSaving.h"
#include "documents/Documents.h"
#include "documents/EditorSettings.h"
#include "platform/ShellOpen.h"
#include "visual/PreviewTest.h"

#include <QFileInfo>

#include <functional>

namespace {

// Programs have no common extension, so the dialog offers every file; a chosen file that is no
// executable program is refused when it is started.
const QString applicationsFilter = QStringLiteral("Applications|*.*");

QString chooseBrowser(int slot, const QString &title, QWidget *parent)
{
    if (!Settings)
        return {};
    while (Settings->BrowserExe.size() <= slot)
        Settings->BrowserExe.append(QString());
    QString program = Settings->BrowserExe.at(slot);
    if (QFileInfo(program).isFile())
        return program;
    FileDialogRequest request;
    request.filter = applicationsFilter;
    request.title = title;
    request.parent = parent;
    const QStringList chosen = RunFileDialog(request);
    if (!chosen.isEmpty()) {
        program = chosen.first();
        Settings->BrowserExe[slot] = program;
    }
    return program;
}

// Program is empty for the desktop's default browser; a configured browser is chosen only after
// the document was found fit for a browser.
void testIn(const std::function<QString()> &chooseProgram, QWidget *parent)
{
    if (!HasOpenDocuments())
        return;
    const QString file = BrowserTestFile();
    if (file.isEmpty() || !CanPreview(file, true))
        return;
    int result = 0;
    if (!chooseProgram) {
        GeneralUtils::PlayAppSound(QStringLiteral("loading.wav"));
        result = GeneralUtils::ShellExecuteOpen(file, {}, {});
    } else {
        const QString program = chooseProgram();
        if (program.isEmpty() || !QFileInfo(program).isFile())
            return;
        GeneralUtils::PlayAppSound(QStringLiteral("loading.wav"));
        // The file is one argument as it stands: blanks, quotes or "$(...)" in its name mean nothing.
        result = GeneralUtils::ShellExecuteOpen(program, {file}, {});
    }
    XRFiles::ShowShellExecuteError(result, parent);
}

} // namespace

QString ChooseBrowser(int slot, QWidget *parent)
{
    return chooseBrowser(slot, QStringLiteral("Select a Browser"), parent);
}

QString ChooseFavoriteBrowser(QWidget *parent)
{
    return chooseBrowser(0, QStringLiteral("Select Your Favorite Browser"), parent);
}

QString BrowserTestFile()
{
    const TDocumentRec *record = GetDocumentRec(-1);
    if (!record)
        return {};
    if (!record->Modified && !record->Untitled)
        return record->FileName;
    // Named after the write: a name that was taken meanwhile gives way to another.
    return DocumentSaveTempFile(-1) ? GetDocumentTempFileName(-1) : QString();
}

void TestInBrowser(bool useDefault, QWidget *parent)
{
    if (useDefault)
        testIn({}, parent);
    else
        testIn([parent] { return ChooseFavoriteBrowser(parent); }, parent);
}

void TestInAdditionalBrowser(int slot, QWidget *parent)
{
    testIn([slot, parent] { return ChooseBrowser(slot, parent); }, parent);
}
