/*
 * Keeps one installed callback for each hand-over in a function-local static and forwards each
 * Execute or Create call to it. Each Set call moves its argument in, replacing the previous
 * handler; an empty std::function means no handler. Every forwarding call tests the handler first,
 * so a call made before installation yields Cancel, false or nothing instead of throwing
 * std::bad_function_call.
 */
#include "workspace/documents/DocumentHandOvers.h"

#include <utility>

namespace {

// Built on first use, so a Set call made while another file's statics are being initialised still
// finds a constructed object.
NewDocumentDialogHandler &newDocumentDialog()
{
    static NewDocumentDialogHandler handler;
    return handler;
}

QuickStartHandler &quickStart()
{
    static QuickStartHandler handler;
    return handler;
}

NewFromTemplateHandler &newFromTemplate()
{
    static NewFromTemplateHandler handler;
    return handler;
}

SiteMapHandler &siteMap()
{
    static SiteMapHandler handler;
    return handler;
}

} // namespace

void SetNewDocumentDialogHandler(NewDocumentDialogHandler handler)
{
    newDocumentDialog() = std::move(handler);
}

NewDocumentChoice ExecuteNewDocumentDialog()
{
    // The handler's answer is passed on unchanged; only a missing handler is turned into Cancel.
    return newDocumentDialog() ? newDocumentDialog()() : NewDocumentChoice::Cancel;
}

void SetQuickStartHandler(QuickStartHandler handler)
{
    quickStart() = std::move(handler);
}

bool ExecuteQuickStart(QByteArray &pageText, bool &openWithPreview)
{
    return quickStart() ? quickStart()(pageText, openWithPreview) : false;
}

void SetNewFromTemplateHandler(NewFromTemplateHandler handler)
{
    newFromTemplate() = std::move(handler);
}

void ExecuteNewFromTemplate()
{
    if (newFromTemplate())
        newFromTemplate()();
}

void SetSiteMapHandler(SiteMapHandler handler)
{
    siteMap() = std::move(handler);
}

void CreateSiteMap(const QString &profileFile)
{
    if (siteMap())
        siteMap()(profileFile);
}
