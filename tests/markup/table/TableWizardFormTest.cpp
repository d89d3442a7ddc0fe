// The table designer window and its properties dialog, and the command that inserts its table.
#include "markup/table/designer/TableWizardForm.h"
#include "markup/table/TableCommands.h"
#include "markup/table/designer/NewTableForm.h"
#include "markup/table/designer/TableDesign.h"
#include "support/TableRows.h"

#include "commands/CommandNumbers.h"
#include "common/GeneralUtils.h"
#include "markup/InsertCommandsFixture.h"
#include "platform/ColorPickerButton.h"
#include "support/DialogRunner.h"
#include "support/PromptRecorder.h"
#include "support/TempTree.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextTable>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The cursor is written back so the designer's caret stays where InsertNewTable left it, inside
// the new table. The command checks and the 15-deep nesting loop below rely on this. Default
// properties give a 2 by 2 table at 100 % width.
QTextTable *addTable(TfrmTableWizard &designer, TableProperties properties = {})
{
    QTextCursor cursor = designer.rvMain->textCursor();
    QTextTable *table = TableDesign::InsertNewTable(cursor, properties, QStringLiteral("tbl0"));
    designer.rvMain->setTextCursor(cursor);
    return table;
}

// Runs Action on the designer once it shows its design (after its first-table question).
void whenDesignerReady(std::function<void(TfrmTableWizard &)> action)
{
    // The designer runs modally and its caller blocks, so a heap timer polls every 5 ms. It waits
    // until the active modal widget is a designer whose main panel is visible, then stops,
    // schedules its own deletion and only after that runs Action, so Action runs once.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, action] {
        auto *designer = dynamic_cast<TfrmTableWizard *>(QApplication::activeModalWidget());
        if (!designer || !designer->pnlMain->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        action(*designer);
    });
    poll->start();
}

bool enabled(const TfrmTableWizard &designer, const char *name)
{
    // Looks up a designer action by its object name, such as "miCellMerge".
    return designer.action(QLatin1String(name))->isEnabled();
}

} // namespace

TEST(NewTableForm, StartsAsANewTableAndReadsItsWidthWhenOKIsPressed)
{
    PromptRecorder prompts;
    // A fresh dialog is the new-table form: percent mode, "100 %" in the list, and OK returns the
    // default TableProperties.
    TfrmNewTable dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Insert New Table"));
    EXPECT_EQ(dialog.okButton()->text(), QStringLiteral("OK"));
    EXPECT_EQ(dialog.cboWidth->currentText(), QStringLiteral("100 %"));
    EXPECT_TRUE(dialog.optPercent->isChecked());
    dialog.okClicked();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.properties(), TableProperties{});

    struct Case {
        bool pixels;
        const char *text;
        std::optional<int> width;
    };
    const Case cases[] = {
        {true, "640", 640}, {false, "25 %", -25}, {false, "(Default)", 0}, {true, "abc", {}}, {true, "-5", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        // Pixel mode reads the line edit and percent mode reads the combo box. Only the box for
        // the chosen mode is visible.
        TfrmNewTable form;
        (c.pixels ? form.optPixels : form.optPercent)->setChecked(true);
        (c.pixels ? form.txtWidth->setText(QString::fromLatin1(c.text))
                  : form.cboWidth->setCurrentText(QString::fromLatin1(c.text)));
        EXPECT_EQ(form.txtWidth->isVisibleTo(&form), c.pixels);
        EXPECT_EQ(form.cboWidth->isVisibleTo(&form), !c.pixels);
        // The prompts are cleared before each OK, so a refusal shows exactly one "Error" prompt of
        // its own.
        prompts.clear();
        form.okClicked();
        if (c.width) {
            EXPECT_EQ(form.result(), QDialog::Accepted) << c.text;
            EXPECT_EQ(form.properties().width, *c.width) << c.text;
            EXPECT_TRUE(prompts.texts().isEmpty()) << c.text;
        } else {
            // Refused: the dialog stays open with the text as typed.
            EXPECT_NE(form.result(), QDialog::Accepted) << c.text;
            ASSERT_EQ(prompts.prompts().size(), 1) << c.text;
            EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("Width must be a valid number."));
            EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Error"));
        }
    }
}

