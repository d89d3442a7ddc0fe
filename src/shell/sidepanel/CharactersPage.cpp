/*
 * Builds the Characters side-panel page: a row with a pin button above a two-column list of
 * entities and their characters. The rows come from specchar.dat in the program folder, which is
 * read on the first Refresh only. A double-click inserts the selected entity into the document,
 * and a drag hands that same text to the panel as its drag text.
 */
#include "shell/sidepanel/CharactersPage.h"

#include "documents/DocumentText.h"
#include "documents/Documents.h"
#include "platform/StartupGlobals.h"
#include "shell/sidepanel/PanelTree.h"
#include "shell/sidepanel/SidePanelPageHost.h"

#include <QBoxLayout>
#include <QFile>
#include <QHeaderView>

TCharactersPage::TCharactersPage(SidePanelPageHost &panel) : m_panel(panel)
{
    setObjectName(QStringLiteral("pnlSpecChars"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    panel.AddPinButton(this, row, "btnFloatPinChar");
    layout->addLayout(row);
    lvSpecChars = new TPanelTree("lvSpecChars", this);
    lvSpecChars->DragPage = SidePanelRules::CharactersPage;
    lvSpecChars->setRootIsDecorated(false);
    lvSpecChars->setHeaderHidden(false);
    lvSpecChars->setHeaderLabels({QStringLiteral("HTML Entity"), QStringLiteral("Char")});
    lvSpecChars->setAllColumnsShowFocus(true);
    layout->addWidget(lvSpecChars);

    connect(lvSpecChars, &QTreeWidget::itemDoubleClicked, this, [this] { InsertSelected(); });
    // On a drag the selected entity becomes the panel's drag text and the editor takes focus. The
    // returned text is what gets dragged, and it is empty when no row is selected.
    lvSpecChars->OnStartDrag = [this] {
        m_panel.FDragText = SelectedEntity();
        m_panel.FocusEditor();
        return m_panel.FDragText;
    };
}

void TCharactersPage::Refresh()
{
    // m_filled is set before the file is read, so a missing or unreadable file is not tried again
    // by later calls.
    if (m_filled)
        return;
    m_filled = true;
    QFile rules(Globals().ProgramFolder + QStringLiteral("specchar.dat"));
    const QByteArray bytes = rules.open(QIODevice::ReadOnly) ? rules.readAll() : QByteArray();
    for (const SidePanelRules::SpecialCharRow &entry : SidePanelRules::SpecialCharRows(bytes))
        new QTreeWidgetItem(lvSpecChars, {entry.entity, entry.character});
}

QString TCharactersPage::SelectedEntity() const
{
    const QTreeWidgetItem *item = lvSpecChars->Selected();
    return item ? item->text(0) : QString();
}

void TCharactersPage::InsertSelected()
{
    const QString entity = SelectedEntity();
    // Nothing is inserted without an open document or a selected row. The entity goes in as
    // Latin-1 bytes.
    if (!HasOpenDocuments() || entity.isEmpty())
        return;
    InsertCharacterReference(entity.toLatin1());
    m_panel.FocusEditor();
}
