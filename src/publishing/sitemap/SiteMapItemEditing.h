#pragma once
// Editing items of the results tree through the item dialog: one item, or the frequency and priority
// of a selection, handed down to every item below when asked.
#include "publishing/sitemap/SiteMapGlobals.h"

#include <vector>

class TMapProfile;
class TSiteMapNode;
class TSiteMapTree;

// Every descendant of node (the whole subtree below it, not node itself) takes freq and priority; with
// onlyDefaults, the frequency only where it equals the profile's DefFreq and the priority only where it
// equals DefPri exactly, each on its own.
void ApplyToSubItems(TSiteMapNode *node, bool onlyDefaults, double priority, ChangeFreqType freq,
                     const TMapProfile &profile);

// With a node: its text, address, frequency and priority in the dialog; an address of more than one
// character ending in "/" makes the node a folder. Without one: frequency and priority of every selected
// node, starting from the first one's. True when the dialog closed with OK (the results changed).
bool EditSiteMapItemProperties(TSiteMapTree &tree, TSiteMapNode *node, const std::vector<TSiteMapNode *> &selected,
                               const TMapProfile &profile);
