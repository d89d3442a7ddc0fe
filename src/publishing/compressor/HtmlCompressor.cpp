/*
 * Drives one page through the passes. LoadFromFile resets all state and reads the file, Compress
 * hands the bytes once to CompressText, and SaveToFile writes the first OutputSize bytes back.
 * CompressText first surveys the page's styles and returns the text untouched when a linked
 * resource cannot be read. Otherwise it runs the enabled passes in a fixed order: quotes, line
 * breaks, blanks, tag synonyms, blockquote, centred paragraphs.
 */
#include "publishing/compressor/HtmlCompressor.h"

#include "publishing/compressor/HtmlCompressorPasses.h"
#include "publishing/compressor/HtmlCompressorStyles.h"

#include "common/GeneralUtils.h"

#include <QFile>
#include <QFileInfo>

#include <iterator>

void HtmlCompressor::reportStatus(const char *status) const
{
    // OnStatus is optional; an empty function is skipped rather than called.
    if (OnStatus)
        OnStatus(QString::fromLatin1(status));
}

QByteArray HtmlCompressor::CompressText(QByteArray text, const QString &pageFolder) const
{
    using namespace CompressorPasses;
    // The styles are surveyed on the text before any pass changes it, and the passes below all use
    // that one survey.
    const CompressorStyles::PageStyles styles = CompressorStyles::SurveyPageStyles(text, pageFolder);
    // A style sheet or script the page links but that cannot be read may depend on anything.
    if (styles.unknownResource)
        return text;
    if (InvCommas) {
        reportStatus("Removing superflious inverted commas in tags");
        removeQuotes(text);
    }
    if (AllReturns || Returns) {
        // When both flags are set, AllReturns wins and line breaks are removed rather than
        // collapsed.
        reportStatus(AllReturns ? "Removing all returns (CRLF)" : "Removing returns (CRLF)");
        compressLineBreaks(text, AllReturns ? LineBreaks::Remove : LineBreaks::CollapseRuns, Webbots,
                           styles.layout);
    }
    if (Spaces) {
        reportStatus("Removing Extra Spaces");
        compressBlanks(text, styles.layout);
    }
    if (SimpleTags) {
        reportStatus("Replacing Simple Tags");
        static constexpr TagSynonym simpleTags[] = {{"strong", "b"}, {"em", "i"}, {"strike", "s"}};
        // A pair the page's rules or scripts may tell apart keeps its name.
        TagSynonym replaced[std::size(simpleTags)];
        // count ends between 0 and 3; if the page tells strong from b, only em and strike are
        // renamed and count is 2.
        int count = 0;
        for (const TagSynonym &pair : simpleTags) {
            if (!styles.tellsApart(pair.name, pair.replacement))
                replaced[count++] = pair;
        }
        replaceTagPairs(text, replaced, count);
    }
    if (BlockquoteToUl) {
        reportStatus("Replacing Blockquote");
        static constexpr TagSynonym blockquote[] = {{"blockquote", "ul"}};
        replaceTagPairs(text, blockquote, 1);
    }
    if (Center) {
        reportStatus("Replacing Center");
        // Both spellings are looked for, since the quote pass may or may not have dropped the
        // quotes.
        replaceCenteredParagraphs(text, "<p align=center>");
        replaceCenteredParagraphs(text, "<p align=\"center\">");
    }
    return text;
}
bool HtmlCompressor::LoadFromFile(const QString &fileName)
{
    // Everything is reset before the file is opened, so a failed load leaves nothing loaded and
    // SaveToFile refuses.
    m_outputSize = 0;
    m_compressed = false;
    m_loaded = false;
    m_inputSize = 0;
    m_buffer.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    QByteArray bytes = file.read(size);
    if (bytes.size() != size || file.error() != QFileDevice::NoError)
        return false;
    m_buffer = std::move(bytes);
    m_pageFolder = QFileInfo(fileName).absolutePath();
    m_inputSize = size;
    m_loaded = true;
    return true;
}

void HtmlCompressor::Compress()
{
    // An empty file or a second call leaves the buffer as it is, so the passes never run over
    // their own output.
    if (m_inputSize == 0 || m_compressed)
        return;
    m_buffer = CompressText(std::move(m_buffer), m_pageFolder);
    m_outputSize = m_buffer.size();
    m_compressed = true;
}

bool HtmlCompressor::SaveToFile(const QString &fileName) const
{
    if (!m_loaded)
        return false;
    return GeneralUtils::WriteFileText(m_buffer.left(m_outputSize), fileName);
}
