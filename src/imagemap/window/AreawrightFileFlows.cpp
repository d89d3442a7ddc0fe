// The commands that bring a picture or a map in and send a map out: new map, open from a page,
// recent and dropped files, change picture, save, copy, insert, delete, browser tests, the wizard.
#include "imagemap/window/AreawrightMainForm.h"

#include "common/XRFiles.h"
#include "imagemap/AreawrightPanel.h"
#include "imagemap/ImageMapWriter.h"
#include "imagemap/window/AreawrightChooseMapForm.h"
#include "imagemap/window/AreawrightCommands.h"
#include "imagemap/window/AreawrightOverwriteWarning.h"
#include "imagemap/window/AreawrightSettings.h"
#include "imagemap/window/AreawrightWizardForm.h"
#include "imagemap/window/MapFilePaths.h"
#include "imagemap/window/PropertyGrid.h"
#include "platform/PromptService.h"
#include "platform/ShellOpen.h"
#include "platform/pages/PageView.h"

#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>

using namespace AreawrightCmd;

namespace {

// SetPictureCaption appends the picture's bare file name to this, so no folder shows in the title.
const QString CaptionStart = QStringLiteral("Velvor Area Wright 4.0 - ");
const QString FileNotFound = QStringLiteral("File Not Found:\n\n");
const QString NoMapFound = QStringLiteral("No Image Map was found in the HTML file.\n\nPlease verify your HTML file.");

} // namespace

// Asks before the current map is dropped. Yes saves, and continues only if the save (or the Save
// As it may turn into) succeeds. No continues without saving. Cancel, or closing the prompt, stops
// the caller. On continuing, the editor is emptied here: the map is cleared, the panel hidden, the
// preview temp files deleted and the view reset, so callers may load straight away.
bool TfrmAreawrightMain::QuerySaveMap()
{
    const PromptButton answer = ShowPrompt(
        {QStringLiteral("Do you wish to save this map file?"), QStringLiteral("Save Changes?"), PromptIcon::Question,
         PromptButton::Yes | PromptButton::No | PromptButton::Cancel, PromptButton::None, this});
    bool goOn = false;
    if (answer == PromptButton::Yes)
        goOn = SaveMap();
    else if (answer == PromptButton::No)
        goOn = true;
    if (goOn) {
        m_panel->ClearMap();
        m_panel->hide();
        DeleteTemporaryFiles();
        ResetView();
    }
    return goOn;
}

// Brings the view back to its starting state: normal zoom, Design tab, refreshed grids and the
// no-areas text in the HTML pane.
void TfrmAreawrightMain::ResetView()
{
    MenuClick(ZoomNormal);
    m_pages->setCurrentIndex(0);
    UpdateAllPropertyGrids();
    m_memoHtml->setText(QString::fromLatin1(ImageMapWriter::NoAreasText));
}

void TfrmAreawrightMain::DeleteTemporaryFiles()
{
    // std::exchange empties the list before the loop runs, so each file is deleted once and the
    // list is already empty afterwards.
    for (const QString &file : std::exchange(m_tempFiles, {}))
        XRFiles::DeleteFileQuietly(file);
}

void TfrmAreawrightMain::SetPictureCaption()
{
    setWindowTitle(CaptionStart + QFileInfo(m_panel->GraphicFilename()).fileName());
}

// FileName is taken by value: an empty name means the user is asked for one. A cancelled save
// question or cancelled dialog returns false before anything changes.
bool TfrmAreawrightMain::OpenImageForNewMap(QString FileName)
{
    if (MapIsOpen() && !QuerySaveMap())
        return false;
    if (FileName.isEmpty() && !m_fileDialogs.askOpenFileName(FileName, MapFilePaths::PictureFilter))
        return false;
    if (!QFileInfo(FileName).isFile()) {
        Info(FileNotFound + FileName);
        return false;
    }
    OpenImageFile(FileName);
    // OpenImageFile reports nothing, so success is judged by whether a picture file name is now
    // set.
    return MapIsOpen();
}

// Starts a fresh map on the picture. The picture is only added to the recent list after
// LoadGraphic succeeds; on failure nothing else changes.
void TfrmAreawrightMain::OpenImageFile(const QString &FileName)
{
    if (!m_panel->LoadGraphic(FileName, true))
        return;
    // A new map has no page file, so its first Save turns into Save As.
    m_panel->SetHTMLFilename({});
    m_panel->Map().Border = 0;
    m_panel->show();
    m_mru.AddFile(m_panel->GraphicFilename());
    // Both scroll bars go back to the top-left corner, and the rectangle tool is made active so
    // the user can draw at once.
    m_scrImage->horizontalScrollBar()->setValue(0);
    m_scrImage->verticalScrollBar()->setValue(0);
    MenuClick(Rectangle);
    SetPictureCaption();
    UpdateAllPropertyGrids();
    m_panel->RegenerateHTML();
}

