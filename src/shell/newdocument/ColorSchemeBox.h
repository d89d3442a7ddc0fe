#pragma once
// The "Use the Following Color Scheme:" group of the page-colour dialogs: a list of the saved
// schemes with Save, Save As and Delete. Choosing a scheme hands its colours to the dialog.
#include "shell/newdocument/ColorScheme.h"

#include <QGroupBox>

#include <functional>

class QComboBox;
class QPushButton;

class ColorSchemeBox : public QGroupBox
{
    Q_OBJECT
public:
    // Defaults are the colours of "(Default)"; Current gives the dialog's colours when saving.
    ColorSchemeBox(const SchemeColors &defaults, std::function<SchemeColors()> current, QWidget *parent = nullptr);

    QComboBox *cboScheme;
    QPushButton *btnSave;
    QPushButton *btnSaveAs;
    QPushButton *btnDelete;

    // Saves the current colours as Name (what Save As does once it has the name).
    void saveAs(const QString &name);

signals:
    void colorsChosen(const SchemeColors &colors);

private:
    bool isDefaultChosen() const;
    void schemeChosen();
    void save();
    void askAndSaveAs();
    void deleteScheme();
    bool write(const QString &name);

    SchemeColors m_defaults;
    std::function<SchemeColors()> m_current;
    QString m_folder;
};
