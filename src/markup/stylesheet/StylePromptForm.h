#pragma once
// "Style Sheet": asks for a new class name or an HTML tag, then runs the style sheet wizard and
// hands back the selector with the declarations.
#include "platform/DialogBase.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class TfrmStylePrompt : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmStylePrompt(QWidget *parent = nullptr);

    QRadioButton *optClass, *optTag;
    QLineEdit *txtClass;
    QComboBox *cboTags;

    void setSeparator(const QString &separator) { FSeparator = separator; }
    QString selector() const { return FSelector; }
    QByteArray declarations() const { return FDeclarations; }

    // Adds the names of the tag files ("tagdata/*.vht" in the program folder, without their
    // extension) in the order the folder lists them and selects the first.
    void LoadTagList();

protected:
    void showEvent(QShowEvent *event) override;
    bool acceptInput() override;

private:
    void updateChoice();
    QWidget *chosenField() const;

    QString FSeparator;
    QString FSelector;
    QByteArray FDeclarations;
    bool m_tagsLoaded = false;
};

// True exactly when the prompt and the wizard both closed with OK; Selector and Declarations are
// then set.
bool ExecuteStylePrompt(const QString &Separator, QString &Selector, QByteArray &Declarations);
