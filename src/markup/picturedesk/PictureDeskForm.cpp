/*
 * Implements the Picture Desk window: a menu bar built from a table of item numbers, a hand-laid
 * picture area with rulers and a scrolling view, and a status line that a progress bar replaces
 * during long steps. Every menu item routes through BarItemClick, which works on m_picture, the
 * holder of the image and its undo stack. UpdateCommands and FitImage then refresh the menus and
 * the view. Most edits go through Edited, which records them and marks the picture modified, while
 * SavePrompt guards opening, inserting and closing. ExecutePictureDesk either runs only Save As or
 * shows the window modally and returns the file on Insert Tag.
 */
#include "markup/picturedesk/PictureDeskForm.h"

#include "markup/picturedesk/PictureEffects.h"
#include "markup/picturedesk/PicturePreviews.h"
#include "markup/picturedesk/PictureSaveAs.h"
#include "markup/picturedesk/RotateForm.h"
#include "platform/DialogBase.h"
#include "platform/PromptService.h"
#include "platform/RulerBar.h"
#include "platform/StartupGlobals.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace PictureDeskItem;

namespace {

const QString Caption = QStringLiteral("Picture Desk");

// The rulers along the top and the left of the picture are this many pixels wide.
constexpr int RulerThickness = 23;

// A Qt file dialog filter: entries are separated by ";;", and each entry's patterns sit in its
// last parentheses.
const QString OpenFilter = QStringLiteral(
    "All graphics (*.jpg *.jpeg *.gif *.png *.bmp);;JPEG Bitmap (JPG;JPEG) (*.jpg *.jpeg);;"
    "CompuServe Bitmap (GIF) (*.gif);;Portable Network Graphics (PNG) (*.png);;Windows Bitmap (BMP) (*.bmp);;"
    "OS/2 Bitmap (BMP) (*.bmp)");

constexpr int StatusHeight = 20;

// One menu item: the menu's index, the item's number, a caption with & before its accelerator, and
// whether a separator comes first.
struct MenuRow {
    int menu; // index into the menu captions
    int tag;
    const char *caption;
    bool lineBefore;
};

// MenuRow.menu indexes this array, and UpdateCommands treats indices 3 to 5 (Rotate, Convert,
// Special) as needing a picture, so the order matters.
const char *const MenuCaptions[] = {"&File", "&Edit", "&Options", "&Rotate", "&Convert", "&Special"};

// Rows are added in order, so each menu lists its items as written here; Undo is the only row of
// menu 1.
const MenuRow MenuRows[] = {
    {0, OpenImage, "&Open Image...", false},
    {0, Save, "&Save", true},
    {0, SaveAs, "Save &As...", false},
    {0, Exit, "E&xit", true},
    {1, Undo, "&Undo", false},
    {2, ImageProperties, "&Image Properties", false},
    {2, InsertTag, "&Insert Tag Into Current Document", false},
    {2, Refresh, "&Refresh", false},
    {2, ShowRulers, "&Show Rulers", false},
    {3, Rotate90, "Rotate 90\u00b0", false},
    {3, Rotate180, "Rotate 180\u00b0", false},
    {3, Rotate270, "Rotate 270\u00b0", false},
    {3, Rotate90Ccw, "Rotate 90\u00b0 Counter Clockwise", true},
    {3, Rotate180Ccw, "Rotate 180\u00b0 Counter Clockwise", false},
    {3, Rotate270Ccw, "Rotate 270\u00b0 Counter Clockwise", false},
    {3, RotateAnyAngle, "Rotate &Any Angle...", true},
    {4, Grayscale, "Convert To &Grayscale", false},
    {4, Colors256, "Convert to &8 bit (256) Color", true},
    {4, HighColor, "Convert to 1&6 bit (high) Color", false},
    {4, TrueColor, "Convert to &24 bit (true) Color", false},
    {4, CustomColors, "&Custom Color Resolution...", true},
    {5, Effects, "&Effects...", false},
    {5, ImageAdjust, "Image &Adjust...", false},
    {5, Negative, "&Negative", false},
};

// The fixed turns, a positive angle counter-clockwise.
double fixedTurn(int tag)
{
    // Rotate90 turns clockwise, so it maps to -90, while Rotate270Ccw gives 270; any other tag
    // gives 0.
    switch (tag) {
    case Rotate90: return -90;
    case Rotate180: return -180;
    case Rotate270: return -270;
    case Rotate90Ccw: return 90;
    case Rotate180Ccw: return 180;
    case Rotate270Ccw: return 270;
    default: return 0;
    }
}

// Strips accelerator marks and ellipses for the hints, e.g. "Save &As..." becomes "Save As".
QString hintOf(const QString &caption)
{
    QString hint = caption;
    return hint.remove(QLatin1Char('&')).remove(QStringLiteral("..."));
}

} // namespace

