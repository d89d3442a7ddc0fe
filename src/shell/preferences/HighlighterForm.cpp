/*
 * Edits one parser file's highlighting in a dialog and writes it back. SetDefinition keeps the
 * definition, fills the font controls and builds one table row per style its lexer names,
 * recording each row's style number in m_styleNumbers. Definition then reads the rows back, by
 * that same row index, into a copy of the kept definition. EditHighlighter reads the file, runs
 * the form between those two calls and writes the result to the same path, reporting a missing,
 * unreadable or unwritable file in a prompt.
 */
#include "shell/preferences/HighlighterForm.h"

#include "platform/ColorPickerButton.h"
#include "platform/PromptService.h"

#include <Qsci/qscilexer.h>

#include <QCheckBox>
#include <QFile>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

enum Column { NameColumn, ColourColumn, BoldColumn };

// Style numbers a lexer can name; QScintilla's lexers describe every style they use.
constexpr int highestStyle = 127;

} // namespace

THighlighterForm::THighlighterForm(QWidget *parent) : DialogBase(parent)
{
    setWindowTitle(QStringLiteral("Editor Highlighting"));
    setHelpTopic(QStringLiteral("preference.html"));
    cboFont = new QFontComboBox(this);
    cboFont->setFontFilters(QFontComboBox::MonospacedFonts);
    spnFontSize = new QSpinBox(this);
    spnFontSize->setRange(6, 48);
    grdStyles = new QTableWidget(0, 3, this);
    grdStyles->setHorizontalHeaderLabels({QStringLiteral("Element"), QStringLiteral("Colour"), QStringLiteral("Bold")});
    grdStyles->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    grdStyles->verticalHeader()->hide();

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Font:"), cboFont);
    form->addRow(QStringLiteral("Size:"), spnFontSize);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(grdStyles, 1);
    layout->addLayout(createButtonRow());
    resize(460, 520);
}

// Replaces whatever the form showed before: rows and style numbers are cleared first, so a second
// call leaves no stale rows. An empty family falls back to Monospace and a size of zero or less to
// 10.
void THighlighterForm::SetDefinition(const ParserDefinition &definition)
{
    m_definition = definition;
    cboFont->setCurrentFont(
        QFont(definition.fontFamily.isEmpty() ? QStringLiteral("Monospace") : definition.fontFamily));
    spnFontSize->setValue(definition.fontSize > 0 ? definition.fontSize : 10);
    grdStyles->setRowCount(0);
    m_styleNumbers.clear();
    // The lexer lives only for this call; without one no rows are built, and Definition later
    // returns the kept styles unchanged.
    const std::unique_ptr<QsciLexer> lexer(CreateParserLexer(definition.lexer, nullptr));
    if (!lexer)
        return;
    // Rows follow style number and skip numbers the lexer gives no description, so row i holds
    // style m_styleNumbers[i]; for example, described styles 0, 1 and 4 give three rows holding 0,
    // 1 and 4.
    for (int style = 0; style <= highestStyle; ++style) {
        const QString name = lexer->description(style);
        if (name.isEmpty())
            continue;
        // A style missing from the file comes back default-constructed, and its invalid foreground
        // makes the button show the lexer's own colour.
        const ParserStyle stored = definition.styles.value(style);
        const int row = grdStyles->rowCount();
        grdStyles->insertRow(row);
        auto *item = new QTableWidgetItem(name);
        item->setFlags(Qt::ItemIsEnabled);
        grdStyles->setItem(row, NameColumn, item);
        auto *colour = new ColorPickerButton(grdStyles);
        colour->setMoreColorsText(QStringLiteral("More Colors..."));
        colour->setColor(stored.foreground.isValid() ? stored.foreground : lexer->defaultColor(style));
        grdStyles->setCellWidget(row, ColourColumn, colour);
        auto *bold = new QCheckBox(grdStyles);
        bold->setChecked(stored.bold);
        grdStyles->setCellWidget(row, BoldColumn, bold);
        m_styleNumbers << style;
    }
}

// Starts from the kept definition so its other fields, and styles that got no row, pass through
// unchanged; the cell widgets are cast back to the types SetDefinition put in them.
ParserDefinition THighlighterForm::Definition() const
{
    ParserDefinition definition = m_definition;
    definition.fontFamily = cboFont->currentFont().family();
    definition.fontSize = spnFontSize->value();
    const std::unique_ptr<QsciLexer> lexer(CreateParserLexer(definition.lexer, nullptr));
    for (int row = 0; row < m_styleNumbers.size(); ++row) {
        const int style = m_styleNumbers.at(row);
        const QColor colour = static_cast<ColorPickerButton *>(grdStyles->cellWidget(row, ColourColumn))->color();
        const bool bold = static_cast<QCheckBox *>(grdStyles->cellWidget(row, BoldColumn))->isChecked();
        // A style left at its lexer's own colour and not bold stays out of the file, as before.
        const bool stored = m_definition.styles.contains(style);
        // Example: style 4 absent from the file, left at the lexer's colour and unticked, is
        // skipped; ticking Bold writes it with that colour. A style already in the file is always
        // written back, even when it is at the default.
        if (!stored && lexer && colour == lexer->defaultColor(style) && !bold)
            continue;
        definition.styles[style] = ParserStyle{colour, bold};
    }
    return definition;
}

bool EditHighlighter(const QString &parserFolder, const QString &fileName)
{
    // The folder is joined to the name with no separator added, so it must already end in one.
    const QString path = parserFolder + fileName;
    if (!QFile::exists(path)) {
        ShowPrompt(
            {QStringLiteral("Parser not found: \n\n") + path, ApplicationTitle(), PromptIcon::Error, PromptButton::Ok});
        return false;
    }
    QString error;
    const std::optional<ParserDefinition> definition = ReadParserFile(path, &error);
    if (!definition) {
        ShowPrompt({error, ApplicationTitle(), PromptIcon::Error, PromptButton::Ok});
        return false;
    }
    ParserDefinition changed;
    // changed is set only by the second callback; when the dialog returns false the function
    // returns before writing, leaving the file as it was.
    if (!ExecuteDialog<THighlighterForm>([&](THighlighterForm &d) { d.SetDefinition(*definition); },
                                         [&](THighlighterForm &d) { changed = d.Definition(); }))
        return false;
    if (WriteParserFile(path, changed, &error))
        return true;
    ShowPrompt({error, ApplicationTitle(), PromptIcon::Error, PromptButton::Ok});
    return false;
}
