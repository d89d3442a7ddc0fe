#pragma once
// The chooser of one map among the usable maps of a page, with the unusable pictures and maps
// listed below it.
#include "platform/DialogBase.h"

#include <QByteArrayList>

class QLabel;
class QListWidget;

class TfrmAreawrightChooseMap : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmAreawrightChooseMap(QWidget *parent = nullptr);
    void Fill(const QByteArrayList &Maps, const QByteArrayList &BadImages, const QByteArrayList &BadMaps);
    int SelectedIndex() const;

    QListWidget *lstMaps = nullptr;
    QListWidget *lstBadImagesAndMaps = nullptr;

private:
    QWidget *m_badPart = nullptr;
};

// The index of the chosen map, or -1 when cancelled.
int ChooseImageMap(const QByteArrayList &Maps, const QByteArrayList &BadImages, const QByteArrayList &BadMaps,
                   QWidget *parent);

// The "unusable pictures and maps" part shared with the wizard: a warning picture, the explanation
// and the disabled list.
QWidget *CreateBadMapsPart(QListWidget *&list);
// The list of unusable names: the pictures without a map, then the maps without a picture.
QStringList BadMapEntries(const QByteArrayList &BadImages, const QByteArrayList &BadMaps);
