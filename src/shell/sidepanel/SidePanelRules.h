#pragma once
// The side panel's rules as plain functions: sizes and positions of the slide-out panel, the start
// mode, the picture preview, the enabled state of the file and project pop-ups, the project folder
// test and the rows of the Characters page. The widgets only apply what these decide.
#include <QByteArray>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

namespace SidePanelRules {

// The pages of the side panel, in tab order.
enum Page { FilesPage = 0, TagsPage, JavascriptPage, DhtmlPage, SnippetsPage, ProjectsPage, CharactersPage, PageCount };

constexpr int FloatPanelWidth = 185;
constexpr int OpenStep = 10; // pixels a tick while sliding out
constexpr int CloseStep = 5; // pixels a tick while sliding back
constexpr int WatchInterval = 200;
constexpr int SlideInterval = 1;
constexpr int PreviewDelay = 200;

// The tab strip's width and its host's, by the screen's dots per inch.
int StripWidth(qreal dotsPerInch);
int HostWidth(qreal dotsPerInch);

// The panel's next left edge while it slides: towards Target, by the step of the direction,
// never past it.
int NextSlideLeft(int left, int target, bool opening);

// Whether the mouse (in the host's coordinates) is over the host or the slide-out panel (whose
// left and height are also in the host's coordinates).
bool MouseOverSidePanel(QPoint mouse, QSize host, int panelRight, int panelHeight);

// What the start mode does to the panel.
enum class StartAction { Nothing, Pin, Unpin };
StartAction StartModeAction(int panelMode, bool atStart, bool afterPreferences, bool viewPanelLast, bool pinned);

// The picture preview: whether the picture is shown as it is, or fitted into a small page.
bool PictureFitsViewer(QSize picture, QSize viewer);
// The fitted size: 17 pixels less than the viewer on its short side, the other side in proportion
// (whole pixels, rounded down). A picture without pixels gives 0 by 0.
QSize FittedPictureSize(QSize picture, QSize viewer);
// The small page that shows the picture at that size.
QString FittedPicturePage(const QString &fileName, QSize size);
// What the preview shows: the fitted page for a picture larger than the viewer, else the picture
// as it is (also one that could not be measured).
QString PreviewPage(const QString &fileName, QSize picture, QSize viewer);

// The items of the file pop-up, in menu order.
struct FileMenuStates {
    bool insertAsLink = false;
    bool insertImage = false;
    bool insertSound = false;
    bool openInEditor = false;
    bool convertImage = false;
    bool openAssociated = false;
    bool pictureDesk = false;
    bool operator==(const FileMenuStates &) const = default;
};
FileMenuStates FileMenuStatesFor(int selectedCount, bool documentOpen, const QString &fileName);

// Where a folder chosen for a project lies: the project's root itself, below it, or elsewhere.
// Paths are compared normalised, letter case significant, as whole folder names.
enum class FolderPlace { Root, Inside, Outside };
FolderPlace ProjectFolderPlace(const QString &folder, const QString &rootFolder);

// The items and buttons of the Projects page.
struct ProjectMenuStates {
    bool projectItems = false; // add files, remove project, close project, add folder
    bool removeFiles = false;
    bool hideFolder = false;
    bool operator==(const ProjectMenuStates &) const = default;
};
// SelectedLevel: the level of the selected node of the project tree, -1 for none.
ProjectMenuStates ProjectMenuStatesFor(bool projectOpen, int selectedFiles, int selectedLevel);

// One row of the Characters page.
struct SpecialCharRow {
    QString entity;
    QString character;
    bool operator==(const SpecialCharRow &) const = default;
};
// The six fixed rows, then one for each of the first 64 rules of the rule file (its bytes, empty
// when there is none; read as the special-character check reads it).
QList<SpecialCharRow> SpecialCharRows(const QByteArray &ruleFile);

} // namespace SidePanelRules
