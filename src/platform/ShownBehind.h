#pragma once
// A hidden page of a stack (QStackedWidget) shown once under the page the stack shows, so that the
// work a widget in it does the first time it shows (a web view's first frame: its scene, its
// drawing context and shaders, the window's composition) is done before the user asks for that
// page. The user sees nothing of it: the page on show covers it, keeps the keyboard and gets the
// clicks.
#include <QWidget>

#include <functional>

// Shows Page under the stack's current page until Drawn was painted Paints times, or TimeoutMs
// passed, or Drawn went; then hides Page again, unless the stack made it its current page
// meanwhile, and calls Done. Nothing is shown, and Done is called at once, when Page is not a
// hidden page of a shown stack.
void ShowOnceBehind(QWidget *page, QWidget *drawn, int paints, int timeoutMs, std::function<void()> done);