TEST(NewTableForm, ShowsATableAsItIsAndGivesItBackUnchanged)
{
    PromptRecorder prompts;
    // A colour equal to the button face must still come back as set, not as the default.
    const QColor face = TfrmNewTable().palette().color(QPalette::Button);
    // A colour equal to the button's own colour and a percentage that is not on the list.
    const TableProperties tables[] = {
        {3, 4, face, face, 0, 9, 5, -33}, {1, 1, {}, Qt::red, 3, 3, 0, 250}, {2, 2, Qt::blue, {}, 1, 1, 1, 0}};
    for (const TableProperties &table : tables) {
        SCOPED_TRACE(RowLabel(tables, table));
        TfrmNewTable dialog;
        // showTable fills the dialog from an existing table and disables the row count. OK must
        // then return the same properties.
        dialog.showTable(table);
        EXPECT_FALSE(dialog.spinRows->isEnabled());
        EXPECT_EQ(dialog.spinRows->value(), table.rows);
        dialog.okClicked();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.properties(), table) << table.width;
    }
    TfrmNewTable dialog;
    dialog.showTable(tables[0]);
    EXPECT_EQ(dialog.cboWidth->currentText(), QStringLiteral("33 %"));
    // Choosing the default clears the table colour to no value, while the border takes the chosen
    // green.
    dialog.cpbColor->chooseDefault();
    dialog.cpbBorder->chooseColor(Qt::green);
    EXPECT_FALSE(dialog.properties().color.has_value());
    EXPECT_EQ(dialog.properties().borderColor, QColor(Qt::green));
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST(TableWizardForm, OKHandsBackTheDesignAsMarkupWithRelativePictures)
{
    PromptRecorder prompts;
    TempTree tree;
    const QString picture = tree.path(QStringLiteral("site/img/dot.png"));
    tree.makeDir(QStringLiteral("site/img"));
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture));

    TfrmTableWizard designer;
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("Velvor Table Designer - Untitled"));
    // The picture base is a page inside "site", so the picture in site/img is written into the
    // markup as the relative "img/dot.png".
    designer.setPictureBase(tree.path(QStringLiteral("site/~tmp1.html")));
    addTable(designer, {1, 1});
    ASSERT_TRUE(designer.insertImageFrom(picture));
    designer.okClicked();
    EXPECT_EQ(designer.result(), QDialog::Accepted);
    EXPECT_EQ(designer.markup(),
              QByteArray("<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\" width=\"100%\">\r\n<tr>\r\n"
                         "<td><img src=\"img/dot.png\" width=\"2\" height=\"2\"></td>\r\n</tr>\r\n</table>\r\n"));
    // The preview shows the picture by its full name.
    QByteArray page;
    // Preview writes a page and returns its path. That page uses the picture's full path and its
    // own title.
    ASSERT_TRUE(GeneralUtils::ReadFileText(designer.Preview(), page));
    EXPECT_TRUE(page.contains("<img src=\"" + picture.toUtf8() + '"')) << page.constData();
    EXPECT_TRUE(page.contains("<title>table test</title>"));

    // A file that is not a picture is refused with an "Image loading error" prompt.
    EXPECT_FALSE(designer.insertImageFrom(tree.write(QStringLiteral("bad.gif"), "not a picture")));
    EXPECT_TRUE(prompts.texts().contains(QStringLiteral("Image loading error")));
}

TEST(TableWizardForm, NothingToExportSaysSoAndKeepsTheDesignerOpen)
{
    PromptRecorder prompts;
    TfrmTableWizard designer;
    // With no table, OK shows one "Error" prompt, leaves the result unaccepted and gives empty
    // markup.
    designer.okClicked();
    EXPECT_NE(designer.result(), QDialog::Accepted);
    EXPECT_TRUE(designer.markup().isEmpty());
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Error"));
    EXPECT_EQ(prompts.prompts()[0].text, QStringLiteral("There is no table to insert."));
}

