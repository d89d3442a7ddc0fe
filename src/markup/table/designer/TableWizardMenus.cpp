// The designer's menus, pop-up menu and toolbars: every command is one named action, shared by them.
#include "markup/table/designer/TableDesign.h"
#include "markup/table/designer/TableWizardForm.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <tuple>

using namespace TableDesign;

// Registers the action under its object name in m_actions. Menus, the pop-up menu, toolbars and
// UpdateCommandStates all share that one action, so its enabled state holds everywhere. A repeated
// name would replace the earlier entry in the hash.
QAction *TfrmTableWizard::addAction(QMenu *menu, const char *name, const QString &caption,
                                    const std::function<void()> &run)
{
    QAction *action = menu->addAction(caption, this, run);
    action->setObjectName(QLatin1String(name));
    m_actions.insert(QLatin1String(name), action);
    return action;
}

// A command on the editor's cursor; the cursor it leaves becomes the editor's.
template <class Operation>
QAction *TfrmTableWizard::addCursorAction(QMenu *menu, const char *name, const QString &caption, Operation operation)
{
    // The operation works on a copy of the editor's cursor, which is then handed back so
    // selections made by the Select commands become visible. Focus returns to the editor after a
    // menu or toolbar click, and the command states are refreshed.
    return addAction(menu, name, caption, [this, operation] {
        QTextCursor cursor = rvMain->textCursor();
        operation(cursor);
        rvMain->setTextCursor(cursor);
        rvMain->setFocus();
        UpdateCommandStates();
    });
}

