// The DHTML menu designer driven the way a user drives it: the tree, the item fields, OK with and
// without its template, the one-time note, menu files and the preview.
#include "markup/dhtml/DHTMLMenuForm.h"
#include "common/IniUnit.h"
#include "documents/dialogs/PromptChoiceForm.h"
#include "markup/dhtml/DHTMLMenuFile.h"
#include "markup/dhtml/MenuColorsPage.h"
#include "platform/ColorPickerButton.h"
#include "support/CraftedFiles.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/UserFolderFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Every test runs with the program folder at the source data folder, where the template and arrow
// pictures are read from. The INI file and the working folder sit inside the per-test user folder,
// so notes and menus written here touch nothing else.
class DHTMLMenuFormTest : public UserFolderTest
{
protected:
    void SetUp() override
    {
        UserFolderTest::SetUp();
        Globals().ProgramFolder = QStringLiteral(VELVOR_SOURCE_DIR "/data/");
        Globals().IniPath = Globals().UserFolder + QStringLiteral("brisk.ini");
        Globals().WorkingFolder = Globals().UserFolder;
    }
    // Marks the one-time note as seen, so okClicked does not open its modal note, which nothing
    // would answer in these tests.
    void noteSeen() { Ini_Unit::IniWriteInteger(Globals().IniPath, "Prompts", "DHTMLMenuNote", 1); }
    // A crafted menu file of Items root items in the user folder.
    static QString menuFileOf(const QString &name, int items)
    {
        const QString file = Globals().UserFolder + name;
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write(CraftedFiles::MenuOfItems(items));
        return file;
    }
};

// What the height and width fields show for the current item: whether each spin box is enabled and
// the value it shows.
struct FieldState {
    bool heightOn;
    int heightShown;
    bool widthOn;
    int widthShown;
};

FieldState Fields(const TfrmDHTMLMenu &d)
{
    return {d.spinHeight->isEnabled(), d.spinHeight->value(), d.spinWidth->isEnabled(), d.spinWidth->value()};
}