TEST(TableWizardForm, FilesSaveOpenAndFailWithoutLosingTheDesign)
{
    PromptRecorder prompts;
    TempTree tree;
    TfrmTableWizard designer;
    // The markup taken before saving is the reference that the reopened design must reproduce.
    addTable(designer, {2, 3, Qt::yellow, Qt::black, 1, 4, 2, 480});
    designer.rvMain->textCursor().insertText(QStringLiteral("cell"));
    designer.okClicked();
    const QByteArray designed = designer.markup();

    const QString file = tree.path(QStringLiteral("prices.vtf"));
    ASSERT_TRUE(designer.saveTo(file));
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("Velvor Table Designer - ") + file);
    // newFile resets the name to "Untitled" and empties the design.
    designer.newFile();
    EXPECT_EQ(designer.fileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(designer.rvMain->toPlainText(), QString());

    ASSERT_TRUE(designer.openFrom(file));
    EXPECT_EQ(designer.fileName(), file);
    // Opening a file cannot be undone: Undo is disabled afterwards.
    EXPECT_FALSE(designer.action(QStringLiteral("miUndo"))->isEnabled());
    designer.okClicked();
    EXPECT_EQ(designer.markup(), designed);

    // A file that is no table file, or none at all: the design and its name stay.
    const QString before = designer.rvMain->toHtml();
    // A non-table file and a missing file both fail with "Error during loading". The name and the
    // design are left unchanged.
    for (const QString &bad :
         {tree.write(QStringLiteral("bad.vtf"), "<html>no table</html>"), tree.path(QStringLiteral("none.vtf"))}) {
        prompts.clear();
        EXPECT_FALSE(designer.openFrom(bad));
        EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Error during loading")});
        EXPECT_EQ(designer.fileName(), file);
        EXPECT_EQ(designer.rvMain->toHtml(), before);
    }
    // A file beyond the bounds is refused with its own message, naming them, before a cell is built:
    // a few kilobytes declaring fifty of the largest tables, and 83 bytes declaring one table of
    // 1000 by 1000 cells, which the designer once took minutes to lay out.
    QByteArray huge = "Velvor Table File 1\n{\"content\":[";
    // Fifty tables of 1000 by 1000 cells each, none with cells listed, so the file is small while
    // its declared size is huge.
    for (int i = 0; i < 50; ++i)
        huge += QByteArray(i ? "," : "") + "{\"table\":{\"rows\":1000,\"columns\":1000,\"cells\":[]}}";
    huge += "]}";
    const QByteArray square = "Velvor Table File 1\n{\"content\":[{\"table\":{\"rows\":1000,\"columns\":1000,"
                              "\"cells\":[]}}]}";
    ASSERT_EQ(square.size(), 83);
    for (const QByteArray &bytes : {huge, square}) {
        prompts.clear();
        EXPECT_FALSE(designer.openFrom(tree.write(QStringLiteral("huge.vtf"), bytes)));
        EXPECT_EQ(prompts.texts(),
                  QStringList{QStringLiteral("The table file is too large to open: its tables may "
                                             "hold 50,000 cells in all and be nested 16 deep at most.")});
        EXPECT_EQ(designer.fileName(), file);
        EXPECT_EQ(designer.rvMain->toHtml(), before);
    }
    prompts.clear();
    // Saving into a folder that does not exist fails with "Error during saving", and the file name
    // is kept.
    EXPECT_FALSE(designer.saveTo(tree.path(QStringLiteral("missing/folder/x.vtf"))));
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Error during saving")});
    EXPECT_EQ(designer.fileName(), file);
}