void TfrmTableWizard::buildMenus(QMenuBar *bar)
{
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    addAction(file, "miNew", QStringLiteral("New"), [this] { newFile(); });
    addAction(file, "miOpen", QStringLiteral("&Open..."), [this] { openFile(); });
    addAction(file, "miSave", QStringLiteral("&Save...."), [this] { save(); });
    addAction(file, "miSaveAs", QStringLiteral("Save &As..."), [this] { saveAs(); });
    // Showing the preview page writes and loads the preview.
    addAction(file, "miPreview", QStringLiteral("Preview"), [this] {
        if (pcMain->currentIndex() == 1)
            Preview();
        pcMain->setCurrentIndex(1);
    });
    file->addSeparator();
    // Closes the dialog without producing any markup.
    addAction(file, "miExit", QStringLiteral("E&xit"), [this] { reject(); });

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    addCursorAction(edit, "miUndo", QStringLiteral("U&ndo"), [this](QTextCursor &c) {
        // undo() moves the editor's own cursor, so c is reloaded from it. Otherwise the wrapper
        // would restore the stale cursor from before the undo. Redo, cut and paste below follow
        // the same pattern.
        rvMain->undo();
        c = rvMain->textCursor();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+Z")));
    addCursorAction(edit, "miRedo", QStringLiteral("&Redo"), [this](QTextCursor &c) {
        rvMain->redo();
        c = rvMain->textCursor();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    edit->addSeparator();
    addCursorAction(edit, "miCut", QStringLiteral("C&ut"), [this](QTextCursor &c) {
        rvMain->cut();
        c = rvMain->textCursor();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    addCursorAction(edit, "miCopy", QStringLiteral("C&opy"), [this](QTextCursor &) {
        // Copying leaves the cursor as it is, so c is not reloaded.
        rvMain->copy();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    addCursorAction(edit, "miPaste", QStringLiteral("&Paste"), [this](QTextCursor &c) {
        rvMain->paste();
        c = rvMain->textCursor();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    // Pastes the clipboard's text without its formatting.
    addCursorAction(edit, "miPasteSpecial", QStringLiteral("Paste Special..."),
                    [](QTextCursor &c) { c.insertText(QApplication::clipboard()->text()); });
    addCursorAction(edit, "miDelete", QStringLiteral("De&lete"), [](QTextCursor &c) {
        // Does nothing without a selection; UpdateCommandStates enables the command only when
        // there is one.
        c.removeSelectedText();
    })->setShortcut(QKeySequence(QStringLiteral("Ctrl+Del")));

    QMenu *insert = bar->addMenu(QStringLiteral("&Insert"));
    addAction(insert, "miInsertImage", QStringLiteral("Insert Image..."), [this] { insertImage(); });

    QMenu *format = bar->addMenu(QStringLiteral("F&ormat"));
    // Bold, Italic and Underline are checkable and need triggered's checked flag, so they are made
    // here instead of with addAction. They are still registered in m_actions so that
    // UpdateCommandStates can set their checked state.
    const struct {
        const char *name;
        QString caption;
        void (*apply)(QTextCharFormat &, bool);
    } looks[] = {
        {"miBold", QStringLiteral("&Bold"),
         [](QTextCharFormat &f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); }},
        {"miItalics", QStringLiteral("Italic"), [](QTextCharFormat &f, bool on) { f.setFontItalic(on); }},
        {"miUnderline", QStringLiteral("Underline"), [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); }},
    };
    for (const auto &look : looks) {
        QAction *toggle = format->addAction(look.caption);
        toggle->setObjectName(QLatin1String(look.name));
        toggle->setCheckable(true);
        m_actions.insert(QLatin1String(look.name), toggle);
        // The change format carries only the one property. For example, unchecking Bold merges
        // weight Normal and leaves italics and underline alone.
        connect(toggle, &QAction::triggered, this, [this, apply = look.apply](bool on) {
            QTextCharFormat change;
            apply(change, on);
            rvMain->mergeCurrentCharFormat(change);
            rvMain->setFocus();
        });
    }
    addAction(format, "miFont", QStringLiteral("Font..."), [this] { chooseFont(); });
    addAction(format, "miFillColor", QStringLiteral("Fill Color (background Color)..."), [this] { fillColor(); });

    QMenu *table = bar->addMenu(QStringLiteral("&Table"));
    addAction(table, "miInsertTable", QStringLiteral("&Insert Table..."), [this] { InsertNewTable(); });
    addAction(table, "miTableProperties", QStringLiteral("Table Properties..."), [this] { EditTableProperties(); });
    table->addSeparator();
    const std::tuple<const char *, QString, bool (*)(const QTextCursor &)> growers[] = {
        {"miInsertColLeft", QStringLiteral("Insert Column Left"), InsertColumnLeft},
        {"miInsertColRight", QStringLiteral("Insert Column Right"), InsertColumnRight},
        {"miInsertRowAbove", QStringLiteral("Insert Row Above"), InsertRowAbove},
        {"miInsertRowBelow", QStringLiteral("Insert Row Below"), InsertRowBelow}};
    for (const auto &[name, caption, grow] : growers)
        addCursorAction(table, name, caption, [this, grow = grow](QTextCursor &) { growTable(grow); });
    // The TableDesign function is passed directly as the operation and is called with the editor's
    // cursor.
    addCursorAction(table, "miDeleteRows", QStringLiteral("Delete Row(s)"), DeleteRows);
    addCursorAction(table, "miDeleteCols", QStringLiteral("Delete Column(s)"), DeleteColumns);
    table->addSeparator();
    QMenu *select = table->addMenu(QStringLiteral("Select"));
    addCursorAction(select, "miSelectTable", QStringLiteral("Select Table"), SelectTable);
    addCursorAction(select, "miSelectCols", QStringLiteral("Select Column"), SelectColumn);
    addCursorAction(select, "miSelectRow", QStringLiteral("Select Row"), SelectRow);
    addCursorAction(select, "miSelectCell", QStringLiteral("Select Cell"), SelectCell);
    QMenu *align = table->addMenu(QStringLiteral("Align Cell Contents"));
    const std::pair<const char *, VAlign> aligns[] = {{"miAlignCellTop", VAlign::Top},
                                                      {"miAlignCellMiddle", VAlign::Middle},
                                                      {"miAlignCellBottom", VAlign::Bottom},
                                                      {"miAlignCellDefault", VAlign::Default}};
    const QString alignCaptions[] = {
        QStringLiteral("Align Cell Contents to Top"), QStringLiteral("Align Cell Contents to Middle"),
        QStringLiteral("Align Cell Contents to Bottom"), QStringLiteral("Default Cell Vertical Alignment")};
    // aligns and alignCaptions are matched by index, and both hold four entries.
    for (int i = 0; i < 4; ++i)
        addCursorAction(align, aligns[i].first, alignCaptions[i],
                        [value = aligns[i].second](QTextCursor &c) { SetCellVAlign(c, value); });
    table->addSeparator();
    addCursorAction(table, "miSplitCells", QStringLiteral("Split Cells..."), SplitCells);
    addCursorAction(table, "miCellMerge", QStringLiteral("Merge Cells"), MergeCells);

    pumMain = new QMenu(this);
    // An empty name stands for a separator. The pop-up menu reuses the registered actions, so
    // their states follow the menu bar's.
    for (const char *name : {"miUndo", "miRedo", "", "miCut", "miCopy", "miPaste", "miPasteSpecial", "", "miFont",
                             "miFillColor", "miBold", "miItalics", "miUnderline", ""})
        if (*name)
            pumMain->addAction(action(QLatin1String(name)));
        else
            pumMain->addSeparator();
    // The whole Table menu, including its Select and Align submenus, appears in the pop-up menu as
    // well.
    pumMain->addMenu(table);
}

void TfrmTableWizard::buildToolBars(QVBoxLayout *rows)
{
    // Toolbar buttons show short names.
    const std::pair<const char *, const char *> shortNames[] = {{"miSave", "Save"},
                                                                {"miInsertImage", "Image"},
                                                                {"miFillColor", "Fill Color"},
                                                                {"miInsertTable", "Insert Table"},
                                                                {"miTableProperties", "Table Properties"}};
    for (const auto &[name, text] : shortNames)
        action(QLatin1String(name))->setIconText(QLatin1String(text));
    // An empty name is a separator. The order fixes the indexes used below: made[0] is Edit,
    // made[1] is Table and made[2] is Format.
    const std::pair<const char *, QStringList> bars[] = {
        {"Edit", {"miNew", "miOpen", "miSave", "", "miUndo", "miRedo", "", "miCut", "miCopy", "miPaste"}},
        {"Table", {"miInsertTable", "miTableProperties"}},
        {"Format", {"miInsertImage", "", "miBold", "miItalics", "miUnderline", "miFont", "miFillColor"}},
    };
    QList<QToolBar *> made;
    for (const auto &[title, names] : bars) {
        auto *bar = new QToolBar(QLatin1String(title), this);
        // Shows text only, since no icons are set on the actions.
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        for (const QString &name : names)
            if (name.isEmpty())
                bar->addSeparator();
            else
                bar->addAction(action(name));
        made.append(bar);
    }
    auto *cells = new QToolButton(this);
    // "&&" shows as a single literal "&" instead of marking a shortcut key.
    cells->setText(QStringLiteral("Rows && Columns"));
    cells->setPopupMode(QToolButton::InstantPopup);
    auto *cellMenu = new QMenu(cells);
    for (const char *name : {"miInsertColLeft", "miInsertColRight", "miInsertRowAbove", "miInsertRowBelow",
                             "miDeleteRows", "miDeleteCols", "miCellMerge", "miSplitCells"})
        cellMenu->addAction(action(QLatin1String(name)));
    cells->setMenu(cellMenu);
    // The Rows & Columns drop-down goes after the Table toolbar's two buttons.
    made[1]->addWidget(cells);
    // Edit and Table on the first line, Format on the second.
    auto *first = new QHBoxLayout;
    first->addWidget(made[0]);
    first->addWidget(made[1]);
    first->addStretch();
    auto *second = new QHBoxLayout;
    second->addWidget(made[2]);
    second->addStretch();
    rows->addLayout(first);
    rows->addLayout(second);
}
