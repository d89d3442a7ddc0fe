/*
 * Keeps one property panel in the bar, matching the kind of element in the editor's last snapshot.
 * When the panel class changes, the old panel is dropped and a new one is built from its
 * descriptor. UpdateForSelection derives the class from the lower-case tag and the type attribute,
 * sizes the bar to the panel and refreshes it. The panel's file-browse and link events are
 * forwarded to the bar's own handlers.
 */
#include "visual/panels/DHTMLPropPanel.h"

#include "visual/VisualEditor.h"
#include "visual/panels/PanelTables.h"

#include <QVBoxLayout>

TDHTMLPropPanel::TDHTMLPropPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("DHTMLPropPanel"));
    setFrameShape(QFrame::NoFrame);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setFixedHeight(54);
    hide();
}

void TDHTMLPropPanel::SetDHTMLEdit(TVisualEditor *edit)
{
    m_edit = edit;
    UpdateForSelection();
}

void TDHTMLPropPanel::SetAutoHide(bool on)
{
    m_autoHide = on;
    if (m_autoHide)
        setVisible(m_panel != nullptr);
}

void TDHTMLPropPanel::UpdateForSelection()
{
    // While an update runs, a call that arrives inside it is dropped, so the panel is not deleted
    // or rebuilt halfway through its own refresh.
    if (m_updating || !m_edit)
        return;
    m_updating = true;
    const VisualSnapshot &snapshot = m_edit->Snapshot();
    const bool selected = m_edit->HasDocument() && snapshot.elementId != 0;
    m_currentTag = selected ? snapshot.elementTag.toLower() : QString();
    const QString className = selected ? PanelValues::PanelClassFor(m_currentTag,
                                                                    snapshot.elementAttribute(QStringLiteral("type")))
                                       : QString();

    if (m_panel && m_panel->ClassName() != className) {
        // Later: the update may come from inside one of the panel's own handlers.
        m_panel->hide();
        m_panel->deleteLater();
        m_panel = nullptr;
    }
    if (!className.isEmpty()) {
        if (!m_panel) {
            m_panel = new TCustomDHTMLProp(PanelDescriptorFor(className), this);
            layout()->addWidget(m_panel);
            connectPanel();
        }
        setFixedHeight(m_panel->height());
        // A new panel has no editor yet, so it is given one, which fills it; a kept panel is only
        // refreshed.
        if (m_panel->DHTMLEdit())
            m_panel->RefreshFromSelection();
        else
            m_panel->SetDHTMLEdit(m_edit);
        m_panel->show();
    }
    if (m_autoHide)
        setVisible(m_panel != nullptr);
    m_updating = false;
}

void TDHTMLPropPanel::connectPanel()
{
    m_panel->OnBeforeBrowseForFile = [this](TCustomDHTMLProp *sender, QString &fileName, QString &folder,
                                            QString &filter, bool &handled) {
        if (OnBeforeBrowseForFile)
            OnBeforeBrowseForFile(sender, fileName, folder, filter, handled);
    };
    m_panel->OnLink = [this](TCustomDHTMLProp *sender, QString &href, bool &handled) {
        if (OnLink)
            OnLink(sender, href, handled);
    };
    // Copied once, when the panel is made, so a ChooseColor set on the bar later reaches only
    // panels made after it.
    if (ChooseColor)
        m_panel->ChooseColor = ChooseColor;
}