TfrmPictureDesk::TfrmPictureDesk(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(Caption);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(300, 180);
    resize(640, 480);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QMenuBar(this);
    layout->setMenuBar(bar);

    // The picture area places its children itself: the rulers and the view move with "Show Rulers".
    pnlImage = new QWidget(this);
    // The filter reruns FitImage on every resize of the area, because its children have no layout.
    pnlImage->installEventFilter(this);
    RulerCorner = new QWidget(pnlImage);
    // The corner square fills the gap where the two rulers meet.
    RulerCorner->setGeometry(0, 0, RulerThickness, RulerThickness);
    RulerCorner->setAutoFillBackground(true);
    TopRuler = new RulerBar(Qt::Horizontal, pnlImage, RulerThickness);
    LeftRuler = new RulerBar(Qt::Vertical, pnlImage, RulerThickness);
    for (RulerBar *ruler : {TopRuler, LeftRuler}) {
        ruler->TickEvery = 10;
        ruler->Color = palette().window().color().lighter(106);
    }
    imgIEN = new QScrollArea(pnlImage);
    imgIEN->setFrameShape(QFrame::NoFrame);
    imgIEN->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label shows the picture at its natural size, and the scroll area scrolls it when it is
    // larger than the room.
    m_view = new QLabel;
    m_view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    imgIEN->setWidget(m_view);
    // Stays hidden until a picture is loaded and the window is shown; UpdateCommands reads this
    // state to enable Save and Save As.
    imgIEN->hide();
    layout->addWidget(pnlImage, 1);

    auto *status = new QWidget(this);
    status->setFixedHeight(StatusHeight);
    auto *statusRow = new QHBoxLayout(status);
    statusRow->setContentsMargins(4, 0, 0, 0);
    m_status = new QLabel(status);
    ProgressBar1 = new QProgressBar(status);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    statusRow->addWidget(m_status, 1);
    statusRow->addWidget(ProgressBar1, 1); // shown instead of the text while a step runs
    layout->addWidget(status);

    buildMenus(bar);
    // Places the view below and right of the rulers, matching the Show Rulers item that buildMenus
    // checks.
    ShowRulers(true);
}

void TfrmPictureDesk::buildMenus(QMenuBar *bar)
{
    QMenu *menus[std::size(MenuCaptions)];
    for (size_t i = 0; i < std::size(MenuCaptions); ++i)
        menus[i] = bar->addMenu(QString::fromUtf8(MenuCaptions[i]));
    for (const MenuRow &row : MenuRows) {
        QMenu *menu = menus[row.menu];
        if (row.lineBefore)
            menu->addSeparator();
        const QString caption = QString::fromUtf8(row.caption);
        QAction *item = menu->addAction(caption);
        item->setData(row.tag);
        item->setStatusTip(hintOf(caption));
        item->setToolTip(hintOf(caption));
        const int tag = row.tag;
        // Each action captures its own number so that BarItemClick can dispatch on it.
        connect(item, &QAction::triggered, this, [this, tag] { BarItemClick(tag); });
        m_items.insert(tag, item);
    }
    for (QMenu *menu : menus)
        menu->setToolTipsVisible(true);
    // Show Rulers is the only checkable item; it starts checked to match the rulers shown by the
    // constructor.
    m_items[PictureDeskItem::ShowRulers]->setCheckable(true);
    m_items[PictureDeskItem::ShowRulers]->setChecked(true);
}

QString TfrmPictureDesk::StatusText() const
{
    return m_status->text();
}

