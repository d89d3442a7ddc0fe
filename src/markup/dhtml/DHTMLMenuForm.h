#pragma once
// "Velvor DHTML Menu Designer": a tree of drop-down menu items with texts, links and sizes, their
// colours and options, a browser preview, menu files (*.mnu), and on OK the script text built from
// the shipped template "dhtml.dat".
#include "markup/dhtml/DHTMLMenuCode.h"
#include "platform/DialogBase.h"

#include <optional>

class MenuColorsPage;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

class TfrmDHTMLMenu : public DialogBase
{
    Q_OBJECT
public:
    explicit TfrmDHTMLMenu(QWidget *parent = nullptr);
    ~TfrmDHTMLMenu() override;

    QTabWidget *pcMain;
    QTreeWidget *tvMenu;
    QPushButton *btnAddRoot, *btnAddSub, *btnAddSibling, *btnDelete;
    QLineEdit *txtCaption, *txtLink;
    QSpinBox *spinHeight, *spinWidth;
    QLabel *lblHeight, *lblWidth;
    QPushButton *btnApplyHeight, *btnApplyWidth;
    MenuColorsPage *colors;
    QSpinBox *spinBorderWidth;
    QCheckBox *chkBorderBetween;
    QComboBox *cboMenuTextAlign, *cboAlignHorizontal, *cboAlignVertical;
    QSpinBox *spinMenuTop, *spinMenuLeft, *spinLeftPadding, *spinTopPadding;
    QRadioButton *rbOnMouseOver, *rbOnClick;
    QLineEdit *txtFontName;
    QPushButton *btnFont;
    QCheckBox *chkBold, *chkItalic;
    QSpinBox *spinFontSize;
    QRadioButton *rbVertical, *rbHorizontal;
    QCheckBox *chkKeepHighlighted;
    QRadioButton *rbNoArrows, *rbLightArrows, *rbDarkArrows;
    QPushButton *btnPreview, *btnSaveMenu, *btnOpenMenu;

    // The design as the controls hold it, and put back into them.
    DHTMLMenu::MenuTree menuTree() const;
    DHTMLMenu::MenuOptions menuOptions() const;
    void setDesign(const DHTMLMenu::MenuTree &tree, const DHTMLMenu::MenuOptions &options);

    // The text handed back; unchanged when no code could be built.
    QString menuCode() const { return m_menuCode; }
    QString designFile() const { return m_designFile; }
    // The template read by OK and Preview (the program folder's "dhtml.dat").
    QString dataFile() const { return m_dataFile; }
    void setDataFile(const QString &fileName) { m_dataFile = fileName; }

    // The tree buttons.
    void addRootItem();
    void addSubItem();
    void addSibling();
    void deleteItem();
    void applyHeightToAll();
    void applyWidthToAll();

    // Preview: the menu as a page in the private temporary folder, opened in the browser. The page
    // written, or empty when nothing was shown.
    QString preview();
    // Writes the design to the file and names the designer after it; false after a message.
    bool saveMenuTo(const QString &fileName);
    // Replaces the design by the file's; a file that cannot be read leaves the design as it was.
    bool openMenuFrom(const QString &fileName);

protected:
    bool acceptInput() override;

private:
    QWidget *createDesignerTab();
    QWidget *createOptionsTab();
    void addItem(QTreeWidgetItem *parent);
    void refreshItemFields();
    void storeItemSize();
    void chooseFont();
    void saveMenu();
    void openMenu();
    void showNoteOnce();
    std::optional<QString> buildMenuCode();
    void setDesignFile(const QString &fileName);

    QString m_dataFile;
    QString m_designFile;
    QString m_menuCode;
    int m_itemCounter = 0;
    bool m_refreshing = false;
};

// Runs the designer. Code gets the built text whatever the result; true exactly on OK.
bool ExecuteDHTMLMenuDesigner(QString &code);
