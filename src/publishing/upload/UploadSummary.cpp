/*
 * Builds the texts the upload shows from plain numbers: the progress line under way, and the
 * completion message with the HTML byte totals and the savings worked out from them.
 */
#include "publishing/upload/UploadSummary.h"

#include <cmath>

QString ProgressLabelText(const QString &stepText, qint64 bytes)
{
    // The head keeps the text up to and including the first "...", so "Transferring... file 3"
    // with 512 bytes gives "Transferring... 512 bytes"; a text with no "..." is kept whole.
    const qsizetype dots = stepText.indexOf(QStringLiteral("..."));
    const QString head = dots < 0 ? stepText : stepText.left(dots + 3);
    return head + u' ' + QString::number(bytes) + QStringLiteral(" bytes");
}

int SavingsPercent(qint64 originalBytes, qint64 compressedBytes)
{
    // A zero or negative original would divide by zero, so it counts as no savings.
    if (originalBytes <= 0)
        return 0;
    // Halves go to the even neighbour.
    return int(std::nearbyint(100.0 - double(compressedBytes) * 100.0 / double(originalBytes)));
}

QString UploadSummaryText(bool compressionOn, qint64 originalHtmlBytes, qint64 compressedHtmlBytes)
{
    QString text = QStringLiteral("Transfer Completed.");
    // Without a compressed HTML file there are no savings to tell.
    if (!compressionOn || originalHtmlBytes <= 0)
        return text;
    text += QStringLiteral("\n\nTotal Bytes of Original HTML: \t\t\t") + QString::number(originalHtmlBytes)
            + QStringLiteral("\nTotal Bytes of Compressed HTML Uploaded: \t") + QString::number(compressedHtmlBytes)
            + QStringLiteral("\n\n") + QString::number(SavingsPercent(originalHtmlBytes, compressedHtmlBytes))
            + QStringLiteral("% savings in file size for HTML files.");
    return text;
}