TEST(TableWizardForm, TableCommandsFollowTheCaretAndTheSelection)
{
    PromptRecorder prompts;
    TfrmTableWizard designer;
    // With no table, Table Properties asks the user to select one, and the table commands and Copy
    // are disabled.
    designer.EditTableProperties();
    EXPECT_EQ(prompts.texts(), QStringList{QStringLiteral("Please select a table")});
    EXPECT_FALSE(enabled(designer, "miInsertRowAbove"));
    EXPECT_FALSE(enabled(designer, "miTableProperties"));
    EXPECT_FALSE(enabled(designer, "miCopy"));

    // With the caret in a table, the row, column and properties commands are enabled. Merge and
    // split are not, since there is only a caret and nothing merged.
    QTextTable *table = addTable(designer);
    EXPECT_TRUE(enabled(designer, "miInsertRowAbove"));
    EXPECT_TRUE(enabled(designer, "miDeleteCols"));
    EXPECT_TRUE(enabled(designer, "miTableProperties"));
    EXPECT_FALSE(enabled(designer, "miCellMerge"));
    EXPECT_FALSE(enabled(designer, "miSplitCells"));
    EXPECT_TRUE(enabled(designer, "miUndo"));

    // Selecting row 0 of the 2 by 2 table enables Merge and Copy. Merging gives colspan 2, which
    // enables Split, and splitting restores colspan 1.
    designer.action(QStringLiteral("miSelectRow"))->trigger();
    EXPECT_TRUE(enabled(designer, "miCellMerge"));
    EXPECT_TRUE(enabled(designer, "miCopy"));
    designer.action(QStringLiteral("miCellMerge"))->trigger();
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_TRUE(enabled(designer, "miSplitCells"));
    designer.action(QStringLiteral("miSplitCells"))->trigger();
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 1);
    // Inserting a row below gives 3 rows, and Undo brings back 2.
    designer.action(QStringLiteral("miInsertRowBelow"))->trigger();
    EXPECT_EQ(table->rows(), 3);
    designer.action(QStringLiteral("miUndo"))->trigger();
    EXPECT_EQ(table->rows(), 2);

    // Bold set on the caret applies to the text typed next, and the action stays checked.
    designer.action(QStringLiteral("miBold"))->trigger();
    designer.rvMain->textCursor().insertText(QStringLiteral("b"));
    EXPECT_TRUE(designer.action(QStringLiteral("miBold"))->isChecked());
}

TEST(TableWizardForm, TablePropertiesShowTheTableAndChangeIt)
{
    PromptRecorder prompts;
    TfrmTableWizard designer;
    QTextTable *table = addTable(designer, {2, 2, {}, {}, 2, 2, 1, -33});
    // The handler answers the properties dialog that EditTableProperties opens modally. It first
    // checks that the dialog shows the table's -33 width as "33 %".
    WhenModal<TfrmNewTable>([](TfrmNewTable &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Table Properties"));
        EXPECT_EQ(d.cboWidth->currentText(), QStringLiteral("33 %"));
        d.spinBorderWidth->setValue(4);
        d.cpbColor->chooseColor(Qt::cyan);
        d.okClicked();
    });
    designer.EditTableProperties();
    // Only the colour and the border width change. The other fields stay as they were: spacing 2,
    // padding 2, width -33.
    EXPECT_EQ(TableDesign::ReadTableProperties(table), (TableProperties{2, 2, QColor(Qt::cyan), {}, 2, 2, 4, -33}));
}

TEST(TableWizardForm, ANewDesignerAsksForItsFirstTable)
{
    PromptRecorder prompts;
    QByteArray markup;
    // ExecuteTableDesigner first asks for a table. The designer hook is set up from inside that
    // dialog's handler, so it acts on the design built from this answer.
    WhenModal<TfrmNewTable>([](TfrmNewTable &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Insert New Table"));
        d.spinRows->setValue(1);
        d.spinCols->setValue(1);
        d.optPixels->setChecked(true);
        d.txtWidth->setText(QStringLiteral("200"));
        whenDesignerReady([](TfrmTableWizard &w) { w.okClicked(); });
        d.okClicked();
    });
    // A 1 by 1 table 200 pixels wide with default spacing, padding and border gives the markup
    // expected below.
    ASSERT_TRUE(ExecuteTableDesigner(QString(), markup));
    EXPECT_EQ(
        markup,
        QByteArray(
            "<table border=\"1\" cellspacing=\"2\" cellpadding=\"2\" width=\"200\">\r\n<tr>\r\n<td>&nbsp;</td>\r\n"
            "</tr>\r\n</table>\r\n"));
}

