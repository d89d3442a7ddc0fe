#pragma once
// "Insert Image": browse the disk for a picture, preview it, and set its size, alignment, border,
// alternate text and an optional link.
#include "platform/DialogBase.h"

#include "markup/image/ImageMarkup.h"

#include <QByteArray>
#include <QList>
#include <QSize>

class FileBrowserPane;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTextBrowser;

class TfrmImage : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmImage(QWidget *parent = nullptr);

    FileBrowserPane *browser;
    QListView *FilesList; // the pane's file list
    QLineEdit *txtImage;
    QLineEdit *txtWidth;
    QLineEdit *txtHeight;
    QPushButton *btnReset;
    QCheckBox *chkIncludeSize;
    QComboBox *cboAlign;
    QSpinBox *txtBorder;
    QLineEdit *txtAltText;
    QComboBox *cboLinkTo;
    QPushButton *btnBrowse;
    QTextBrowser *htmlPreview;
    QPushButton *btnGetFree;

    QCheckBox *chkCreateThumbnail;
    QLineEdit *txtTNSuffix;
    QSpinBox *spinTNWidth;
    QSpinBox *spinTNHeight;
    QRadioButton *optFormatGIF;
    QRadioButton *optFormatJPEG;
    QLabel *lblJPGQuality;
    QComboBox *cboJPGQuality;
    QCheckBox *chkTNLinkToOrginal;

    // Where the address in src is made relative to: the active document's preview copy, or empty
    // for an untitled document (the picture then goes in as a file URL).
    QString baseFileName;
    bool absolutePosition = false;

    QString currentFolder() const;
    void setCurrentFolder(const QString &folder);
    // Takes Path as the picture to insert and reads its own size.
    void pickFile(const QString &path);
    // The picture chosen; thumbnails are always made from it.
    QString picturePath() const { return m_picturePath; }
    QSize pictureSize() const { return m_pictureSize; }
    // The file the element shows: the picture, its thumbnail, or the copy of either in the working
    // folder. Known after OK.
    QString insertedPath() const { return m_insertedPath; }
    // The dialog's choices as they stand for the picture at Path, src made relative to baseFileName.
    ImageMarkup::ImageOptions options(const QString &path) const;
    QByteArray markup() const { return m_markup; }
    // Lets the user pick any file as the link target (a full path).
    void browse();

protected:
    void showEvent(QShowEvent *event) override;
    bool acceptInput() override;
    // However the dialog closes, the folder shown is where the next run starts.
    void done(int result) override;

private:
    void updatePreview();
    void enableThumbnailControls();
    // Writes the thumbnail of the picture and makes it the file to insert; false, with a message,
    // when it could not be made.
    bool createThumbnail(QString &inserted);

    QList<QWidget *> m_thumbnailControls;
    QString m_picturePath;
    QString m_insertedPath;
    QSize m_pictureSize;
    bool m_filled = false;
    QByteArray m_markup;
};

// On OK: the img element (in a link when one was given); AbsolutePosition adds the absolute-position
// style the visual view needs. True exactly on OK.
bool ExecuteImageForm(QByteArray &markup, bool absolutePosition);

// The maker's page of free graphics that "Get Free Graphics..." opens in the browser.
extern const QString FreeGraphicsPageURL;