void TfrmPictureDesk::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A file passed in through FResultFile is loaded on show, unless a picture is already loaded
    // or the file is missing.
    if (!FResultFile.isEmpty() && FImageFile.isEmpty() && QFileInfo(FResultFile).isFile())
        Load(FResultFile);
    // Load shows the view only while the window is visible, so a picture loaded before showing is
    // revealed here.
    if (!m_picture.IsEmpty())
        imgIEN->show();
    UpdateCommands();
    FitImage();
}

bool TfrmPictureDesk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == pnlImage && event->type() == QEvent::Resize)
        FitImage();
    return QDialog::eventFilter(watched, event);
}

void TfrmPictureDesk::Load(const QString &fileName)
{
    // A missing file is ignored without a message; only unreadable files are reported.
    if (!QFileInfo(fileName).isFile())
        return;
    QString error;
    if (!m_picture.Load(fileName, &error)) {
        ReportUnreadablePicture(fileName, error);
        return;
    }
    // These are set only after a successful read, so a failed load keeps the previous picture and
    // file name.
    FImageFile = fileName;
    m_status->setText(Caption + QStringLiteral(" - ") + QDir::toNativeSeparators(fileName));
    showPicture();
    if (isVisible())
        imgIEN->show();
    // A new picture starts unmodified, and m_picture.Load has already emptied the undo stack.
    FModified = false;
    UpdateCommands();
}

bool TfrmPictureDesk::Save(const QString &fileName)
{
    // Nothing is written for an empty picture; ImageForSaving applies the chosen bit depth before
    // writing.
    if (m_picture.IsEmpty() || !WritePictureReported(m_picture.ImageForSaving(), fileName, m_picture.Frames()))
        return false;
    // After writing, the picture takes its format name from the new file and counts as a single
    // frame.
    m_picture.Saved(fileName);
    FImageFile = fileName;
    m_status->setText(Caption + QStringLiteral(" - ") + QDir::toNativeSeparators(fileName));
    FModified = false;
    return true;
}

void TfrmPictureDesk::SaveAs()
{
    // An empty name means the choice was called off, and then nothing is saved.
    const QString target = ChoosePictureSaveName(FImageFile, this);
    if (!target.isEmpty())
        Save(target);
}

bool TfrmPictureDesk::SavePrompt()
{
    if (!FModified)
        return true;
    switch (ShowPrompt(
        {.text = QStringLiteral("Save Changes to \"") + QDir::toNativeSeparators(FImageFile) + QStringLiteral("\"?"),
         .caption = QStringLiteral("Confirm"),
         .icon = PromptIcon::Question,
         .buttons = PromptButton::Yes | PromptButton::No | PromptButton::Cancel,
         .parent = this})) {
    case PromptButton::Yes:
        // A save that fails or is called off stops the action, so that nothing is lost.
        return Save(FImageFile);
    // Clearing FModified means a later prompt, e.g. the one in done right after Insert Tag, does
    // not ask again.
    case PromptButton::No: FModified = false; return true;
    // Cancel, or any other answer, stops the action.
    default: return false;
    }
}

void TfrmPictureDesk::done(int result)
{
    // Every way of closing (Exit, Insert Tag, the close box, Esc) asks about unsaved changes first.
    if (!SavePrompt())
        return;
    QDialog::done(result);
}

void TfrmPictureDesk::Edited(const QImage &edited)
{
    // A null image changes nothing and leaves FModified as it was.
    if (edited.isNull())
        return;
    m_picture.Apply(edited);
    FModified = true;
    showPicture();
}

void TfrmPictureDesk::showPicture()
{
    m_view->setPixmap(QPixmap::fromImage(m_picture.Image()));
    // The label is sized to the picture so the scroll area's range matches it.
    m_view->resize(m_picture.Image().size());
}