namespace {

const QString TooLarge = QStringLiteral("The table would be too large: the designer's tables may hold 50,000 cells "
                                        "in all, have 1000 rows and 1000 columns each, and be nested 16 deep at most.");

// Answers the new-table dialog with Rows by Columns and presses its OK button.
void answerSize(TfrmNewTable &dialog, int rows, int columns)
{
    dialog.spinRows->setValue(rows);
    dialog.spinCols->setValue(columns);
    dialog.okButton()->click();
}

} // namespace

// A table of 1000 by 1000, which the dialog offers, took the designer minutes to lay out. OK on a
// size beyond the designer's limits names them and keeps the dialog open, for the first table and
// for a table inside another alike; the deadline only tells a freeze from a slow machine.
TEST(TableWizardForm, ANewTableBeyondTheLimitsIsRefusedWithTheDialogKeptOpen)
{
    PromptRecorder prompts;
    QElapsedTimer clock;
    clock.start();
    QByteArray markup;
    // The designer hook is registered before the first dialog's handler. It only runs once that
    // dialog has closed and the design is shown.
    whenDesignerReady([&prompts](TfrmTableWizard &w) {
        // In the first table's first cell, 4 cells are held already: 1000 by 50 is too many.
        WhenModal<TfrmNewTable>([&prompts](TfrmNewTable &inner) {
            prompts.clear();
            // The 2 by 2 first table already holds 4 cells. Adding 1000 x 50 would make 50,004, so
            // this is refused.
            answerSize(inner, 1000, 50);
            EXPECT_EQ(prompts.texts(), QStringList{TooLarge});
            // The isVisible check keeps a missing refusal from answering a dialog that has already
            // closed.
            if (inner.isVisible())
                answerSize(inner, 3, 1);
        });
        w.action(QStringLiteral("miInsertTable"))->trigger();
        w.okClicked();
    });
    WhenModal<TfrmNewTable>([&prompts](TfrmNewTable &d) {
        // 1000 x 1000 is refused and the dialog stays open. 2 x 2 is then accepted as the first
        // table.
        answerSize(d, 1000, 1000);
        EXPECT_EQ(prompts.texts(), QStringList{TooLarge});
        // Taken, the size asked for goes into the designer.
        if (d.isVisible())
            answerSize(d, 2, 2);
    });
    ASSERT_TRUE(ExecuteTableDesigner(QString(), markup));
    EXPECT_LT(clock.elapsed(), 60000);
    EXPECT_EQ(markup.count("<table"), 2);
    // Two tables: the 2 x 2 first table and the 3 x 1 table nested in its first cell, giving 4 + 3
    // cells.
    EXPECT_EQ(markup.count("<td"), 4 + 3);
}

// Inserted rows and columns stop at the limits, a table's 1000 rows and all tables' 50,000 cells,
// with the message naming them, so that what the designer holds it saves and opens again.
TEST(TableWizardForm, TablesGrowOnlyAsFarAsTheDesignerOpensThemAgain)
{
    PromptRecorder prompts;
    TempTree tree;
    TfrmTableWizard designer;
    const auto trigger = [&](const char *name) {
        prompts.clear();
        designer.action(QLatin1String(name))->trigger();
    };
    // A table already at 1000 rows refuses new rows in either direction. A new column is allowed:
    // 2 x 1000 = 2,000 cells.
    QTextTable *tall = addTable(designer, {1000, 1});
    for (const char *name : {"miInsertRowAbove", "miInsertRowBelow"}) {
        SCOPED_TRACE(name);
        trigger(name);
        EXPECT_EQ(prompts.texts(), QStringList{TooLarge});
        EXPECT_EQ(tall->rows(), 1000);
    }
    trigger("miInsertColRight");
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(tall->columns(), 2);

    // A second table after the first, 1000 by 47: 49,000 cells in all, 1000 short of the limit.
    QTextCursor after = designer.rvMain->textCursor();
    after.movePosition(QTextCursor::End);
    designer.rvMain->setTextCursor(after);
    // Adding a column on the left gives 2,000 + 48,000 = 50,000 cells, exactly the total, so every
    // further row or column insert is refused and the size stays 1000 by 48.
    QTextTable *wide = addTable(designer, {1000, 47});
    trigger("miInsertColLeft");
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(wide->columns(), 48);
    for (const char *name : {"miInsertColLeft", "miInsertColRight", "miInsertRowAbove", "miInsertRowBelow"}) {
        SCOPED_TRACE(name);
        trigger(name);
        EXPECT_EQ(prompts.texts(), QStringList{TooLarge});
        EXPECT_EQ(wide->columns(), 48);
        EXPECT_EQ(wide->rows(), 1000);
    }

    // 50,000 cells: saved, they open again.
    const QString file = tree.path(QStringLiteral("full.vtf"));
    // A design at exactly 50,000 cells saves and opens again with no prompt.
    ASSERT_TRUE(designer.saveTo(file));
    designer.newFile();
    prompts.clear();
    ASSERT_TRUE(designer.openFrom(file));
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(TableDesign::MeasureTables(*designer.rvMain->document()).cells, 50000);
}

