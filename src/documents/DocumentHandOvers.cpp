/*
 * Forwards each hand-over call to the installed DocumentHandOvers object. Without one it goes to a
 * default instance, whose base methods cancel or do nothing.
 */
#include "documents/DocumentHandOvers.h"

namespace {

DocumentHandOvers *&installed()
{
    static DocumentHandOvers *handOvers = nullptr;
    return handOvers;
}

DocumentHandOvers &current()
{
    static DocumentHandOvers plain;
    // The pointer is read on every call, so a later SetDocumentHandOvers takes effect at once. An
    // installed object must stay alive until it is replaced or reset with null.
    return installed() ? *installed() : plain;
}

} // namespace

void SetDocumentHandOvers(DocumentHandOvers *handOvers)
{
    installed() = handOvers;
}

NewDocumentChoice ExecuteNewDocumentDialog()
{
    return current().ExecuteNewDocumentDialog();
}

bool ExecuteQuickStart(QByteArray &pageText, bool &openWithPreview)
{
    return current().ExecuteQuickStart(pageText, openWithPreview);
}

void ExecuteNewFromTemplate()
{
    current().ExecuteNewFromTemplate();
}

void CreateSiteMap(const QString &profileFile)
{
    current().CreateSiteMap(profileFile);
}