void TfrmPictureDesk::BarItemClick(int tag)
{
    const QImage &image = m_picture.Image();
    switch (tag) {
    case PictureDeskItem::OpenImage: OpenImage(); break;
    case PictureDeskItem::Save: Save(FImageFile); break;
    case PictureDeskItem::SaveAs: SaveAs(); break;
    // Exit and Insert Tag return straight after done, skipping the refresh below.
    case Exit: done(QDialog::Rejected); return;
    case ImageProperties: ShowImageProperties(); break;
    case InsertTag:
        // The prompt comes first so that Cancel keeps the window open with nothing handed back;
        // done asks again, but after Yes or No it finds nothing unsaved.
        if (!SavePrompt())
            break;
        FResultFile = FImageFile;
        done(QDialog::Accepted);
        return;
    case Refresh: m_view->update(); break;
    case PictureDeskItem::ShowRulers: ShowRulers(m_items[PictureDeskItem::ShowRulers]->isChecked()); break;
    case Grayscale: Edited(PictureEdits::ConvertToGray(image)); break;
    case Colors256:
        Edited(PictureEdits::ReduceColors(image, 256, true, [this](int percent) { ShowProgress(percent); }));
        break;
    case CustomColors: ReduceToCustomColors(); break;
    // These go to SetBitsPerSample instead of Edited, so FModified is untouched; ImageForSaving
    // applies the depth when saving.
    case HighColor: m_picture.SetBitsPerSample(16); break;
    case TrueColor: m_picture.SetBitsPerSample(24); break;
    case Rotate90:
    case Rotate180:
    case Rotate270:
    case Rotate90Ccw:
    case Rotate180Ccw:
    // All six fixed turns share one call, with fixedTurn supplying the signed angle and white
    // passed as the colour.
    case Rotate270Ccw: Edited(PictureEdits::RotatePicture(image, fixedTurn(tag), false, Qt::white)); break;
    case PictureDeskItem::RotateAnyAngle: RotateAnyAngle(); break;
    case Effects:
    case ImageAdjust: ShowPreviews(tag); break;
    case Negative:
        Edited(PictureEdits::Negative(image));
        // Clears any progress shown, because Negative takes no progress callback.
        ShowProgress(0);
        break;
    case Undo:
        m_picture.Undo();
        // An undo counts as a change to be saved.
        FModified = true;
        showPicture();
        break;
    // Unknown numbers return without refreshing.
    default: return;
    }
    UpdateCommands();
    FitImage();
}

void TfrmPictureDesk::OpenImage()
{
    if (!SavePrompt())
        return;
    // Starts in the current picture's folder, or in the configured graphics folder when there is
    // no picture file.
    const QString start = QFileInfo(FImageFile).isFile() ? QFileInfo(FImageFile).absolutePath()
                                                         : Globals().GraphicsFolder;
    QFileDialog dialog(this, QStringLiteral("Open Image"), start, OpenFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::ReadOnly);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        Load(dialog.selectedFiles().constFirst());
}

void TfrmPictureDesk::ShowImageProperties()
{
    AskQuestion(PictureEdits::PropertiesText(m_picture.Facts()), Caption, PromptButton::Ok, PromptIcon::Information);
}

void TfrmPictureDesk::ReduceToCustomColors()
{
    QInputDialog ask(this);
    ask.setWindowTitle(QStringLiteral("Reduce Colors"));
    ask.setLabelText(QStringLiteral("Insert colors of image:"));
    ask.setTextValue(QString());
    if (ask.exec() == QDialog::Accepted) {
        bool number = false;
        // Only a whole number above zero is used, e.g. " 16 " gives 16 colours, while "abc" or "0"
        // does nothing.
        const int colors = ask.textValue().trimmed().toInt(&number);
        if (number && colors > 0)
            Edited(PictureEdits::ReduceColors(m_picture.Image(), colors, false,
                                              [this](int percent) { ShowProgress(percent); }));
    }
    // Hides the bar whether or not a reduction ran.
    ShowProgress(0);
}

void TfrmPictureDesk::RotateAnyAngle()
{
    int angle = 0;
    bool antialias = true;
    // A cancelled dialog or a zero angle leaves the picture as it is.
    if (ExecuteRotate(m_picture.Image(), angle, antialias, this) && angle != 0)
        Edited(PictureEdits::RotatePicture(m_picture.Image(), angle, antialias, Qt::white));
    ShowProgress(0);
}

