/*
 * Decides from extension lists and the document's text whether the active document may be
 * previewed or edited visually, and fills the Preview page and split-screen browsers. The two
 * non-preview lists are shared globals, read from and written to the NonPreview section of the ini
 * file, and every extension test joins them into one list. ShowPreview and RefreshQuickView take
 * the same path: the check, the temporary copy written, an address chosen (the CSS test page for
 * style sheets, else the copy or the file), then NavigateBrowser, with a failure shown as an error
 * prompt.
 */
#include "visual/PreviewTest.h"

#include "common/GeneralUtils.h"
#include "common/IniFiles.h"
#include "common/IniUnit.h"
#include "documents/DocumentSaving.h"
#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "platform/AppPaths.h"
#include "platform/PromptService.h"
#include "visual/EditorPageHandOvers.h"

#include <QApplication>
#include <QFile>

const QString DefaultNonPreviewFixedExts = QStringLiteral(
    "*.txt;*.vb;*.vbs;*.bas;*.js;*.java;*.jscript;*.pl;*.ph;*.perl;*.pm;*.prl;*.cgi;*.lib;*.xml;*.xsl");
// The fixed list starts at its default and the user list empty until LoadNonPreviewLists replaces
// them.
QString NonPreviewFixedExts = DefaultNonPreviewFixedExts;
QString NonPreviewUserExts;
const QString StyleSheetExts = QStringLiteral("*.css;*.css1;*.css2;*.css3;*.css4");
const QString BlankPreviewExts = QStringLiteral("*.txt;*.pl;*.cgi;*.js;*.vb;*.vbs;*.bas");

namespace {

const QString nonPreviewSection = QStringLiteral("NonPreview");
const QString blankPageUrl = QStringLiteral("about:blank");

QString activeFileName()
{
    const TDocumentRec *record = GetDocumentRec(-1);
    return record ? record->FileName : QString();
}

bool inNonPreviewLists(const QString &fileName)
{
    // Joining the two lists with ';' lets one extension test cover both.
    return GeneralUtils::ExtensionInList(fileName, NonPreviewFixedExts + QLatin1Char(';') + NonPreviewUserExts);
}

// What a browser is shown for the active document (after its temporary copy was written):
// its copy when it has changes or no file yet, else its file.
QString previewAddress(const QString &fileName)
{
    // The copy is used for an untitled document because it has no file, and for a modified one
    // because its file is out of date.
    if (IsDocumentUntitled(-1) || DocumentIsModified(-1))
        return GetDocumentTempFileName(-1);
    return fileName;
}

void showNavigationError(const QString &error)
{
    ShowPrompt({error, ApplicationTitle(), PromptIcon::Error, PromptButton::Ok});
}

} // namespace

void LoadNonPreviewLists()
{
    // A missing key gives the default fixed list and an empty user list.
    NonPreviewFixedExts = Ini_Unit::IniReadString(Globals().IniPath, nonPreviewSection, QStringLiteral("Fixed"),
                                                  DefaultNonPreviewFixedExts);
    NonPreviewUserExts = Ini_Unit::IniReadString(Globals().IniPath, nonPreviewSection, QStringLiteral("User"),
                                                 QString());
}

void SaveNonPreviewLists()
{
    // Both keys are set inside one update of the ini file, by the same StoreNonPreviewLists that
    // other writers of the ini can call.
    IniFiles::Update(Globals().IniPath, [](IniDocument &ini) {
        StoreNonPreviewLists(ini);
        return true;
    });
}

void StoreNonPreviewLists(IniDocument &ini)
{
    ini.setString(nonPreviewSection.toUtf8(), "Fixed", NonPreviewFixedExts);
    ini.setString(nonPreviewSection.toUtf8(), "User", NonPreviewUserExts);
}

bool CanPreview(const QString &fileName, bool showMessages)
{
    // An empty name means the active document; with no active record the name tested is empty.
    const QString name = fileName.isEmpty() ? activeFileName() : fileName;
    if (!inNonPreviewLists(name))
        return true;
    if (showMessages)
        ShowPreviewNotAllowed();
    return false;
}

