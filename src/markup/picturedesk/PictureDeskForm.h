#pragma once
// Picture Desk: a small window that opens a JPEG, GIF, PNG or BMP picture, turns it, changes its
// colours, applies effects and adjustments, undoes, shows the picture's properties and saves it in
// any of the four formats. Closed with OK it hands its picture file back for insertion.
#include "markup/picturedesk/PictureDeskPicture.h"

#include <QDialog>
#include <QHash>

class QAction;
class QLabel;
class QMenuBar;
class QProgressBar;
class QScrollArea;
class RulerBar;

// The window's menu items, by the number each carries.
namespace PictureDeskItem {
enum : int {
    OpenImage = 20101,
    Save = 20102,
    SaveAs = 20103,
    Exit = 20104,
    ImageProperties = 20201,
    InsertTag = 20202,
    Refresh = 20203,
    ShowRulers = 20205,
    Grayscale = 20302,
    Colors256 = 20304,
    CustomColors = 20305,
    HighColor = 20306,
    TrueColor = 20307,
    Rotate90 = 20401,
    Rotate180 = 20402,
    Rotate270 = 20403,
    Rotate90Ccw = 20404,
    Rotate180Ccw = 20405,
    Rotate270Ccw = 20406,
    RotateAnyAngle = 20407,
    Effects = 20501,
    ImageAdjust = 20503,
    Negative = 20504,
    Undo = 20601,
};
}

class TfrmPictureDesk : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmPictureDesk(QWidget *parent = nullptr);

    QString FImageFile;
    QString FResultFile;
    bool FModified = false;

    // Loads the picture (nothing when the file does not exist; a message when it is no picture).
    void Load(const QString &fileName);
    // Saves to FileName in the format of its extension; false, with a message, when not written.
    bool Save(const QString &fileName);
    void SaveAs();
    // When the picture was changed: asks whether to save it. False when the user cancelled.
    bool SavePrompt();
    // The menu items' one click handler, by the item's number.
    void BarItemClick(int tag);

    QAction *Item(int tag) const { return m_items.value(tag); }
    const TPictureDeskPicture &Picture() const { return m_picture; }
    QString StatusText() const;

    // The area under the menus, the rulers and the picture view (hidden until a picture is loaded).
    QWidget *pnlImage = nullptr;
    RulerBar *TopRuler = nullptr;
    RulerBar *LeftRuler = nullptr;
    QWidget *RulerCorner = nullptr;
    QScrollArea *imgIEN = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenus(QMenuBar *bar);
    void UpdateCommands();
    void FitImage();
    void ShowRulers(bool shown);
    void ShowProgress(int percent);
    void ShowImageProperties();
    void OpenImage();
    void ReduceToCustomColors();
    void RotateAnyAngle();
    void ShowPreviews(int tag);
    void Edited(const QImage &edited);
    void showPicture();

    TPictureDeskPicture m_picture;
    QHash<int, QAction *> m_items;
    QLabel *m_status = nullptr;
    QLabel *m_view = nullptr;
};

// SaveAsOnly: only the Save As step for ImageFile, which then names the file written (or stays as
// it was); the answer is false. Otherwise the window runs modally: true when it closed with
// "Insert Tag Into Current Document", ImageFile then naming the picture to insert.
bool ExecutePictureDesk(QString &imageFile, bool saveAsOnly, QWidget *owner = nullptr);