void TfrmAreawrightMain::OpenMapFromHTML(QString FileName)
{
    if (MapIsOpen() && !QuerySaveMap())
        return;
    if (FileName.isEmpty() && !m_fileDialogs.askOpenFileName(FileName, MapFilePaths::PageFilter))
        return;
    if (!QFileInfo(FileName).isFile()) {
        Info(FileNotFound + FileName);
    } else {
        m_parser.ParseMapHTML(FileName);
        // Zero maps leads to a message, and exactly one is taken without asking. Several open the
        // chooser, which gives -1 on cancel, so nothing is loaded then.
        const QByteArrayList maps = m_parser.ImageMaps;
        int chosen = -1;
        if (maps.isEmpty())
            Info(NoMapFound);
        else if (maps.size() == 1)
            chosen = 0;
        else
            chosen = ChooseImageMap(maps, m_parser.BadImages, m_parser.BadMaps, this);
        if (chosen >= 0)
            LoadMapFromHTML(FileName, maps.at(chosen));
    }
    // The page is added to the recent list whether or not a map was loaded from it, including when
    // the file was not found.
    m_mru.AddFile(FileName);
}

// Parses the page again, so this works for a caller with any parser state, such as the wizard,
// which received the same parser.
void TfrmAreawrightMain::LoadMapFromHTML(const QString &HTMLFile, const QByteArray &MapName)
{
    ResetView();
    m_parser.ParseMapHTML(HTMLFile);
    const std::optional<TMapImageInfo> info = m_parser.GetMapImageInfo(MapName);
    if (!info) {
        Info(QStringLiteral("An Image for that image map was not found\n\nPlease verify your HTML file."));
        return;
    }
    // The picture as the page's browser finds it; one that is not on this computer is reported
    // rather than left unexplained.
    const MapFilePaths::MapPicture picture = MapFilePaths::ResolveMapPicture(HTMLFile, info->Src);
    bool loaded = false;
    if (picture.Kind == MapFilePaths::PictureKind::Local) {
        // qMax keeps a negative border from the page at 0; for example, -1 becomes 0, while 2
        // stays 2.
        m_panel->Map().Border = qMax(0, info->Border);
        loaded = m_panel->LoadGraphic(picture.Path, true);
    } else {
        m_panel->ClearMap();
        m_panel->hide();
        switch (picture.Kind) {
        case MapFilePaths::PictureKind::Missing:
            Info(QStringLiteral("The image of this map could not be found:\n\n") + picture.Path);
            break;
        case MapFilePaths::PictureKind::Remote:
            Info(QStringLiteral("The image of this map is not a file on this computer:\n\n")
                 + QString::fromUtf8(info->Src)
                 + QStringLiteral("\n\nSave the image to a folder and point the page at it."));
            break;
        // This case covers every other kind, such as a map with no picture source.
        default: Info(QStringLiteral("No Image was found in the image map.\n\nPlease verify your HTML file.")); break;
        }
    }
    // A map read from a page keeps no page file. Save writes a whole map file, so keeping the
    // source page as the target would replace that page; Save As is asked for instead.
    m_panel->SetHTMLFilename({});
    MenuClick(SelectArrow);
    // The areas come in after the arrow's (empty) prompt: the status bar keeps naming the areas
    // the page holds that could not be read, until the user does something else.
    if (loaded) {
        m_panel->Map().MapName = MapName;
        m_panel->LoadAreasFromParser(m_parser, info->MapIndex);
        m_panel->show();
        SetPictureCaption();
        m_mru.AddFile(HTMLFile);
    }
    UpdateAllPropertyGrids();
    m_panel->RegenerateHTML();
}

// Used for dropped files. The picture extensions are tried before the page extensions.
void TfrmAreawrightMain::OpenFileByType(const QString &FileName)
{
    if (XRFiles::ExtensionInList(FileName, QString::fromLatin1(MapFilePaths::PictureExts)))
        OpenImageForNewMap(FileName);
    else if (XRFiles::ExtensionInList(FileName, QString::fromLatin1(MapFilePaths::PageExts)))
        OpenMapFromHTML(FileName);
    else
        Info(QStringLiteral("The following file does not appear to be a supported file type:\n\n%1").arg(FileName));
}

