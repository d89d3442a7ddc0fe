#pragma once
// The captions that name the documents: each tab's and the window's.
#include <QString>

// Tab caption := the file name without its folder; for the active tab also the window caption.
void UpdateTabCaption(int index);
// Window caption := ProductTitle + " - " + FileName (the maker's address without a name).
void SetWindowCaption(const QString &fileName);
