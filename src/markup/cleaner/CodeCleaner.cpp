#include "markup/cleaner/CodeCleaner.h"

#include "common/GeneralUtils.h"
#include "markup/cleaner/CleanErrForm.h"
#include "markup/cleaner/CleanerConfig.h"
#include "markup/cleaner/CleanerLog.h"
#include "markup/cleaner/TidyForm.h"
#include "platform/PromptService.h"

#include <QTemporaryDir>

namespace {

const QString DocumentCopyName = QStringLiteral("~clean.tmp");
const QString LogName = QStringLiteral("error.log");

struct CleanerRun {
    int exitCode = -1;
    bool stopped = false;
    QByteArray errorOutput;
};

} // namespace

bool ExecuteCodeCleaner(QByteArray &DocumentText, QList<TidyMessageRow> &Messages)
{
    return ExecuteCodeCleaner(DocumentText, Messages, PageCharset::ForPage(DocumentText));
}

bool ExecuteCodeCleaner(QByteArray &DocumentText, QList<TidyMessageRow> &Messages, const PageCharset &Charset)
{
    // Tidy drops a byte-order mark it reads: the mark waits here and comes back in front.
    static const QByteArray byteOrderMark = QByteArrayLiteral("\xef\xbb\xbf");
    const bool marked = DocumentText.startsWith(byteOrderMark);
    const QByteArray text = marked ? DocumentText.sliced(byteOrderMark.size()) : DocumentText;
    // The cleaning program reads and writes a page's characters as UTF-8 (see CleansInOwnCharset).
    const bool ownCharset = CleansInOwnCharset(text, Charset);
    // The copy, the option file and the log live here; the folder goes with everything in it when
    // this returns.
    const QString privateFolder = GeneralUtils::PrivateTempFolder();
    QTemporaryDir folder = privateFolder.isEmpty() ? QTemporaryDir()
                                                   : QTemporaryDir(privateFolder + QStringLiteral("clean-XXXXXX"));
    if (!folder.isValid()) {
        ShowMessage(QStringLiteral("The code cleaner could not make its temporary folder: ") + folder.errorString());
        return false;
    }
    const QString runFolder = GeneralUtils::AddTrailingBackslash(folder.path());
    QString error;
    if (!GeneralUtils::WriteFileText(ownCharset ? Charset.toProgramText(text) : text, runFolder + DocumentCopyName,
                                     &error)) {
        ShowMessage(error);
        return false;
    }

    CleanerRun run;
    const bool ran = ExecuteDialog<TfrmTidy>(
        [&](TfrmTidy &d) {
            d.runFolder = runFolder;
            d.utf8Document = ownCharset;
        },
        [&](TfrmTidy &d) {
            run.exitCode = d.exitCode();
            run.stopped = d.stopped();
            run.errorOutput = d.errorOutput();
        });
    if (!ran)
        return false;

    QByteArray fileLog;
    GeneralUtils::ReadFileText(runFolder + LogName, fileLog);
    // Tidy says what it could not read in the option file on its error output, before it opens
    // its log: a value it could not use is listed first, where the user looks for what went wrong.
    const QByteArray log = CleanerComplaints(run.errorOutput) + fileLog;
    Messages = ParseCleanerMessages(log);
    // Tidy's exit status decides: 2 means errors, and it has then left the copy as it was.
    if (run.stopped || run.exitCode < 0 || run.exitCode > 1) {
        ShowCleanerErrors(CleanerErrorsText(log));
        return false;
    }
    QByteArray cleaned;
    if (!GeneralUtils::ReadFileText(runFolder + DocumentCopyName, cleaned))
        return false;
    if (ownCharset)
        cleaned = Charset.toPageBytes(PageCharset::DeclaringAs(cleaned, text));
    DocumentText = marked && !cleaned.startsWith(byteOrderMark) ? byteOrderMark + cleaned : cleaned;
    return true;
}