void TfrmAreawrightMain::ChangeMapImage()
{
    // The dialog starts in the folder of the current picture.
    QString fileName = m_panel->GraphicFilename();
    if (!m_fileDialogs.askOpenFileName(fileName, MapFilePaths::PictureFilter))
        return;
    const QString ext = QFileInfo(fileName).suffix().toLower();
    // The suffix is lowered first, so "PNG" or "Jpeg" pass the check.
    if (!QStringList{"bmp", "gif", "jpg", "jpeg", "png"}.contains(ext)) {
        Info(QStringLiteral("Unknown File Type"));
        return;
    }
    const TGraphicFileInfo &current = m_panel->GraphicInfo();
    // A picture whose size cannot be read is not one too small: loading it says it cannot be read.
    const QSize size = QImageReader(fileName).size();
    // For example, with a current picture of 400 x 300, a new one of 640 x 280 is refused because
    // its height 280 is below 300, while one of 400 x 300 or larger is accepted.
    if (size.isValid() && (size.width() < current.Width || size.height() < current.Height)) {
        Info(QStringLiteral(
                 "The new image must be at least as large as the current image.\n\nThe current image size is %1 x %2.")
                 .arg(current.Width)
                 .arg(current.Height));
        return;
    }
    if (!m_panel->LoadGraphic(fileName, false))
        return;
    // Only after a successful load is the new picture recorded, the caption changed and the HTML
    // rebuilt; a failed load leaves the old picture in place.
    m_mru.AddFile(m_panel->GraphicFilename());
    SetPictureCaption();
    UpdatePropertyGrids(false, false, false, true);
    m_panel->RegenerateHTML();
}

bool TfrmAreawrightMain::SaveMap()
{
    // An edit still open in a property grid is committed first, so it is part of the markup
    // written.
    EndGridEditing();
    const QString page = m_panel->HTMLFilename();
    // SaveMapAs sets a page and calls back here, and this time the page is not empty.
    if (page.isEmpty())
        return SaveMapAs();
    const QString picture = m_panel->GraphicFilename();
    const QFileInfo pictureInfo(picture);
    const AreaMap &map = m_panel->Map();
    // The picture is named by its file name alone, so the page expects the picture in its own
    // folder.
    const QByteArray markup = m_panel->BuildMapHTML("Velvor Area Wright map file",
                                                    QFile::encodeName(pictureInfo.fileName()), map.MapName,
                                                    map.DefaultURL, map.Border, true);
    QString error;
    if (!XRFiles::WriteFileText(markup, page, &error)) {
        ShowPrompt({error, QStringLiteral("Velvor Area Wright"), PromptIcon::Error, PromptButton::Ok,
                    PromptButton::None, this});
        return false;
    }
    // For example, picture C:/pics/a.png with page D:/site/map.html copies the picture to
    // D:/site/a.png. A file already there is never replaced.
    const QString besidePage = QFileInfo(page).absolutePath() + QLatin1Char('/') + pictureInfo.fileName();
    if (pictureInfo.isFile() && !QFileInfo::exists(besidePage))
        QFile::copy(picture, besidePage);
    m_mru.AddFile(page);
    return true;
}

bool TfrmAreawrightMain::SaveMapAs()
{
    const QString previous = m_panel->HTMLFilename();
    QString fileName = previous;
    // The dialog opens in the page's folder, or in the picture's folder for a map never saved.
    const QString start = QFileInfo(previous.isEmpty() ? m_panel->GraphicFilename() : previous).absolutePath();
    if (!m_fileDialogs.askMapSaveFileName(fileName, start))
        return false;
    // The overwrite warning is shown only for an existing file and only while the setting asks for
    // it.
    if (QFileInfo::exists(fileName) && AreaSettings().ShowWarningAboutSave && !ConfirmMapOverwrite(this)) {
        // The page the user declined to replace must not become the map's file: a later Save
        // would overwrite it without asking.
        m_panel->SetHTMLFilename(previous);
        return false;
    }
    m_panel->SetHTMLFilename(fileName);
    // If writing fails, the previous page name comes back, so the failed path does not become the
    // map's file.
    if (SaveMap())
        return true;
    m_panel->SetHTMLFilename(previous);
    return false;
}

void TfrmAreawrightMain::CopyMapToClipboard()
{
    EndGridEditing();
    // An empty map is refused here, unlike Insert Into HTML Editor, which has no such check.
    if (m_panel->Map().Count() == 0) {
        Info(QStringLiteral("Before copying you must define areas for the image map."));
        return;
    }
    const AreaMap &map = m_panel->Map();
    const QByteArray markup = m_panel->BuildMapHTML("not used",
                                                    QFile::encodeName(QFileInfo(m_panel->GraphicFilename()).fileName()),
                                                    map.MapName, map.DefaultURL, map.Border, false);
    QApplication::clipboard()->setText(QString::fromUtf8(markup));
    Info(QStringLiteral(
        "Your map has been copied to the clipboard.\n\nYou can now paste it into the Velvor HTML Editor\nor any "
        "other HTML editor or HTML file."));
}

