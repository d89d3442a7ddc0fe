/*
 * Fills list and drop-down widgets with the installed font families and paints each entry through
 * a shared delegate. Family names come from QFontDatabase; any foundry suffix is stripped, then
 * the names are deduplicated, sorted and, when asked, limited to scalable faces. Each item stores
 * its scalability under ScalableRole, and the delegate reads that role to draw the T mark. Both
 * controls inherit FontListOptions, where changing TTonly or UseItemFont calls the control's
 * reloadFonts to clear, refill and select the first entry. With UpdateAllForms set, a picked
 * family is set on every top-level window.
 */
#include "platform/FontListControls.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QRegularExpression>
#include <QStyledItemDelegate>

namespace FontListRules {

QString FamilyName(const QString &family)
{
    // Matches a trailing space plus one bracketed part with no inner brackets, so "C059 [UKWN]"
    // becomes "C059" and a name without that ending comes back unchanged.
    static const QRegularExpression foundry(QStringLiteral(" \\[[^\\[\\]]*\\]$"));
    return QString(family).remove(foundry);
}

QStringList FilterFontNames(QStringList families, bool scalableOnly,
                            const std::function<bool(const QString &)> &isScalable)
{
    for (QString &family : families)
        family = FamilyName(family);
    // Foundries are stripped first so that "X [A]" and "X [B]" collapse here into one "X"; the
    // comparison is case-sensitive.
    families.removeDuplicates();
    families.removeAll(QStringLiteral("Default"));
    if (scalableOnly)
        families.removeIf([&](const QString &family) { return !isScalable(family); });
    families.sort(Qt::CaseInsensitive);
    return families;
}

bool IsScalableFont(const QString &family)
{
    return QFontDatabase::isScalable(family);
}

QStringList ScreenFontNames(bool scalableOnly)
{
    return FilterFontNames(QFontDatabase::families(), scalableOnly, IsScalableFont);
}

int ItemHeight(const QFont &font)
{
    // A font sized in pixels reports a point size of -1, so the pixel size is used instead. A
    // 10-point font gives 20; a size of 0 or below is raised to 1, giving 2.
    const int size = font.pointSize() > 0 ? font.pointSize() : font.pixelSize();
    return qMax(1, size) * 2;
}

QList<QLine> TMarkStrokes(int a, int b)
{
    // Eight lines form an 8-by-9-pixel T: a bar from a to a+7, short drops at both ends, a
    // two-pixel stem at a+3 and a+4 down to b+8, and a foot from a+1 to a+6.
    return {
        {a, b, a + 7, b},         {a + 7, b, a + 7, b + 3}, {a, b, a, b + 3},         {a + 1, b, a + 1, b + 1},
        {a + 6, b, a + 6, b + 1}, {a + 3, b, a + 3, b + 8}, {a + 4, b, a + 4, b + 8}, {a + 1, b + 8, a + 6, b + 8},
    };
}

QPixmap ScalableMark(const QColor &background)
{
    QPixmap mark(12, 12);
    mark.fill(background);
    QPainter painter(&mark);
    painter.setPen(Qt::gray);
    // A gray T at (0,0) sits behind a black one shifted to (4,3); the shifted one reaches x=11 and
    // y=11, the last pixels of the 12-by-12 mark.
    painter.drawLines(TMarkStrokes(0, 0));
    painter.setPen(Qt::black);
    painter.drawLines(TMarkStrokes(4, 3));
    return mark;
}

void ApplyFontToAllWindows(const QString &family)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QFont font = window->font();
        font.setFamily(family);
        window->setFont(font);
    }
}

} // namespace FontListRules

namespace {

using namespace FontListRules;

// Draws each family in its own face, behind the scalable-font mark.
class FontItemDelegate : public QStyledItemDelegate
{
public:
    // The flag is read through a pointer at every paint, so a SetUseItemFont change shows without
    // replacing the delegate.
    FontItemDelegate(QWidget *control, const bool *useItemFont)
        : QStyledItemDelegate(control), m_control(control), m_useItemFont(useItemFont)
    {
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const QColor back = option.palette.color(selected ? QPalette::Highlight : QPalette::Base);
        painter->fillRect(option.rect, back);
        const QString family = index.data(Qt::DisplayRole).toString();
        // Starts from the control's font, so only the family changes and every entry keeps the
        // control's size.
        QFont font = m_control->font();
        if (*m_useItemFont)
            font.setFamily(family);
        painter->setFont(font);
        if (index.data(ScalableRole).toBool())
            painter->drawPixmap(option.rect.topLeft() + QPoint(2, 2), ScalableMark(back));
        painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect.adjusted(16, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          family);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Adds 16 for the mark column; the height comes from the control's font, so all rows
        // match.
        return {QStyledItemDelegate::sizeHint(option, index).width() + 16, ItemHeight(m_control->font())};
    }

private:
    QWidget *m_control;
    const bool *m_useItemFont;
};

template <typename AddItem>
void fillFontItems(bool scalableOnly, AddItem add)
{
    for (const QString &family : ScreenFontNames(scalableOnly))
        add(family, IsScalableFont(family));
}

} // namespace

void FontListOptions::SetTTonly(bool on)
{
    m_ttOnly = on;
    reloadFonts();
}

void FontListOptions::SetUseItemFont(bool on)
{
    m_useItemFont = on;
    // Passes the current value only to trigger a reload.
    SetTTonly(m_ttOnly);
}

TFontListBox::TFontListBox(QWidget *parent) : QListWidget(parent)
{
    setItemDelegate(new FontItemDelegate(this, &m_useItemFont));
    setUniformItemSizes(true);
    // Only a click applies the family; the initial selection made by reloadFonts does not.
    connect(this, &QListWidget::itemClicked, this, [this] {
        if (m_updateAllForms && !selectedFont().isEmpty())
            ApplyFontToAllWindows(selectedFont());
    });
    reloadFonts();
}

QString TFontListBox::selectedFont() const
{
    const QListWidgetItem *item = currentItem();
    return item ? item->text() : QString();
}

void TFontListBox::reloadFonts()
{
    clear();
    fillFontItems(m_ttOnly, [this](const QString &family, bool scalable) {
        auto *item = new QListWidgetItem(family, this);
        item->setData(ScalableRole, scalable);
    });
    if (count() > 0)
        setCurrentRow(0);
}

void TFontListBox::changeEvent(QEvent *event)
{
    QListWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        reloadFonts();
        // Uniform item sizes are cached, so the layout is redone to take the new height.
        doItemsLayout();
    }
}

TFontComboBox::TFontComboBox(QWidget *parent) : QComboBox(parent)
{
    setItemDelegate(new FontItemDelegate(this, &m_useItemFont));
    setMaxVisibleItems(16);
    connect(this, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (m_updateAllForms && !text.isEmpty())
            ApplyFontToAllWindows(text);
    });
    reloadFonts();
}

void TFontComboBox::reloadFonts()
{
    // Blocks currentTextChanged during the clear and refill, so a reload never applies a family to
    // all windows.
    const QSignalBlocker quiet(this);
    clear();
    fillFontItems(m_ttOnly, [this](const QString &family, bool scalable) {
        addItem(family);
        // count() - 1 is the index of the item just added.
        setItemData(count() - 1, scalable, ScalableRole);
    });
    if (count() > 0)
        setCurrentIndex(0);
}

void TFontComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        reloadFonts();
}
