#pragma once
// The image-map editor's about box.
class QWidget;

void ShowAreawrightAbout(QWidget *parent);
