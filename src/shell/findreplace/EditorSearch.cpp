/*
 * Bridges ExtendedSearch's character-based matching and the editor's byte-based positions. Each
 * routine decodes raw bytes with the document's charset, finds occurrences as byte ranges, and
 * maps those through EditorPositions into a selection start and length. SelectNext and SelectHit
 * read the editor's bytes. ReplaceAll instead works on the workspace's stored bytes and hands back
 * all changes in one ReplaceStoredRanges call.
 */
#include "shell/findreplace/EditorSearch.h"

#include "documents/DocumentWorkspace.h"
#include "documents/editor/EditorPositions.h"
#include "documents/editor/FileObject.h"
#include "documents/editor/SynMemo.h"

#include <Qsci/qsciscintilla.h>

namespace EditorSearch {

namespace {

// Selects a byte range of the editor's own bytes.
void SelectRange(TSynMemo &editor, const EditorPositions &positions, const ExtendedSearch::ByteRange &range)
{
    // The start is mapped with programFromRaw, while the length is the difference of the two ends
    // mapped with memoFromRaw; these two mappings are not interchangeable.
    editor.SetSelStart(int(positions.programFromRaw(range.start)));
    editor.SetSelLength(int(positions.memoFromRaw(range.end) - positions.memoFromRaw(range.start)));
}

qsizetype CaretOffset(const TSynMemo &editor, const EditorPositions &positions)
{
    // The offset is taken from the selection start, so while an occurrence is selected SelectNext
    // finds that same one again; CollapseToSelectionEnd moves past it.
    return positions.rawFromProgram(editor.SelStart());
}

} // namespace

bool SelectNext(TSynMemo &editor, const ExtendedSearch::Pattern &pattern)
{
    const QByteArray raw = editor.RawText();
    const ByteLineSource lines(raw);
    const EditorPositions positions(lines);
    const QList<ExtendedSearch::ByteRange> found = ExtendedSearch::FindByteRanges(
        ExtendedSearch::DecodeDocumentText(raw, editor.Charset()), pattern, CaretOffset(editor, positions));
    if (found.isEmpty())
        return false;
    SelectRange(editor, positions, found.first());
    return true;
}

bool SelectHit(TSynMemo &editor, qsizetype position, const QString &searchText)
{
    const QByteArray raw = editor.RawText();
    const ExtendedSearch::FileText file = ExtendedSearch::DecodeDocumentText(raw, editor.Charset());
    // Positions count from 1, with a lone LF or CR counted as two; for "a\nb", position 4 gives
    // index 2 (the "b"), and a position that matches no index gives -1, which OccurrenceLengthAt
    // rejects.
    const qsizetype index = ExtendedSearch::IndexOfPosition(file.text, position);
    // The comparison ignores case; -1 means the text at that place no longer matches.
    const qsizetype length = ExtendedSearch::OccurrenceLengthAt(file.text, index, {searchText, false});
    if (length < 0)
        return false;
    // ByteOffsets only walks forward, so the start must be asked for before the end.
    ExtendedSearch::ByteOffsets offsets(file);
    const qsizetype start = offsets.offsetOf(index);
    const ByteLineSource lines(raw);
    SelectRange(editor, EditorPositions(lines), {start, offsets.offsetOf(index + length)});
    return true;
}

void CollapseToSelectionEnd(TSynMemo &editor)
{
    QsciScintilla &scintilla = *editor.Editor();
    // Sets both anchor and caret to the old selection end.
    const long end = scintilla.SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND);
    scintilla.SendScintilla(QsciScintillaBase::SCI_SETSEL, static_cast<unsigned long>(end), end);
}

int ReplaceAll(DocumentWorkspace &workspace, TDocumentRec &record, const ExtendedSearch::Pattern &pattern,
               const QString &replacement, bool fromCaret)
{
    const QByteArray raw = workspace.StoredText(record);
    qsizetype from = 0;
    if (fromCaret) {
        const ByteLineSource lines(raw);
        // The caret comes from the workspace's current editor but is measured against this
        // record's stored bytes, so fromCaret only fits when record is the active document.
        from = CaretOffset(*workspace.SynEditor(), EditorPositions(lines));
    }
    const PageCharset &charset = workspace.StoredCharset(record);
    ExtendedSearch::ByteEdit edit;
    // Only NoOccurrence stops here; with any other status the planned ranges are used, and the
    // replacement bytes PlanReplacement made are rebuilt below.
    if (ExtendedSearch::PlanReplacement(ExtendedSearch::DecodeDocumentText(raw, charset), pattern, replacement, &edit,
                                        from)
        == ExtendedSearch::EditStatus::NoOccurrence)
        return 0;
    // The replacement goes in as typing would put it: in the document's encoding (a character it
    // cannot hold as a numeric reference) and with its line ends.
    edit.replacement = ConvertLineEnds(charset.encode(replacement), workspace.StoredLineEnds(record));
    std::vector<DocumentWorkspace::ByteReplacement> replacements;
    replacements.reserve(size_t(edit.ranges.size()));
    for (const ExtendedSearch::ByteRange &range : edit.ranges)
        replacements.push_back({range.start, range.end, edit.replacement});
    workspace.ReplaceStoredRanges(record, replacements);
    return int(edit.ranges.size());
}

} // namespace EditorSearch
