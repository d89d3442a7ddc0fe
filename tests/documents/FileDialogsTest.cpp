// The program's open and save dialogs as they show: each filter names its patterns once, and the
// file list shows its Size and Date Modified columns whole.
#include "documents/DocumentFileDialogs.h"
#include "support/DialogRunner.h"
#include "support/TempTree.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

TEST(FileDialogFilters, EachFilterNamesItsPatternsOnce)
{
    struct Case {
        const char *filter; // as the program writes it: caption|patterns|...
        const char *shown;  // as the dialog lists it
    };
    const Case cases[] = {
        {"PDF Files (*.pdf)|*.pdf", "PDF Files (*.pdf)"},
        {"HTML Files (*.htm;*.html)|*.htm;*.html", "HTML Files (*.htm *.html)"},
        {"All Files (*.*)|*.*", "All Files (*)"},
        {"Pages|*.htm;*.html", "Pages (*.htm *.html)"},
        // Words in brackets are part of the caption, not its patterns.
        {"Pages (HTML)|*.htm", "Pages (HTML) (*.htm)"},
        {"Projects (*.vpf)|*.vpf|All Files (*.*)|*.*", "Projects (*.vpf);;All Files (*)"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QtFileFilter(QLatin1String(c.filter)).toStdString(), c.shown) << c.filter;
}

// The Save As dialog of the program, shown on the screen over a folder holding a page: its filter
// list and the columns of the page's row as the user sees them.
TEST(FileDialogColumns, TheListShowsTheSizeAndDateOfAFileWhole)
{
    TempTree folder;
    folder.write(QStringLiteral("page.html"), QByteArray(123456, 'x'));
    FileDialogRequest request;
    request.kind = FileDialogRequest::Save;
    request.folder = folder.path();
    request.fileName = QStringLiteral("page.html");
    request.filter = QStringLiteral("HTML Files (*.htm;*.html)|*.htm;*.html");

    QStringList filters;
    QStringList cut;
    bool listed = false;
    WhenModal<QFileDialog>([&](QFileDialog &dialog) {
        auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
        auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        if (list && types) {
            for (int row = 0; row < types->count(); ++row)
                filters << types->itemText(row);
            QModelIndex page;
            listed = QTest::qWaitFor(
                [&] {
                    page = list->model()->index(0, 0, list->rootIndex());
                    return page.isValid() && page.data().toString() == QLatin1String("page.html");
                },
                10000);
            const QHeaderView *header = list->header();
            const QFontMetrics metrics(list->font());
            for (int column = 0; listed && column < header->count(); ++column) {
                const QString text = page.siblingAtColumn(column).data().toString();
                const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
                if (header->sectionSize(column) < metrics.horizontalAdvance(text) || right > list->viewport()->width())
                    cut << header->model()->headerData(column, Qt::Horizontal).toString() + QStringLiteral(": ") + text;
            }
        }
        dialog.reject();
    });
    EXPECT_TRUE(RunFileDialog(request).isEmpty());
    EXPECT_EQ(filters, QStringList{QStringLiteral("HTML Files (*.htm *.html)")});
    ASSERT_TRUE(listed);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(", ")).toStdString();
}