// Tables nest 16 deep, as a table file may: inside the 16th, Insert Table names the limits without
// asking for a size, and the design saves and opens again.
TEST(TableWizardForm, TablesNestOnlyAsDeepAsTheDesignerOpensThemAgain)
{
    PromptRecorder prompts;
    TempTree tree;
    TfrmTableWizard designer;
    // Each addTable leaves the caret in the new table's first cell, so 15 calls nest 15 deep. The
    // Insert Table command adds the 16th.
    for (int depth = 0; depth < 15; ++depth)
        addTable(designer, {1, 1});
    WhenModal<TfrmNewTable>([](TfrmNewTable &d) { answerSize(d, 1, 1); });
    designer.action(QStringLiteral("miInsertTable"))->trigger();
    EXPECT_TRUE(prompts.texts().isEmpty());
    EXPECT_EQ(TableDesign::MeasureTables(*designer.rvMain->document()).depth, 16);

    bool asked = false;
    // The guard rejects any new-table dialog that appears and records it. asked must stay false,
    // because at depth 16 Insert Table refuses before showing one.
    QTimer dialogGuard;
    dialogGuard.setInterval(5);
    QObject::connect(&dialogGuard, &QTimer::timeout, [&asked] {
        if (auto *d = dynamic_cast<TfrmNewTable *>(QApplication::activeModalWidget())) {
            asked = true;
            d->reject();
        }
    });
    dialogGuard.start();
    designer.action(QStringLiteral("miInsertTable"))->trigger();
    EXPECT_FALSE(asked);
    EXPECT_EQ(prompts.texts(), QStringList{TooLarge});
    EXPECT_EQ(TableDesign::MeasureTables(*designer.rvMain->document()).depth, 16);

    const QString file = tree.path(QStringLiteral("deep.vtf"));
    ASSERT_TRUE(designer.saveTo(file));
    designer.newFile();
    ASSERT_TRUE(designer.openFrom(file));
    EXPECT_EQ(TableDesign::MeasureTables(*designer.rvMain->document()).depth, 16);
}

