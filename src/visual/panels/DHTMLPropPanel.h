#pragma once
// The property bar under the visual editor: it shows the property panel of the selected element
// and, with AutoHide, hides itself when the selection has none. The window calls
// UpdateForSelection after every display change of the editor; the bar reads only the editor's
// last snapshot, so this never waits on the page. A panel is kept while the selection stays on
// elements of its kind, so moving between two images only refreshes the one image panel.
#include "visual/panels/DHTMLProperties.h"

#include <QFrame>

class TVisualEditor;

class TDHTMLPropPanel : public QFrame
{
    Q_OBJECT

public:
    explicit TDHTMLPropPanel(QWidget *parent = nullptr);

    TVisualEditor *DHTMLEdit() const { return m_edit; }
    // Stores the editor and brings the bar in line with its selection.
    void SetDHTMLEdit(TVisualEditor *edit);
    bool AutoHide() const { return m_autoHide; }
    void SetAutoHide(bool on);

    void UpdateForSelection();

    // The panel shown, or null.
    TCustomDHTMLProp *Panel() const { return m_panel; }
    // The selected element's tag name in lower case, from the last update.
    const QString &CurrentTag() const { return m_currentTag; }

    // Passed on from every panel, the panel as Sender.
    TCustomDHTMLProp::BrowseEvent OnBeforeBrowseForFile;
    TCustomDHTMLProp::LinkEvent OnLink;
    TCustomDHTMLProp::ColorChooser ChooseColor;

private:
    void connectPanel();

    TVisualEditor *m_edit = nullptr;
    TCustomDHTMLProp *m_panel = nullptr;
    QString m_currentTag;
    bool m_autoHide = true;
    bool m_updating = false;
};
