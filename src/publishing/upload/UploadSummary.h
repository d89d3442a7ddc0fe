#pragma once
// Texts the upload shows: the progress line under way and the completion message.
#include <QString>

// The step text up to and including its first "...", one blank, the byte count and " bytes".
QString ProgressLabelText(const QString &stepText, qint64 bytes);

// The savings in whole per cent: 100 - compressed * 100 / original, rounded.
int SavingsPercent(qint64 originalBytes, qint64 compressedBytes);

// "Transfer Completed." and, when HTML files were compressed, the byte counts and the savings.
QString UploadSummaryText(bool compressionOn, qint64 originalHtmlBytes, qint64 compressedHtmlBytes);
