#pragma once
// The thirteen property panels, one descriptor each.
#include "visual/panels/PanelFields.h"

// The descriptor of a panel by its class name (PanelValues::PanelClassFor); an empty class name
// when there is no such panel.
PanelDescriptor PanelDescriptorFor(const QString &className);

namespace PanelTables {

PanelDescriptor ImagePanel();
PanelDescriptor RulePanel();
PanelDescriptor TablePanel();
PanelDescriptor CellPanel();
PanelDescriptor FormPanel();
PanelDescriptor HiddenPanel();
PanelDescriptor ButtonPanel();
PanelDescriptor CheckboxPanel();
PanelDescriptor FilePanel();
PanelDescriptor EditPanel();
PanelDescriptor TextAreaPanel();
PanelDescriptor LinkPanel();
PanelDescriptor CommentPanel();

// Shorthands the tables are written with.
PanelField Label(const QString &caption, int width, const QString &name = QString());
PanelField Edit(FieldKind kind, int width, const QString &name, const QString &attribute, bool emptyRemoves = false);
PanelField Choice(FieldKind kind, int width, const QString &name, const QString &attribute,
                  const QList<PanelChoice> &choices, bool emptyRemoves = false);
PanelField Toggle(FieldKind kind, const QString &caption, int width, const QString &name);
PanelField Button(const QString &caption, int width, const QString &name,
                  std::function<void(TCustomDHTMLProp &, const QString &)> click);
PanelField Skip(int width);
PanelField Gap(int pixels);
// The name edit every panel but the comment panel has: the element's name, written as "name".
PanelField NameEdit(int width);
// "BG Color...", "No BG Color", 4 pixels more, "Border Color...", "No Border Color".
QList<PanelField> ColorButtonRow(int firstWidth);

} // namespace PanelTables
