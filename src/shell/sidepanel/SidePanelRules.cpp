/*
 * Computes the side panel's layout widths, slide steps, start-mode decision, picture preview
 * pages, pop-up enabled states, project folder placement and Characters rows, without touching any
 * widget. FileMenuStatesFor also reads the extension lists from Globals().
 */
#include "shell/sidepanel/SidePanelRules.h"

#include "common/GeneralUtils.h"
#include "markup/specchar/SpecCharRules.h"
#include "platform/StartupGlobals.h"

#include <QDir>

namespace SidePanelRules {

int StripWidth(qreal dotsPerInch)
{
    // Screens up to 96 dots per inch get 23 pixels and denser ones 27; the host is 4 wider, so 27
    // or 31.
    return dotsPerInch <= 96 ? 23 : 27;
}

int HostWidth(qreal dotsPerInch)
{
    return StripWidth(dotsPerInch) + 4;
}

int NextSlideLeft(int left, int target, bool opening)
{
    // Steps never overshoot: opening from 178 towards 185 goes to 185, not 188, and a left edge
    // already at or past the target stays put. Closing moves by the smaller CloseStep, so sliding
    // back takes twice as many ticks.
    if (opening)
        return left < target ? qMin(left + OpenStep, target) : left;
    return left > target ? qMax(left - CloseStep, target) : left;
}

bool MouseOverSidePanel(QPoint mouse, QSize host, int panelRight, int panelHeight)
{
    // Both areas start at the host's origin and include their far edges; the mouse counts as over
    // the panel if it is inside either area.
    const bool overHost = mouse.x() >= 0 && mouse.x() <= host.width() && mouse.y() >= 0 && mouse.y() <= host.height();
    const bool overPanel = mouse.x() >= 0 && mouse.x() <= panelRight && mouse.y() >= 0 && mouse.y() <= panelHeight;
    return overHost || overPanel;
}

StartAction StartModeAction(int panelMode, bool atStart, bool afterPreferences, bool viewPanelLast, bool pinned)
{
    // After Preferences the only change is pinning in mode 1; nothing is unpinned there, even in
    // other modes.
    if (afterPreferences)
        return panelMode == 1 && !pinned ? StartAction::Pin : StartAction::Nothing;
    switch (panelMode) {
    case 1: return pinned ? StartAction::Nothing : StartAction::Pin;
    // Mode 2 pins only at start, when the panel was shown last and is not already pinned.
    case 2: return atStart && viewPanelLast && !pinned ? StartAction::Pin : StartAction::Nothing;
    // Any mode other than 1 and 2 unpins a pinned panel.
    default: return pinned ? StartAction::Unpin : StartAction::Nothing;
    }
}

bool PictureFitsViewer(QSize picture, QSize viewer)
{
    // Both sides must be no larger than the viewer's, so a picture exactly the viewer's size fits.
    return picture.height() <= viewer.height() && picture.width() <= viewer.width();
}

QSize FittedPictureSize(QSize picture, QSize viewer)
{
    // This also guards the divisions below against zero.
    if (picture.width() <= 0 || picture.height() <= 0)
        return {0, 0};
    // A viewer wider than it is tall fits the height: viewer 300×200 and picture 800×400 give
    // height 183 and width 183 / 4 / 100 × 800 = 366.
    if (viewer.width() > viewer.height()) {
        const int height = viewer.height() - 17;
        return {int(double(height) / (picture.height() / 100.0) / 100.0 * picture.width()), height};
    }
    // Otherwise the width is fitted: viewer 180×400 and picture 640×480 give width 163 and height
    // 163 / 6.4 / 100 × 480 = 122.25, cut to 122.
    const int width = viewer.width() - 17;
    return {width, int(double(width) / (picture.width() / 100.0) / 100.0 * picture.height())};
}

namespace {

QString pictureSource(const QString &fileName)
{
    return (QStringLiteral("file://") + QString(fileName).replace(QLatin1Char('\\'), QLatin1Char('/'))).toHtmlEscaped();
}

} // namespace

QString FittedPicturePage(const QString &fileName, QSize size)
{
    return QStringLiteral("<html><body>\n<img src=\"%1\" width=\"%2\"\nalign=\"left\" height=\"%3\">\n</body></html>\n")
        .arg(pictureSource(fileName))
        .arg(size.width())
        .arg(size.height());
}

QString PreviewPage(const QString &fileName, QSize picture, QSize viewer)
{
    // QSize::isEmpty is true when either side is 0 or less, so a picture that could not be
    // measured is shown as it is rather than fitted.
    if (picture.isEmpty() || PictureFitsViewer(picture, viewer))
        return QStringLiteral("<html><body><img src=\"%1\"></body></html>\n").arg(pictureSource(fileName));
    return FittedPicturePage(fileName, FittedPictureSize(picture, viewer));
}

FileMenuStates FileMenuStatesFor(int selectedCount, bool documentOpen, const QString &fileName)
{
    // Two or more selected files disable every item; zero or one are judged by fileName alone.
    if (selectedCount >= 2)
        return {};
    using GeneralUtils::ExtensionInList;
    const StartupGlobals &g = Globals();
    const bool image = ExtensionInList(fileName, g.ImageFileExts);
    const bool sound = ExtensionInList(fileName, g.SoundFileExts);
    FileMenuStates states;
    states.insertAsLink = documentOpen;
    states.insertImage = documentOpen && image;
    states.insertSound = documentOpen && sound;
    states.openInEditor = ExtensionInList(fileName, g.HTMLFileExts) || ExtensionInList(fileName, g.ServerFileExts)
                          || ExtensionInList(fileName, g.TextFileExts);
    states.convertImage = image;
    // Opening with the associated program is offered for any single file.
    states.openAssociated = true;
    states.pictureDesk = image;
    return states;
}

namespace {

QString folderWithSlash(const QString &folder)
{
    // cleanPath drops a trailing slash and resolves . and .. parts; the slash is then added back
    // so the prefix test below compares whole folder names.
    QString clean = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (!clean.endsWith(QLatin1Char('/')))
        clean += QLatin1Char('/');
    return clean;
}

} // namespace

FolderPlace ProjectFolderPlace(const QString &folder, const QString &rootFolder)
{
    const QString chosen = folderWithSlash(folder);
    const QString root = folderWithSlash(rootFolder);
    if (chosen == root)
        return FolderPlace::Root;
    // E.g. root C:/site and folder C:/site2 become C:/site/ and C:/site2/, which gives Outside;
    // C:/site/img gives Inside.
    return chosen.startsWith(root) ? FolderPlace::Inside : FolderPlace::Outside;
}

ProjectMenuStates ProjectMenuStatesFor(bool projectOpen, int selectedFiles, int selectedLevel)
{
    // Every item needs an open project; hideFolder also needs a node below level 1, so -1 (no
    // node) and the top level both give false.
    return {projectOpen, projectOpen && selectedFiles > 0, projectOpen && selectedLevel > 1};
}

QList<SpecialCharRow> SpecialCharRows(const QByteArray &ruleFile)
{
    QList<SpecialCharRow> rows = {
        {QStringLiteral("&lt;"), QStringLiteral("<")},         {QStringLiteral("&gt;"), QStringLiteral(">")},
        {QStringLiteral("&amp;"), QStringLiteral("&")},        {QStringLiteral("&quot;"), QStringLiteral("\"")},
        {QStringLiteral("&nbsp;"), QStringLiteral("(space)")}, {QStringLiteral("&#151;"), QString(QChar(0x2014))},
    };
    const QList<SpecCharRule> rules = ParseSpecCharRules(ruleFile);
    // Rule rows stop at 64 whatever the file holds; each row puts the rule's replacement in the
    // entity column.
    for (qsizetype index = 0; index < rules.size() && index < 64; ++index)
        rows.append({rules[index].replacement, rules[index].character});
    return rows;
}

} // namespace SidePanelRules
