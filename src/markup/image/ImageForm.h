#pragma once
// "Insert Image": browse the disk for a picture, preview it, and set its size, alignment, border,
// alternate text and an optional link.
#include "platform/DialogBase.h"

#include "markup/image/ImageMarkup.h"

#include <QByteArray>
#include <QSize>

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QPushButton;
class QSpinBox;
class QTextBrowser;

class TfrmImage : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmImage(QWidget *parent = nullptr);

    QLineEdit *txtFolder;
    QPushButton *btnUpDir;
    QListView *FilesList;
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

    // Where the address in src is made relative to: the active document's preview copy, or empty
    // for an untitled document (the picture then goes in as a file URL).
    QString baseFileName;
    bool absolutePosition = false;

    QString currentFolder() const;
    void setCurrentFolder(const QString &folder);
    // Takes Path as the picture to insert and reads its own size.
    void pickFile(const QString &path);
    QString picturePath() const { return m_picturePath; }
    QSize pictureSize() const { return m_pictureSize; }
    // The dialog's choices as they stand, src made relative to baseFileName.
    ImageMarkup::ImageOptions options() const;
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

    QFileSystemModel *m_files;
    QString m_picturePath;
    QSize m_pictureSize;
    bool m_filled = false;
    QByteArray m_markup;
};

// On OK: the img element (in a link when one was given); AbsolutePosition adds the absolute-position
// style the visual view needs. True exactly on OK.
bool ExecuteImageForm(QByteArray &markup, bool absolutePosition);
