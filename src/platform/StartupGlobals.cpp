#include "platform/StartupGlobals.h"

QString HelpIndexPath;
const QString ProductTitle = QStringLiteral("Velvor HTML Editor");
const QString MakerWebAddress = QStringLiteral("https://www.velvor.example/");

QString OKButtonCaption = QStringLiteral("Cool");
QString CancelButtonCaption = QStringLiteral("No Way!");

QString WorkingFolder;
QString GraphicsFolder;
QString BackgroundImagesFolder;
QString SoundFilesFolder;
QString ParserFilesFolder;

int StartupDocMode = 0;
bool OnDemandPreview = false;
bool StartInDesignMode = false;
bool AutoSpellCheckOn = false;
bool DefaultWordWrap = false;
QString UnixLineEndExts;

QString HTMLFileExts;
QString ServerFileExts;
QString TextFileExts;
QString ImageFileExts;
QString SoundFileExts;
QString HTMLFileFilter;
QString ServerFileFilter;
QString TextFileFilter;
QString ImageFileFilter;
QString SoundFileFilter;

QString LastImageFolder;

void SetDialogButtonCaptions(bool standardButtons)
{
    OKButtonCaption = standardButtons ? QStringLiteral("OK") : QStringLiteral("Cool");
    CancelButtonCaption = standardButtons ? QStringLiteral("Cancel") : QStringLiteral("No Way!");
}
