// Markup from the Insert menu at a caret in the visual view goes in at the caret, inside the
// element that holds it: a definition, a paragraph (its middle and its end), a list item. The
// element is not split, no empty paragraph comes with it, and the text beside it keeps its bytes.
#include "VisualWindowFixture.h"

#include "markup/image/ImageForm.h"
#include "markup/link/InsertTargetForm.h"
#include "markup/link/LinkForm.h"
#include "support/DialogRunner.h"

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class VisualInsertAtCaretWindowTest : public VisualWindowFixture
{
};

const QByteArray insertPage = "<html>\r\n<head>\r\n<title>t</title>\r\n</head>\r\n<body>\r\n"
                              "<p>First paragraph here.</p>\r\n<dl>\r\n<dt>Term</dt>\r\n<dd>Second definition.</dd>\r\n"
                              "</dl>\r\n<ul>\r\n<li>Item one</li>\r\n</ul>\r\n<p>Last words.</p>\r\n</body>\r\n</html>\r\n";

} // namespace

TEST_F(VisualInsertAtCaretWindowTest, InsertedMarkupGoesAtTheCaretInsideItsElement)
{
    struct Row {
        const char *name;
        const char *text; // the caret goes Offset characters into the first text that holds it
        int offset;
        const char *item;
        const char *inserted; // the markup expected at the caret; empty: the picture's tag
    };
    const Row rows[] = {
        {"Target inside a definition", "Second", 3, "miTarget", "<a name=\"mid\"></a>"},
        {"Target inside a paragraph", "paragraph", 4, "miTarget", "<a name=\"mid\"></a>"},
        {"Target at the end of a paragraph", "here.", 5, "miTarget", "<a name=\"mid\"></a>"},
        {"Target at the end of the last paragraph", "words.", 6, "miTarget", "<a name=\"mid\"></a>"},
        {"Target in a list item", "Item", 4, "miTarget", "<a name=\"mid\"></a>"},
        {"Image at the end of a paragraph", "here.", 5, "miImage", ""},
        {"Image inside a definition", "Second", 3, "miImage", ""},
        {"Image in a list item", "one", 3, "miImage", ""},
        // The space before the caret stays a plain space.
        {"Link after a space", "paragraph", 0, "miLink", "<a href=\"y.html\"></a>"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        openInVisualView(insertPage);
        // In the working folder, beside the page, so no copy is offered.
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::blue);
        const QString picture = files.path(QStringLiteral("site/dot.png"));
        ASSERT_TRUE(image.save(picture));
        Globals().ImageFileExts = QStringLiteral(".png");
        Globals().WorkingFolder = files.path(QStringLiteral("site")) + QLatin1Char('/');
        selectInText(QLatin1String(row.text), 0, row.offset, 0);
        const QByteArray item(row.item);
        if (item == "miTarget")
            WhenModal<TfrmInsertTarget>([](TfrmInsertTarget &target) {
                target.txtTarget->setText(QStringLiteral("mid"));
                target.okButton()->click();
            });
        else if (item == "miImage")
            WhenModal<TfrmImage>([&](TfrmImage &d) {
                d.pickFile(picture);
                d.okButton()->click();
            });
        else
            WhenModal<TfrmLink>([](TfrmLink &link) {
                link.cboURL->setEditText(QStringLiteral("y.html"));
                link.okButton()->click();
            });
        clickMenuItem("mnuInsert", row.item);
        ASSERT_TRUE(QTest::qWaitFor([&] { return GetDocumentRec(-1)->Modified; }, 10000));
        const QByteArray saved = savedBytes();
        const qsizetype at = insertPage.indexOf(row.text) + row.offset;
        const QByteArray before = insertPage.left(at);
        const QByteArray after = insertPage.mid(at);
        ASSERT_TRUE(saved.startsWith(before) && saved.endsWith(after)) << saved.toStdString();
        const QByteArray inserted = saved.mid(before.size(), saved.size() - before.size() - after.size());
        if (*row.inserted)
            EXPECT_EQ(inserted.toStdString(), row.inserted);
        else
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^<img src=\"dot.png\"[^<>]*>$"))
                            .match(QString::fromUtf8(inserted))
                            .hasMatch())
                << inserted.toStdString();
        nextRow();
    }
}