// A table copied from a web page goes in only as far as the designer's limits let it; the one the
// caret is in is counted too.
TEST(TableWizardForm, PastedTablesStayWithinTheLimits)
{
    PromptRecorder prompts;
    TfrmTableWizard designer;
    addTable(designer, {1, 1});
    // Builds HTML for a rows by columns table with an "x" in every cell.
    const auto htmlTable = [](int rows, int columns) {
        const QString row = QStringLiteral("<tr>") + QStringLiteral("<td>x</td>").repeated(columns)
                            + QStringLiteral("</tr>");
        return QStringLiteral("<table>") + row.repeated(rows) + QStringLiteral("</table>");
    };
    struct Case {
        int rows;
        int columns;
        bool pasted;
    };
    // 1001 rows goes past the row limit. 1000 x 50 plus the 1 cell the caret is in makes 50,001. 2
    // x 3 is pasted, leaving 1 + 6 cells.
    const Case cases[] = {{1001, 1, false}, {1000, 50, false}, {2, 3, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(RowLabel(cases, c));
        auto *data = new QMimeData;
        data->setHtml(htmlTable(c.rows, c.columns));
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        QApplication::clipboard()->setMimeData(data);
        const QString before = designer.rvMain->toHtml();
        prompts.clear();
        designer.action(QStringLiteral("miPaste"))->trigger();
        if (c.pasted) {
            EXPECT_TRUE(prompts.texts().isEmpty());
            EXPECT_EQ(TableDesign::MeasureTables(*designer.rvMain->document()).cells, 1 + 2 * 3);
        } else {
            EXPECT_EQ(prompts.texts(), QStringList{TooLarge});
            // A refused paste leaves the design exactly as it was.
            EXPECT_EQ(designer.rvMain->toHtml(), before);
        }
    }
}

class TableDesignerCommand : public InsertCommands
{
protected:
    void SetUp() override
    {
        InsertCommands::SetUp();
        // Registers the table commands so that run(Cmd::TableDesigner) reaches them.
        RegisterTableCommands(registry, services);
    }
    // The designer is answered with a one-cell table holding Text.
    static void designOneCell(const QString &text)
    {
        // The first-table question is cancelled. A 1 by 1 table with spacing, padding, border and
        // width all 0 is then built by hand, which exports as border="0" with no width attribute.
        WhenModal<TfrmNewTable>([](TfrmNewTable &d) { d.reject(); });
        whenDesignerReady([text](TfrmTableWizard &w) {
            // The first-table question was cancelled: the design is empty.
            EXPECT_TRUE(w.rvMain->toPlainText().isEmpty());
            QTextCursor cursor = w.rvMain->textCursor();
            TableDesign::InsertNewTable(cursor, {1, 1, {}, {}, 0, 0, 0, 0}, QStringLiteral("tbl0"));
            cursor.insertText(text);
            w.rvMain->setTextCursor(cursor);
            w.okClicked();
        });
    }
};

TEST_F(TableDesignerCommand, InsertsTheTableAtTheCaret)
{
    // Offset 7 in "<body>ab</body>" falls between "a" and "b", so the table markup ends up between
    // them.
    openPage("<body>ab</body>", 7, 7);
    designOneCell(QStringLiteral("x"));
    run(Cmd::TableDesigner);
    EXPECT_EQ(body(), QByteArray("a<table border=\"0\" cellspacing=\"0\" "
                                 "cellpadding=\"0\">\r\n<tr>\r\n<td>x</td>\r\n</tr>\r\n</table>\r\nb"));
    EXPECT_TRUE(prompts.texts().isEmpty());
}

TEST_F(TableDesignerCommand, AnUntitledDocumentIsSavedFirstOrNothingHappens)
{
    DocumentNew(false, false, "<p>", QString(), QString(), 0);
    ASSERT_TRUE(IsDocumentUntitled(-1));
    // Answering No leaves the untitled document unchanged, after a single prompt.
    prompts.queueAnswer(PromptButton::No);
    run(Cmd::TableDesigner);
    ASSERT_EQ(prompts.prompts().size(), 1);
    EXPECT_EQ(prompts.prompts()[0].caption, QStringLiteral("Table Designer"));
    EXPECT_EQ(prompts.prompts()[0].text,
              QStringLiteral("In order to resolve image paths for a table, the document needs to be "
                             "saved.\n\nWould you like to save the file now?."));
    EXPECT_EQ(activeBytes(), QByteArray("<p>"));

    // Yes, but the save dialog is cancelled: still untitled, so no designer.
    prompts.clear();
    // Yes with no save path queued cancels the save, so the document stays untitled and no
    // designer opens.
    prompts.queueAnswer(PromptButton::Yes);
    run(Cmd::TableDesigner);
    EXPECT_EQ(prompts.prompts().size(), 1);
    EXPECT_TRUE(IsDocumentUntitled(-1));

    prompts.clear();
    prompts.queueAnswer(PromptButton::Yes);
    // Yes with a save path: the document is saved, then the designer's one-cell table is inserted.
    dialogAnswers.push_back({tree.path(QStringLiteral("work/saved.html"))});
    designOneCell(QStringLiteral("y"));
    run(Cmd::TableDesigner);
    EXPECT_FALSE(IsDocumentUntitled(-1));
    EXPECT_TRUE(activeBytes().contains("<td>y</td>"));
}
