#pragma once
// Lists of the installed font families, each name drawn in its own face with a small "T" mark in
// front of scalable fonts: TFontListBox as a list, TFontComboBox as a drop-down list.
#include <QComboBox>
#include <QLine>
#include <QList>
#include <QListWidget>
#include <QStringList>

#include <functional>

namespace FontListRules {

// The family without the foundry Qt adds to tell apart a family installed by several foundries:
// "C059 [UKWN]" is C059. Pages and fonts know the family by that name alone.
QString FamilyName(const QString &family);
// The names the lists show: each family once by its own name, sorted, without "Default", and only
// the scalable ones when asked.
QStringList FilterFontNames(QStringList families, bool scalableOnly,
                            const std::function<bool(const QString &)> &isScalable);
// The installed families as the lists show them.
QStringList ScreenFontNames(bool scalableOnly);
bool IsScalableFont(const QString &family);
// Fixed item height: twice the font's size.
int ItemHeight(const QFont &font);
// The strokes of the "T" of the scalable-font mark with its corner at (a, b).
QList<QLine> TMarkStrokes(int a, int b);
// The 12 x 12 scalable-font mark on the given background.
QPixmap ScalableMark(const QColor &background);
// Sets the font family of every top-level window.
void ApplyFontToAllWindows(const QString &family);

// Data role holding whether an item's font is scalable.
constexpr int ScalableRole = Qt::UserRole + 1;

} // namespace FontListRules

// The three options the two font lists share. Changing TTonly or UseItemFont reloads the fonts.
class FontListOptions
{
public:
    virtual ~FontListOptions() = default;

    bool TTonly() const { return m_ttOnly; }
    void SetTTonly(bool on);
    bool UseItemFont() const { return m_useItemFont; }
    void SetUseItemFont(bool on);
    bool UpdateAllForms() const { return m_updateAllForms; }
    void SetUpdateAllForms(bool on) { m_updateAllForms = on; }

protected:
    // Refills the list with the installed fonts and selects the first.
    virtual void reloadFonts() = 0;

    bool m_ttOnly = false;
    bool m_useItemFont = true;
    bool m_updateAllForms = false;
};

class TFontListBox : public QListWidget, public FontListOptions
{
    Q_OBJECT
public:
    explicit TFontListBox(QWidget *parent = nullptr);
    // The selected family, empty when none.
    QString selectedFont() const;

protected:
    void changeEvent(QEvent *event) override;
    void reloadFonts() override;
};

class TFontComboBox : public QComboBox, public FontListOptions
{
    Q_OBJECT
public:
    explicit TFontComboBox(QWidget *parent = nullptr);

protected:
    void changeEvent(QEvent *event) override;
    void reloadFonts() override;
};
