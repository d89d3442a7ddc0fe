#pragma once
// Print, Print Preview and Printer Setup: the code editor's text through TPreviewPrinter, the
// visual editor, preview and help pages through their browser's own printing.
class CommandRegistry;
struct CommandServices;

void RegisterPrintCommands(CommandRegistry &registry, const CommandServices &services);

class QWidget;
class TPreviewPrinter;
class TSynMemo;
// The code editor's text laid out with the printer's kept page set-up (margins, orientation) and
// the editor's font, then printed on it or shown in the preview window.
void PrintCodeEditor(TPreviewPrinter &printer, TSynMemo &memo, bool preview, QWidget *parent);