// The results are stored before accept(). accept() runs the save question, which clears the panel,
// so building the markup later would find no map. If the user cancels that question, the window
// stays open with the result fields already set.
void TfrmAreawrightMain::InsertMapIntoEditor()
{
    EndGridEditing();
    m_resultImagePath = m_panel->GraphicFilename();
    const AreaMap &map = m_panel->Map();
    m_resultMarkup = m_panel->BuildMapHTML({}, MapFilePaths::PictureFileURL(m_resultImagePath), map.MapName,
                                           map.DefaultURL, map.Border, false);
    accept();
}

void TfrmAreawrightMain::DeleteAreaConfirmed()
{
    // No is the default button, so pressing Enter does not delete.
    const PromptButton answer = ShowPrompt({QStringLiteral("Do you wish to delete the selected area?"),
                                            QStringLiteral("Confirm Deletion"), PromptIcon::Question,
                                            PromptButton::Yes | PromptButton::No, PromptButton::No, this});
    if (answer != PromptButton::Yes)
        return;
    m_panel->DeleteSelectedArea();
    // The status text of the deleted area is cleared with it.
    m_spMain->clear();
}

// Mode 0 opens the test page with the program registered for it. Mode 1 uses Browser, asking for
// one when it is empty or not a file. Any other mode shows the page in the Preview tab.
// ChosenBrowser returns the browser that was used: it is Browser unless the user picked another,
// and stays Browser if that pick was cancelled.
void TfrmAreawrightMain::PreviewMapInBrowser(int Mode, const QString &Browser, QString &ChosenBrowser)
{
    ChosenBrowser = Browser;
    QString browser = Browser;
    if (Mode == 1 && (browser.isEmpty() || !QFileInfo(browser).isFile())) {
        browser = m_fileDialogs.askBrowser();
        if (browser.isEmpty())
            return;
        ChosenBrowser = browser;
    }
    const QString folder = MapFilePaths::TestPageFolder(m_panel->HTMLFilename(), m_panel->GraphicFilename());
    const QString temp = XRFiles::MakeTempFileName(folder, QStringLiteral("~mp"));
    if (temp.isEmpty()) {
        Info(QStringLiteral("Unable to preview in browser, temp file creation failed."));
        return;
    }
    // Only the unique name is needed: the reserved file is removed, and the page is written under
    // the same name with its suffix replaced by .html.
    XRFiles::DeleteFileQuietly(temp);
    const QString page = QFileInfo(temp).absolutePath() + QLatin1Char('/') + QFileInfo(temp).completeBaseName()
                         + QStringLiteral(".html");
    const AreaMap &map = m_panel->Map();
    const QByteArray markup = m_panel->BuildMapHTML("Test Preview Page",
                                                    MapFilePaths::PictureFileURL(m_panel->GraphicFilename()),
                                                    map.MapName, map.DefaultURL, map.Border, true);
    QString error;
    if (!XRFiles::WriteFileText(markup, page, &error)) {
        Info(QStringLiteral("Unable to preview in browser, temp file creation failed."));
        return;
    }
    // Test pages are tracked so that QuerySaveMap and the destructor can delete them.
    m_tempFiles.append(page);
    switch (Mode) {
    case 0: XRFiles::OpenWithAssociatedApp(page, this); break;
    case 1:
        // The page is one argument of the browser, whatever characters its path holds.
        if (const int result = XRFiles::ShellExecuteOpen(browser, {page}, {}); result <= 32)
            XRFiles::ShowShellExecuteError(result, this);
        break;
    default:
        m_previewPage = page;
        PreviewView()->setUrl(QUrl::fromLocalFile(page));
        break;
    }
}

// Mode is passed on to the wizard unchanged. The save question runs first, so when the wizard
// returns, the editor is empty and OpenImageForNewMap does not ask again.
void TfrmAreawrightMain::RunMapWizard(quint8 Mode)
{
    if (MapIsOpen() && !QuerySaveMap())
        return;
    // Refreshes the command states to match the editor that QuerySaveMap has just emptied, before
    // the wizard appears.
    UpdateCommandStates();
    QString fileName, target, defaultUrl;
    QByteArray mapName;
    const quint8 result = ExecuteAreawrightWizard(Mode, fileName, mapName, target, defaultUrl, m_parser, this);
    // Result 1 starts a new map on the chosen picture and then applies the wizard's name, default
    // URL and target. Result 3 loads the chosen map from a page. Any other result does nothing.
    if (result == 1) {
        if (OpenImageForNewMap(fileName)) {
            AreaMap &map = m_panel->Map();
            map.MapName = mapName;
            map.DefaultURL = defaultUrl.toUtf8();
            map.DefaultTarget = target.toUtf8();
            m_panel->RegenerateHTML();
        }
        UpdateAllPropertyGrids();
    } else if (result == 3) {
        LoadMapFromHTML(fileName, mapName);
        UpdateAllPropertyGrids();
    }
}