bool CanEditVisually(const QString &fileName, bool showMessages)
{
    const QString active = activeFileName();
    const QString name = fileName.isEmpty() ? active : fileName;
    // A file about to be opened is checked by its own text, not by the document now showing.
    QByteArray text;
    // The document's text is used for the active name and also when the other file cannot be read,
    // so an unreadable file is judged by the active document's text.
    if (name == active || !GeneralUtils::ReadFileText(name, text))
        text = DocumentGetText();
    // Lowering the whole text once makes the tests case-insensitive; e.g. "<OBJECT data=x>"
    // matches "<object".
    const QByteArray lower = text.toLower();
    const QString caption = QStringLiteral("Visual Editor Mode Not Permitted");
    if (lower.contains("</frameset>")) {
        if (showMessages)
            ShowPrompt({QStringLiteral("This file contains a frameset, which cannot be edited in Visual Editor mode."),
                        caption, PromptIcon::Information, PromptButton::Ok});
        return false;
    }
    // An object refuses the visual editor whatever the answer; Yes only opens the default browser
    // as well.
    if (lower.contains("<object")) {
        if (showMessages
            && ShowPrompt({QStringLiteral("We have detected an embedded object which will not display correctly in the "
                                          "Visual Editor. \r\n\r\nWould you like to preview the document with your "
                                          "default browser?"),
                           caption, PromptIcon::Information, PromptButton::Yes | PromptButton::No})
                   == PromptButton::Yes)
            TestInDefaultBrowser();
        return false;
    }
    // The extension test comes after the text tests, so a style sheet holding "</frameset>" gets
    // the frameset message instead.
    if (inNonPreviewLists(name) || GeneralUtils::ExtensionInList(name, StyleSheetExts)) {
        if (showMessages)
            ShowPreviewNotAllowed();
        return false;
    }
    return true;
}

void ClearPreview(TPageView *browser)
{
    // A browser that never showed a page is blank already; a page now would start its engine.
    if (browser && browser->HasEngine())
        browser->setUrl(QUrl(blankPageUrl));
}

bool NavigateBrowser(TPageView *browser, const QString &url, QString *error)
{
    // A colon makes the address a URL unless it starts with '/'; e.g. "about:blank" stays a URL,
    // while "/tmp/a:b.html" and "page.html" become local file URLs.
    const QUrl address = url.contains(QLatin1String(":")) && !url.startsWith(QLatin1Char('/'))
                             ? QUrl(url)
                             : QUrl::fromLocalFile(url);
    // The URL is built before this test so that its errorString can give the reason; an empty
    // address gives its own reason instead.
    if (!browser || url.isEmpty() || !address.isValid()) {
        QApplication::beep();
        if (error)
            *error = QStringLiteral("Unable to navigate to ") + url + QStringLiteral(". ")
                     + (url.isEmpty() ? QStringLiteral("No address was given") : address.errorString())
                     + QLatin1Char('.');
        return false;
    }
    // Stopping first ends any load still running before the new address is set.
    browser->stop();
    browser->setUrl(address);
    return true;
}

QString WriteStyleSheetTestPage(const QString &styleSheet)
{
    QByteArray templateText;
    const QString templateName = Globals().ProgramFolder + QStringLiteral("CSSTest.dat");
    if (!QFile::exists(templateName) || !GeneralUtils::ReadFileText(templateName, templateText))
        return {};
    // Every "%cssfile%" in the template becomes the style sheet's path, in UTF-8.
    templateText.replace("%cssfile%", styleSheet.toUtf8());
    // The page has a fixed name, so each call overwrites the last test page.
    const QString page = PrivateTempFolder() + QStringLiteral("CSSTest.html");
    return GeneralUtils::WriteFileText(templateText, page) ? page : QString();
}

void ShowPreview(TPageView *browser)
{
    // Blanking first means a refused document leaves a blank page rather than the previous
    // document.
    ClearPreview(browser);
    const QString fileName = activeFileName();
    if (!CanPreview(fileName, true))
        return;
    if (GeneralUtils::ExtensionInList(fileName, BlankPreviewExts))
        return; // already blank
    // The temporary copy is written before the address is chosen, as previewAddress may return
    // that copy.
    DocumentSaveTempFile(-1);
    QString address;
    if (GeneralUtils::ExtensionInList(fileName, StyleSheetExts)) {
        // The test page shows the style sheet as last saved.
        address = WriteStyleSheetTestPage(fileName);
        if (address.isEmpty())
            return;
    } else {
        address = previewAddress(fileName);
    }
    QString error;
    if (!NavigateBrowser(browser, address, &error))
        showNavigationError(error);
}

bool RefreshQuickView(TPageView *browser, bool panelVisible)
{
    // Unlike ShowPreview, the browser is not blanked first and BlankPreviewExts is not checked, so
    // a refusal keeps the last preview and a .txt file is navigated to.
    if (!panelVisible || !HasOpenDocuments())
        return false;
    const QString fileName = activeFileName();
    if (!CanPreview(fileName, true))
        return false;
    DocumentSaveTempFile(-1);
    QString address;
    if (GeneralUtils::ExtensionInList(fileName, StyleSheetExts)) {
        address = WriteStyleSheetTestPage(fileName);
        if (address.isEmpty())
            return false;
    } else {
        address = previewAddress(fileName);
    }
    QString error;
    if (!NavigateBrowser(browser, address, &error)) {
        showNavigationError(error);
        return false;
    }
    return true;
}
