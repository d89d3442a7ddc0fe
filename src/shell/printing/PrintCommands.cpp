#include "shell/printing/PrintCommands.h"

#include "commands/CommandDispatcher.h"
#include "commands/CommandNumbers.h"
#include "commands/CommandRegistry.h"
#include "commands/CommandServices.h"
#include "documents/DocumentWorkspace.h"
#include "documents/Documents.h"
#include "documents/WorkspaceHost.h"
#include "documents/editor/SynMemo.h"
#include "platform/BoundedWait.h"
#include "platform/PromptService.h"
#include "platform/pages/PageView.h"
#include "shell/printing/PrevPrinter.h"

#include <Qsci/qsciscintilla.h>

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <memory>
#include <optional>

namespace {

// A page of the browser may take long to lay out for printing; past this the preview gives up.
constexpr int webPrintTimeoutMs = 60000;

// The one printer component of the program and the printer of the web pages; the page set-up of
// each is kept while the program runs.
struct PrintState {
    PrintState()
    {
        // Page set-up starts with a margin of one inch on every side.
        code.Printer().setPageMargins(QMarginsF(1, 1, 1, 1), QPageLayout::Inch);
        web.setPageMargins(QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch);
    }
    TPreviewPrinter code;
    QPrinter web{QPrinter::HighResolution};
};

void reportWebPrintFailure(QWidget *parent)
{
    ShowPrompt({QStringLiteral("The page could not be printed."), QStringLiteral("Print"), PromptIcon::Error,
                PromptButton::Ok, PromptButton::None, parent});
}

// Plays the browser's page onto the printer and waits for it, bounded.
bool printWebPage(TPageView *view, QPrinter *printer)
{
    BoundedWait wait;
    QObject::connect(
        view, &TPageView::PrintFinished, view, [handle = wait.handle()](bool ok) { BoundedWait::Finish(handle, ok); },
        Qt::SingleShotConnection);
    view->print(printer);
    return wait.exec(webPrintTimeoutMs) == BoundedWait::Outcome::Finished && wait.value().toBool();
}

void printWeb(PrintState &state, TPageView *view, int command, QWidget *parent)
{
    if (command == Cmd::PrinterSetup) {
        QPageSetupDialog(&state.web, parent).exec();
    } else if (command == Cmd::PrintPreview) {
        QPrintPreviewDialog preview(&state.web, parent);
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, view, [view, parent](QPrinter *printer) {
            if (!printWebPage(view, printer))
                reportWebPrintFailure(parent);
        });
        preview.exec();
    } else {
        QPrintDialog dialog(&state.web, parent);
        if (dialog.exec() == QDialog::Accepted && !printWebPage(view, &state.web))
            reportWebPrintFailure(parent);
    }
}

} // namespace

// The code editor's text laid out with the kept page set-up, then printed or previewed.
void PrintCodeEditor(TPreviewPrinter &printer, TSynMemo &memo, bool preview, QWidget *parent)
{
    const QPageLayout layout = printer.Printer().pageLayout();
    const QMarginsF margins = layout.margins(QPageLayout::Inch);
    printer.ShowGrid = false;
    printer.ZoomOption = TZoomOption::zoFitToPage;
    printer.TextOptions.BodyFont = memo.Editor()->font();
    printer.Units = TUnits::unInches;
    printer.TextOptions.MarginLeft = margins.left();
    printer.TextOptions.MarginTop = margins.top();
    printer.TextOptions.MarginRight = margins.right();
    printer.TextOptions.MarginBottom = margins.bottom();
    printer.Orientation = layout.orientation();
    printer.PaginateMemo(memo.Editor());
    if (preview)
        printer.Preview(parent);
    else
        printer.Print();
}

void RegisterPrintCommands(CommandRegistry &registry, const CommandServices &services)
{
    // The printers are made by the first print command: making one asks the print system for its
    // printers, which the start of the program need not wait for.
    auto printers = std::make_shared<std::optional<PrintState>>();
    WorkspaceHost &workspace = services.workspace;
    WindowCommandHost &window = services.window;
    registry.Register({Cmd::Print, Cmd::PrintPreview, Cmd::PrinterSetup},
                      {[printers, &workspace, &window](const CommandCall &call) {
                          if (!*printers)
                              printers->emplace();
                          PrintState *state = &**printers;
                          QWidget *parent = workspace.Window();
                          if (TPageView *view = window.PageBrowserToPrint()) {
                              printWeb(*state, view, call.number, parent);
                              return;
                          }
                          DocumentWorkspace *documents = Workspace();
                          TSynMemo *memo = documents ? documents->SynEditor() : nullptr;
                          if (call.number == Cmd::PrinterSetup) {
                              QPageSetupDialog(&state->code.Printer(), parent).exec();
                          } else if (memo && HasOpenDocuments()) {
                              state->code.Title = documents->Record(-1) ? documents->Record(-1)->FileName : QString();
                              PrintCodeEditor(state->code, *memo, call.number == Cmd::PrintPreview, parent);
                          }
                      }});
}
