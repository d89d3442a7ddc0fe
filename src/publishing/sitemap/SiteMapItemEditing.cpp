/*
 * Applies the item dialog's results to the results tree. EditSiteMapItemProperties edits either
 * one node (text, address, frequency and priority) or a selection (frequency and priority only).
 * When the dialog's apply-to-subitems box was checked, ApplyToSubItems then walks each subtree
 * depth first.
 */
#include "publishing/sitemap/SiteMapItemEditing.h"

#include "publishing/sitemap/SiteMapItemPropForm.h"
#include "publishing/sitemap/SiteMapProfile.h"
#include "publishing/sitemap/SiteMapTree.h"

void ApplyToSubItems(TSiteMapNode *node, bool onlyDefaults, double priority, ChangeFreqType freq,
                     const TMapProfile &profile)
{
    for (int row = 0; row < node->ChildCount(); ++row) {
        TSiteMapNode *child = node->Child(row);
        TDataRec &data = child->Data;
        // Frequency and priority are each compared with their default on their own, so a child
        // with the default frequency but a custom priority gets only the new frequency. The
        // priority is compared as a double, exactly.
        if (!onlyDefaults || data.ChangeFreq == profile.DefFreq())
            data.ChangeFreq = freq;
        if (!onlyDefaults || data.Priority == profile.DefPri())
            data.Priority = priority;
        // The walk recurses whether or not this child changed, so descendants of customised
        // children are still reached.
        ApplyToSubItems(child, onlyDefaults, priority, freq, profile);
    }
}

bool EditSiteMapItemProperties(TSiteMapTree &tree, TSiteMapNode *node, const std::vector<TSiteMapNode *> &selected,
                               const TMapProfile &profile)
{
    // Both flags start false, and the dialog sets them only on OK.
    bool onlyDefaults = false;
    bool applySub = false;
    if (node) {
        TDataRec &data = node->Data;
        QString text = data.Text;
        QString url = data.URL;
        double priority = data.Priority;
        ChangeFreqType freq = data.ChangeFreq;
        if (!EditSiteMapItem(data.Path, text, url, onlyDefaults, applySub, priority, freq))
            return false;
        data.URL = url;
        data.ChangeFreq = freq;
        data.Priority = priority;
        // The text is set through the tree rather than written into the record.
        tree.SetNodeText(node, text);
        // For example, "/docs/" makes the node a folder, while "/" alone does not. An address
        // without a trailing slash leaves the image as it was.
        if (url.size() > 1 && url.endsWith(QLatin1Char('/')))
            tree.SetNodeImage(node, smiFolder);
        if (applySub)
            ApplyToSubItems(node, onlyDefaults, priority, freq, profile);
        return true;
    }
    if (selected.empty())
        return false;
    // The marker label makes the dialog disable the text and address boxes and leave both values
    // untouched.
    QString text = MultipleFilesSelected;
    QString url = MultipleFilesSelected;
    // The dialog starts from the first selected node's values, and on OK every selected node takes
    // the same two values.
    double priority = selected.front()->Data.Priority;
    ChangeFreqType freq = selected.front()->Data.ChangeFreq;
    if (!EditSiteMapItem(MultipleFilesSelected, text, url, onlyDefaults, applySub, priority, freq))
        return false;
    for (TSiteMapNode *each : selected) {
        each->Data.ChangeFreq = freq;
        each->Data.Priority = priority;
        if (applySub)
            ApplyToSubItems(each, onlyDefaults, priority, freq, profile);
    }
    return true;
}