void TfrmPictureDesk::ShowPreviews(int tag)
{
    // The copy goes to the preview dialog and becomes an edit only when that dialog returns true.
    QImage picture = m_picture.Image();
    const bool effects = tag == Effects;
    if (ExecutePicturePreviews(picture, effects ? QStringLiteral("Effects") : QStringLiteral("Image Adjust"),
                               effects ? EffectPages() : AdjustPages(), this))
        Edited(picture);
}

void TfrmPictureDesk::ShowRulers(bool shown)
{
    TopRuler->setVisible(shown);
    LeftRuler->setVisible(shown);
    RulerCorner->setVisible(shown);
    const int margin = shown ? RulerThickness : 0;
    // Moves the view clear of the rulers: by 23 pixels each way when they are shown, to 0,0 when
    // hidden.
    imgIEN->move(margin, margin);
    FitImage();
}

void TfrmPictureDesk::FitImage()
{
    const int ruler = RulerThickness;
    // The rulers are placed on every call, even while hidden, and run from the corner to the far
    // edge, clamped to zero for a tiny area.
    TopRuler->setGeometry(ruler, 0, std::max(0, pnlImage->width() - ruler), ruler);
    LeftRuler->setGeometry(0, ruler, ruler, std::max(0, pnlImage->height() - ruler));
    // The view is as large as the picture, or as the room left when that is smaller (it then scrolls).
    const QSize picture = m_picture.Image().size();
    const QPoint at = imgIEN->pos();
    const int roomWidth = pnlImage->width() - at.x();
    const int roomHeight = pnlImage->height() - at.y();
    // e.g. an 800×300 picture in 617×457 of room gives width 617; because 617 is less than 800,
    // the height grows from 300 by the horizontal bar's height.
    int width = roomWidth < picture.width() ? roomWidth : picture.width();
    int height = roomHeight < picture.height() ? roomHeight : picture.height();
    // A scroll bar along one side takes room from the other.
    if (width < picture.width())
        height = std::min(roomHeight, height + imgIEN->horizontalScrollBar()->sizeHint().height());
    if (height < picture.height())
        width = std::min(roomWidth, width + imgIEN->verticalScrollBar()->sizeHint().width());
    imgIEN->resize(std::max(0, width), std::max(0, height));
}

void TfrmPictureDesk::UpdateCommands()
{
    // Save and Save As follow whether the view is shown; the other commands follow whether a file
    // is loaded.
    const bool shown = !imgIEN->isHidden();
    const bool picture = !FImageFile.isEmpty();
    m_items[PictureDeskItem::Save]->setEnabled(shown);
    m_items[PictureDeskItem::SaveAs]->setEnabled(shown);
    m_items[Undo]->setEnabled(picture && m_picture.CanUndo());
    // Menu indices 3 to 5 are Rotate, Convert and Special, so each of their items needs a loaded
    // file.
    for (const MenuRow &row : MenuRows)
        if (row.menu >= 3)
            m_items[row.tag]->setEnabled(picture);
    for (const int tag : {ImageProperties, Refresh, InsertTag})
        m_items[tag]->setEnabled(picture);
    ShowProgress(0);
}

void TfrmPictureDesk::ShowProgress(int percent)
{
    // The bar takes the whole status panel while it runs.
    const bool running = percent > 0 && percent < 100;
    // Both 0 and 100 count as finished, e.g. ShowProgress(100) hides the bar and shows the status
    // text again.
    ProgressBar1->setValue(running ? percent : 0);
    ProgressBar1->setVisible(running);
    m_status->setVisible(!running);
    if (running)
        ProgressBar1->repaint();
}

bool ExecutePictureDesk(QString &imageFile, bool saveAsOnly, QWidget *owner)
{
    if (!owner)
        owner = ApplicationOwner();
    if (saveAsOnly) {
        const QString written = SavePictureAs(imageFile, owner);
        if (!written.isEmpty())
            imageFile = written;
        return false;
    }
    TfrmPictureDesk desk(owner);
    // showEvent loads this file when the window first appears.
    desk.FResultFile = imageFile;
    if (desk.exec() != QDialog::Accepted)
        return false;
    imageFile = desk.FImageFile;
    return true;
}
