/*
 * Builds a dialog with one tab per effect and a form of editors for that effect's settings, beside
 * a Before and an After preview. SetPicture keeps a downscaled copy of the picture and draws
 * Before from it. Every edit and every tab switch calls showAfter, which runs Applied on that
 * small copy. Applied reads the current tab's editors through settingsOf and passes the values to
 * that page's apply. ExecutePicturePreviews applies the chosen page to the full picture only on
 * OK, so m_pages, m_fields and the tabs must stay index-aligned.
 */
#include "markup/picturedesk/PicturePreviews.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Makes a fixed-size, centred label inside a titled group, appends the group to Column, and
// returns the label so the caller can set its pixmap.
QLabel *previewBox(const QString &title, QWidget *parent, QVBoxLayout *column)
{
    auto *group = new QGroupBox(title, parent);
    auto *view = new QLabel(group);
    view->setFixedSize(TfrmPicturePreviews::PreviewSize);
    view->setAlignment(Qt::AlignCenter);
    auto *inside = new QVBoxLayout(group);
    inside->addWidget(view);
    column->addWidget(group);
    return view;
}

// Scales to fit inside PreviewSize, keeping the aspect ratio. For example, a 1000x500 image
// becomes 220x110.
QPixmap fitted(const QImage &picture)
{
    return QPixmap::fromImage(
        picture.scaled(TfrmPicturePreviews::PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace

TfrmPicturePreviews::TfrmPicturePreviews(const std::vector<PictureEffect> &pages, QWidget *parent)
    : DialogBase(parent), m_pages(pages)
{
    auto *previews = new QVBoxLayout;
    Before = previewBox(QStringLiteral("Before"), this, previews);
    After = previewBox(QStringLiteral("After"), this, previews);
    Pages = new QTabWidget(this);
    Pages->setUsesScrollButtons(false); // every page's name shows
    for (const PictureEffect &effect : m_pages) {
        auto *page = new QWidget(Pages);
        auto *form = new QFormLayout(page);
        // A grid exists only when gridColumns is positive. It goes in as the form's first row, so
        // its cells sit above every labelled row.
        auto *grid = effect.gridColumns > 0 ? new QGridLayout : nullptr;
        if (grid)
            form->addRow(grid);
        std::vector<QWidget *> fields;
        for (size_t i = 0; i < effect.settings.size(); ++i) {
            const EffectSetting &setting = effect.settings[i];
            QWidget *field = nullptr;
            // A setting with choices becomes a combo box whose value is its index. Any other
            // setting becomes a spin box kept within minimum..maximum.
            if (!setting.choices.isEmpty()) {
                auto *choice = new QComboBox(page);
                choice->addItems(setting.choices);
                choice->setCurrentIndex(setting.initial);
                connect(choice, &QComboBox::currentIndexChanged, this, [this] { showAfter(); });
                field = choice;
            } else {
                auto *number = new QSpinBox(page);
                number->setRange(setting.minimum, setting.maximum);
                number->setValue(setting.initial);
                connect(number, &QSpinBox::valueChanged, this, [this] { showAfter(); });
                field = number;
            }
            // The object name is the page name, a slash, then the setting label. This gives each
            // editor a name that is distinct when labels are distinct within a page.
            field->setObjectName(effect.page + QLatin1Char('/') + setting.label);
            // The grid takes at most gridColumns squared settings, filled row by row. With 2
            // columns, settings 0 to 3 land at (0,0), (0,1), (1,0) and (1,1), with no label.
            // Setting 4 onwards become labelled form rows.
            const int inGrid = effect.gridColumns * effect.gridColumns;
            if (grid && int(i) < inGrid)
                grid->addWidget(field, int(i) / effect.gridColumns, int(i) % effect.gridColumns);
            else
                form->addRow(setting.label, field);
            // Fields are stored in settings order, so settingsOf returns values in the order of
            // effect.settings.
            fields.push_back(field);
        }
        if (effect.settings.empty())
            form->addRow(new QLabel(QStringLiteral("This page has no settings."), page));
        Pages->addTab(page, effect.page);
        // Every page pushes its list, even an empty one, so m_fields[i] always belongs to tab i.
        m_fields.push_back(std::move(fields));
    }
    // Switching tabs redraws After with the newly shown page's effect.
    connect(Pages, &QTabWidget::currentChanged, this, [this] { showAfter(); });

    auto *body = new QHBoxLayout;
    body->addLayout(previews);
    body->addWidget(Pages, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addLayout(createButtonRow(HelpButton::None));
}

void TfrmPicturePreviews::SetPicture(const QImage &picture)
{
    // The previews work on a small copy, so that every change shows at once.
    m_small = picture.scaled(PreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Before->setPixmap(fitted(m_small));
    showAfter();
}

std::vector<int> TfrmPicturePreviews::settingsOf(int page) const
{
    std::vector<int> values;
    // A field that is not a spin box is taken to be a combo box. The constructor creates only
    // these two kinds of editor.
    for (QWidget *field : m_fields[size_t(page)]) {
        if (auto *number = qobject_cast<QSpinBox *>(field))
            values.push_back(number->value());
        else
            values.push_back(static_cast<QComboBox *>(field)->currentIndex());
    }
    return values;
}

QImage TfrmPicturePreviews::Applied(const QImage &picture) const
{
    // currentIndex is -1 when there are no pages. In that case, and for a null picture, the input
    // comes back unchanged.
    const int page = Pages->currentIndex();
    if (page < 0 || picture.isNull())
        return picture;
    return m_pages[size_t(page)].apply(picture, settingsOf(page));
}

void TfrmPicturePreviews::showAfter()
{
    // Until SetPicture runs, m_small is null and After stays empty.
    if (!m_small.isNull())
        After->setPixmap(fitted(Applied(m_small)));
}

bool ExecutePicturePreviews(QImage &picture, const QString &caption, const std::vector<PictureEffect> &pages,
                            QWidget *owner)
{
    // The previews only ever process the small copy. The caller's full picture is processed once,
    // at OK.
    TfrmPicturePreviews dialog(pages, owner);
    dialog.setWindowTitle(caption);
    dialog.SetPicture(picture);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The caller's picture is replaced only on OK. Cancel leaves it untouched.
    picture = dialog.Applied(picture);
    return true;
}
