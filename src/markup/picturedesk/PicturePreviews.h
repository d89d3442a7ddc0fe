#pragma once
// The previews dialog of Picture Desk: one page per effect with its settings, and the picture
// before and after the effect of the page shown. OK applies that page's effect to the picture.
#include "markup/picturedesk/PictureEffects.h"
#include "platform/DialogBase.h"

#include <QImage>

class QLabel;
class QTabWidget;

class TfrmPicturePreviews : public DialogBase
{
    Q_OBJECT
public:
    TfrmPicturePreviews(const std::vector<PictureEffect> &pages, QWidget *parent = nullptr);

    void SetPicture(const QImage &picture);
    // The current page's effect on Picture with the settings shown.
    QImage Applied(const QImage &picture) const;

    QTabWidget *Pages = nullptr;
    QLabel *Before = nullptr;
    QLabel *After = nullptr;

    static constexpr QSize PreviewSize{220, 165};

private:
    std::vector<int> settingsOf(int page) const;
    void showAfter();

    std::vector<PictureEffect> m_pages;
    std::vector<std::vector<QWidget *>> m_fields; // per page, one editor per setting
    QImage m_small;
};

// Runs the dialog on Picture; on OK Picture holds the result and the answer is true.
bool ExecutePicturePreviews(QImage &picture, const QString &caption, const std::vector<PictureEffect> &pages,
                            QWidget *owner);
