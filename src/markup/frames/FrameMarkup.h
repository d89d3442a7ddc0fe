#pragma once
// The frameset skeleton the frame designer returns: two comment lines saying where it belongs, then
// the nested framesets of the layout with one frame line per frame. Names are written as attribute
// text and sources as URLs, so whatever was typed comes back from the page; lines end in CR LF.
#include "markup/frames/FrameDesign.h"

#include <QByteArray>

namespace FrameDesigner {

// One frame line: Indent, then the frame element with its name, source, margins, scrolling and
// border, and noresize when the frame may not be resized.
QByteArray BuildFrameTag(const QByteArray &indent, const TFrameInfo &frame);

QByteArray BuildFrameset(const FrameDesign &design);

} // namespace FrameDesigner