// With no item selected, adding a child and editing the caption are off. New items are named
// Untitled with a running number. addSibling adds beside the current item: after a child it adds a
// child of the same parent, after a root another root.
TEST_F(DHTMLMenuFormTest, ItemFieldsFollowThePlaceOfTheItem)
{
    TfrmDHTMLMenu d;
    EXPECT_FALSE(d.btnAddSub->isEnabled());
    EXPECT_FALSE(d.txtCaption->isEnabled());
    d.addRootItem(); // Untitled1, first root
    d.addSubItem();  // Untitled2, first child
    d.addSibling();  // Untitled3, second child
    d.tvMenu->setCurrentItem(d.tvMenu->topLevelItem(0));
    d.addSibling(); // Untitled4, second root
    ASSERT_EQ(d.tvMenu->topLevelItemCount(), 2);
    ASSERT_EQ(d.tvMenu->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(d.tvMenu->topLevelItem(1)->text(0), "Untitled4");

    // The rows bear out one rule. The first item of a level offers both sizes, a later root only
    // its width and a later child only its height, and a disabled field shows 0. The apply-height
    // button and the width label follow the same enabled state.
    const struct {
        const char *label;
        QTreeWidgetItem *node;
        FieldState expected;
    } rows[] = {
        {"first root", d.tvMenu->topLevelItem(0), {true, 20, true, 80}},
        {"first child", d.tvMenu->topLevelItem(0)->child(0), {true, 20, true, 80}},
        {"second child: height only", d.tvMenu->topLevelItem(0)->child(1), {true, 20, false, 0}},
        {"second root: width only", d.tvMenu->topLevelItem(1), {false, 0, true, 80}},
    };
    for (const auto &row : rows) {
        d.tvMenu->setCurrentItem(row.node);
        const FieldState f = Fields(d);
        EXPECT_EQ(
            std::tuple(f.heightOn, f.heightShown, f.widthOn, f.widthShown),
            std::tuple(row.expected.heightOn, row.expected.heightShown, row.expected.widthOn, row.expected.widthShown))
            << row.label;
        EXPECT_EQ(d.btnApplyHeight->isEnabled(), row.expected.heightOn) << row.label;
        EXPECT_EQ(d.lblWidth->isEnabled(), row.expected.widthOn) << row.label;
    }
    // The hidden size stays in the item.
    DHTMLMenu::MenuTree tree = d.menuTree();
    // menuTree reads sizes from the items, not from the fields, so the second root's height and
    // the second child's width are still the 20 and 80 they were made with.
    EXPECT_EQ(tree[1].height, 20);
    EXPECT_EQ(tree[0].children[1].width, 80);
}

// selectAll before keyClicks makes the typing replace the whole field. The height is set on the
// root before its children exist. applyHeightToAll and applyWidthToAll, run with the root
// selected, then give every item the root's 33 and 120, so all three match whatever size they
// started with.
TEST_F(DHTMLMenuFormTest, TypingAndApplyToAll)
{
    TfrmDHTMLMenu d;
    d.addRootItem();
    d.txtCaption->selectAll();
    QTest::keyClicks(d.txtCaption, "Home");
    d.txtLink->selectAll();
    QTest::keyClicks(d.txtLink, "index.html");
    d.spinHeight->setValue(33);
    d.addSubItem();
    d.addSibling();
    d.tvMenu->setCurrentItem(d.tvMenu->topLevelItem(0));
    d.applyHeightToAll();
    d.spinWidth->setValue(120);
    d.applyWidthToAll();
    const DHTMLMenu::MenuTree tree = d.menuTree();
    EXPECT_EQ(tree[0].text, "Home");
    EXPECT_EQ(tree[0].link, "index.html");
    for (const DHTMLMenu::MenuItem &item : {tree[0], tree[0].children[0], tree[0].children[1]})
        EXPECT_EQ(std::pair(item.height, item.width), std::pair(33, 120)) << item.text.toStdString();
    d.tvMenu->setCurrentItem(d.tvMenu->topLevelItem(0)->child(0));
    // Deleting the first child leaves its sibling as the root's only child.
    d.deleteItem();
    EXPECT_EQ(d.menuTree()[0].children.size(), 1);
}

// With the note already seen, OK shows no prompt and accepts. The code comes from the shipped
// template: the caption is escaped inside its array, the single root gives NoOffFirstLineMenus=1,
// and %menu% is replaced.
TEST_F(DHTMLMenuFormTest, OkBuildsTheCodeFromTheTemplate)
{
    noteSeen();
    PromptRecorder prompts;
    TfrmDHTMLMenu d;
    d.addRootItem();
    d.txtCaption->setText(QString());
    QTest::keyClicks(d.txtCaption, "Say \"hi\"");
    d.okClicked();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_TRUE(d.menuCode().contains("\r\nMenu1=new Array(\"Say \\\"hi\\\"\",\"http://\",\"\",0,20,80);\r\n"));
    EXPECT_TRUE(d.menuCode().contains("var NoOffFirstLineMenus=1;\r\n"));
    EXPECT_FALSE(d.menuCode().contains(QStringLiteral("%menu%")));
}

// setDataFile points OK at a template that does not exist. show() is needed so isVisible can prove
// OK left the dialog open. The one prompt names the missing file, no code is made, and the item
// stays in the tree.
TEST_F(DHTMLMenuFormTest, MissingTemplateKeepsTheDesignerOpen)
{
    noteSeen();
    PromptRecorder prompts;
    TfrmDHTMLMenu d;
    d.setDataFile(Globals().UserFolder + QStringLiteral("none.dat"));
    d.addRootItem();
    d.show();
    d.okClicked();
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_EQ(prompts.texts(), QStringList{"Data File not found\n\n" + d.dataFile()});
    EXPECT_TRUE(d.menuCode().isEmpty());
    EXPECT_EQ(d.tvMenu->topLevelItemCount(), 1) << "the design is kept";
}

// The note is not marked seen, so OK opens the modal choice. WhenModal answers it by recording its
// texts, ticking or clearing the box and pressing Cancel, whose caption reads OK. The first pass
// leaves the INI value at 0, so the second dialog shows the note again; the second pass ticks the
// box and stores 1. Both passes accept with an empty tree.
TEST_F(DHTMLMenuFormTest, NoteIsShownUntilTheUserTurnsItOff)
{
    PromptRecorder prompts;
    for (const bool dontShow : {false, true}) {
        TfrmDHTMLMenu d;
        QString noteText;
        WhenModal<TfrmPromptChoice>([&](TfrmPromptChoice &note) {
            noteText = note.windowTitle() + "|" + note.lblPrompt->text() + "|" + note.chkDontShow->text() + "|"
                       + note.btnCancel->text();
            EXPECT_FALSE(note.btnOne->isVisible());
            note.chkDontShow->setChecked(dontShow);
            note.btnCancel->click();
        });
        d.okClicked();
        EXPECT_EQ(noteText, "Please Note|Be sure to remove all old code before inserting new code\nif you are "
                            "updating an existing menu.|Don't show this message again|OK");
        EXPECT_EQ(d.result(), QDialog::Accepted) << "OK closes also with no items";
        EXPECT_EQ(Ini_Unit::IniReadInteger(Globals().IniPath, "Prompts", "DHTMLMenuNote", 0), dontShow ? 1 : 0);
    }
    TfrmDHTMLMenu quiet;
    quiet.okClicked(); // no note any more: a modal note would never be answered here
    EXPECT_EQ(quiet.result(), QDialog::Accepted);
}

// Saving puts the file path in the window title. A second designer that opens the file gets the
// same title, the tree with its root expanded, the layout and arrow choices, the vertical
// alignment and the colour. Colour button 5 is the first of the sub colours that copyMainToSub
// fills in a later test.
TEST_F(DHTMLMenuFormTest, MenuFilesThroughTheDesigner)
{
    PromptRecorder prompts;
    const QString file = Globals().UserFolder + QStringLiteral("menu.mnu");
    TfrmDHTMLMenu d;
    d.addRootItem();
    d.addSubItem();
    d.rbVertical->setChecked(true);
    d.rbLightArrows->setChecked(true);
    d.cboAlignVertical->setCurrentIndex(2);
    d.colors->button(5)->chooseColor(QColor(0x12, 0x34, 0x56));
    ASSERT_TRUE(d.saveMenuTo(file));
    EXPECT_EQ(d.windowTitle(), "Velvor DHTML Menu Designer - " + file);

    TfrmDHTMLMenu other;
    ASSERT_TRUE(other.openMenuFrom(file));
    EXPECT_EQ(other.windowTitle(), d.windowTitle());
    ASSERT_EQ(other.tvMenu->topLevelItemCount(), 1);
    EXPECT_EQ(other.tvMenu->topLevelItem(0)->child(0)->text(0), "Untitled2");
    EXPECT_TRUE(other.tvMenu->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(other.rbVertical->isChecked());
    EXPECT_TRUE(other.rbLightArrows->isChecked());
    EXPECT_EQ(other.cboAlignVertical->currentIndex(), 2);
    EXPECT_EQ(other.colors->hexField(5)->text(), "123456");

    // A file that is no menu file gives a message and leaves the design as it was.
    const QString bad = Globals().UserFolder + QStringLiteral("bad.mnu");
    // A few bytes including NULs. Opening them fails with one message naming the file, and the
    // tree and design file name stay those of the earlier open.
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("\0\1\2binary", 9));
    f.close();
    EXPECT_FALSE(other.openMenuFrom(bad));
    EXPECT_EQ(prompts.texts(), QStringList{"This is not a DHTML menu file:\n\n" + bad});
    EXPECT_EQ(other.tvMenu->topLevelItemCount(), 1);
    EXPECT_EQ(other.designFile(), file);
}

// A crafted menu file of 40,000 items, far inside the 4 MB a menu file may have, once froze the
// designer for minutes: each item searched the whole tree and the whole file. It opens in a
// moment now; the deadline only tells a freeze from a slow machine.
TEST_F(DHTMLMenuFormTest, AMenuFileOfManyItemsOpensAtOnce)
{
    constexpr int items = 40000;
    // menuFileOf writes a crafted file of 40,000 root items, so the top level must hold each of
    // them once opened.
    const QString file = menuFileOf(QStringLiteral("many.mnu"), items);

    TfrmDHTMLMenu d;
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(d.openMenuFrom(file));
    EXPECT_LT(clock.elapsed(), 30000);
    EXPECT_EQ(d.tvMenu->topLevelItemCount(), items);
}

// A menu of 15,000 items (six keys each) was saved key by key, each key looked for through the
// whole section written so far: 70 s, and 40,000 items never finished. It is saved in a moment now,
// over a file that held an older menu, and opens again the same; the bound only catches a freeze.
TEST_F(DHTMLMenuFormTest, AMenuOfManyItemsIsSavedAtOnce)
{
    constexpr int items = 15000;
    // The file first holds an older crafted menu, so the save must replace it rather than add to
    // it; one MenuCount key afterwards shows this.
    const QString file = menuFileOf(QStringLiteral("saved.mnu"), items);
    DHTMLMenu::MenuTree tree(items);
    // Heights cycle through 20 to 26, so a key written under the wrong index shows up. The last
    // root gets a child, so save and open must handle a nested item after 14,999 plain ones.
    for (int i = 0; i < items; ++i) {
        tree[i].text = QStringLiteral("Item %1").arg(i);
        tree[i].link = QStringLiteral("https://example.org/%1").arg(i);
        tree[i].height = 20 + i % 7;
    }
    tree[items - 1].children.append(DHTMLMenu::MenuItem{QStringLiteral("Last child")});
    TfrmDHTMLMenu d;
    // setDesign loads the whole tree into the designer at once, in place of the item-by-item calls
    // the other tests use.
    d.setDesign(tree, DHTMLMenu::MenuOptions{});
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(d.saveMenuTo(file));
    EXPECT_LT(clock.elapsed(), 10000);

    TfrmDHTMLMenu other;
    ASSERT_TRUE(other.openMenuFrom(file));
    ASSERT_EQ(other.tvMenu->topLevelItemCount(), items);
    EXPECT_EQ(other.tvMenu->topLevelItem(items / 2)->text(0), QStringLiteral("Item %1").arg(items / 2));
    ASSERT_EQ(other.tvMenu->topLevelItem(items - 1)->childCount(), 1);
    EXPECT_EQ(other.tvMenu->topLevelItem(items - 1)->child(0)->text(0), QStringLiteral("Last child"));
    const QByteArray saved = [&] {
        QFile read(file);
        return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
    }();
    EXPECT_EQ(saved.count("MenuCount="), 1);
    // The last root is item 14999 in tree order, and 14999 % 7 is 5, so its height key must hold
    // 25.
    EXPECT_TRUE(saved.contains("\r\nMenuHeight14999=" + QByteArray::number(20 + 14999 % 7) + "\r\n"));
}

// A typed hex field sets its button's colour but keeps the text as typed, in lower case. A colour
// chosen on a button is written to its field in upper case. copyMainToSub copies buttons 0 to 4
// onto 5 to 9 and rewrites their fields from the colour, so field 7 shows FF8000 in upper case.
TEST_F(DHTMLMenuFormTest, HexFieldsAndButtonsStayInStep)
{
    TfrmDHTMLMenu d;
    MenuColorsPage &page = *d.colors;
    EXPECT_EQ(page.hexField(0)->text(), "0080FF");
    page.hexField(2)->setText(QString());
    QTest::keyClicks(page.hexField(2), "ff8000");
    EXPECT_EQ(page.button(2)->color(), QColor(0xFF, 0x80, 0x00));
    EXPECT_EQ(page.hexField(2)->text(), "ff8000") << "the field being typed in is left as typed";
    page.button(0)->chooseColor(QColor(0x01, 0x02, 0x03));
    EXPECT_EQ(page.hexField(0)->text(), "010203");
    page.copyMainToSub();
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(page.button(5 + k)->color(), page.button(k)->color()) << k;
    EXPECT_EQ(page.hexField(7)->text(), "FF8000");
}

// With no items, preview writes nothing, returns an empty path and shows one prompt. With an item,
// it writes the page outside the program folder and sets the page's base to that folder's URL, so
// the arrow pictures named by the code are found there. The page ends with the template's script
// end tag, and its URL goes to OpenedUrls rather than a browser.
TEST_F(DHTMLMenuFormTest, PreviewWritesAPageThatFindsItsPictures)
{
    noteSeen();
    PromptRecorder prompts;
    OpenedUrls opened;
    TfrmDHTMLMenu empty;
    EXPECT_TRUE(empty.preview().isEmpty());
    EXPECT_EQ(prompts.texts(), QStringList{"You have not defined any menu items, please do so before previewing."});

    TfrmDHTMLMenu d;
    d.addRootItem();
    const QString page = d.preview();
    ASSERT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.startsWith(Globals().ProgramFolder)) << "nothing is written beside the program";
    QFile f(page);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray html = f.readAll();
    EXPECT_TRUE(html.startsWith("<html><head><base href=\"file://"));
    EXPECT_TRUE(html.contains(QUrl::fromLocalFile(Globals().ProgramFolder).toEncoded()));
    EXPECT_TRUE(html.endsWith("</script>\r\n</body></html>\r\n"));
    EXPECT_TRUE(QFile::exists(Globals().ProgramFolder + QStringLiteral("tridark.gif")));
    EXPECT_EQ(opened.urls, QStringList{QUrl::fromLocalFile(page).toString()});
}

} // namespace
