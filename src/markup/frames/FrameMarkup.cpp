/*
 * Writes the frameset skeleton as bytes. BuildFrameset chooses the nesting for the design's layout
 * and calls BuildFrameTag once for each frame the layout uses, indenting it by the depth of its
 * frameset. Each frameset states only its first frame's percent and leaves the rest to a star.
 */
#include "markup/frames/FrameMarkup.h"

#include "common/HtmlEntities.h"

namespace FrameDesigner {

namespace {

const QByteArray CRLF = "\r\n";

QByteArray scrollingPiece(Scrolling scrolling)
{
    switch (scrolling) {
    // Each piece ends in a blank, so the border attribute can follow it directly.
    case Scrolling::Yes: return "scrolling=\"yes\" ";
    case Scrolling::No: return "scrolling=\"no\" ";
    case Scrolling::Auto: break;
    }
    // Auto, and any value outside the named cases, is written as "auto".
    return "scrolling=\"auto\" ";
}

QByteArray percent(int value)
{
    // percent(10) gives 10%,*" so the closing quote of the rows or cols attribute comes from here.
    return QByteArray::number(value) + "%,*\"";
}

QByteArray indent(int blanks)
{
    return QByteArray(blanks, ' ');
}

} // namespace

QByteArray BuildFrameTag(const QByteArray &indent, const TFrameInfo &frame)
{
    // With the border off, frameborder is 0 whatever borderWidth holds.
    const QByteArray border = frame.border ? "frameborder=\"" + QByteArray::number(frame.borderWidth) + '"'
                                           : QByteArray("frameborder=\"0\"");
    // The name and the source are converted to UTF-8 and passed through the attribute encoder and
    // the URL encoder respectively before they are written.
    return indent + "<frame name=\"" + HtmlEntities::encodeAttribute(frame.name.toUtf8()) + "\" " + "src=\""
           + HtmlEntities::encodeUrlAttribute(frame.source.toUtf8()) + "\" " + "marginwidth=\"10\" marginheight=\"10\" "
           + scrollingPiece(frame.scrolling) + border + (frame.resizable ? ">" : " noresize>") + CRLF;
}

QByteArray BuildFrameset(const FrameDesign &design)
{
    QByteArray out = "<!-- Frames are to be placed in the top of an -->" + CRLF
                     + "<!--      HTML page BEFORE the BODY tag       -->" + CRLF;
    const TFrameInfo &top = design.frame(TopFrame);
    const TFrameInfo &left = design.frame(LeftFrame);
    const TFrameInfo &right = design.frame(RightFrame);
    const TFrameInfo &bottom = design.frame(BottomFrame);
    const int layout = design.layout();
    // Layout 0 nests three framesets: top over the rest, then the left row over bottom, and inside
    // that left beside right. With the default sizes the outer frameset reads rows="10%,*".
    if (layout == 0) {
        out += "<frameset rows=\"" + percent(top.height) + " border=\"0\">" + CRLF;
        out += BuildFrameTag(indent(4), top);
        out += "    <frameset rows=\"" + percent(left.height) + " border=\"0\">" + CRLF;
        out += "        <frameset cols=\"" + percent(left.width) + " border=\"0\">" + CRLF;
        out += BuildFrameTag(indent(12), left) + BuildFrameTag(indent(12), right);
        out += "        </frameset>" + CRLF;
        out += BuildFrameTag(indent(8), bottom);
        out += "    </frameset>" + CRLF + "</frameset>" + CRLF;
    } else if (layout == 1) {
        out += "<frameset rows=\"" + percent(top.height) + " border=\"0\">" + CRLF;
        out += BuildFrameTag(indent(4), top);
        out += "        <frameset cols=\"" + percent(left.width) + " border=\"0\">" + CRLF;
        out += BuildFrameTag(indent(8), left) + BuildFrameTag(indent(8), right);
        out += "    </frameset>" + CRLF + "</frameset>" + CRLF;
    } else if (layout <= 4) {
        out += "<frameset rows=\"" + percent(top.height) + " border=\"0\">" + CRLF;
        out += BuildFrameTag(indent(4), top) + BuildFrameTag(indent(4), bottom);
        out += "</frameset>" + CRLF;
    } else {
        out += "<frameset cols=\"" + percent(left.width) + " border=\"0\">" + CRLF;
        out += BuildFrameTag(indent(4), left) + BuildFrameTag(indent(4), right);
        out += "</frameset>" + CRLF;
    }
    return out;
}

} // namespace FrameDesigner
