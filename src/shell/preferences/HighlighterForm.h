#pragma once
// The highlighter settings of one parser file: the editor font and, for each style of its lexer,
// the colour and whether it is bold.
#include "documents/editor/ParserFile.h"
#include "platform/DialogBase.h"

class QFontComboBox;
class QSpinBox;
class QTableWidget;

class THighlighterForm : public DialogBase
{
    Q_OBJECT
public:
    explicit THighlighterForm(QWidget *parent = nullptr);

    void SetDefinition(const ParserDefinition &definition);
    ParserDefinition Definition() const;

    QFontComboBox *cboFont;
    QSpinBox *spnFontSize;
    QTableWidget *grdStyles; // one row per lexer style: name, colour button, bold check box

private:
    ParserDefinition m_definition;
    QList<int> m_styleNumbers;
};

// Modify on a parser file: loads it, lets the user change it and writes it back to the same file.
// A missing file shows "Parser not found: " with the path; a file that cannot be read or written
// is reported. True when the file was written.
bool EditHighlighter(const QString &parserFolder, const QString &fileName);
