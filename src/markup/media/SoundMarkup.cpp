/*
 * Makes the sound file's URL relative to the preview copy, encodes it once for an attribute and
 * places it in both elements.
 */
#include "markup/media/SoundMarkup.h"

#include "common/GeneralUtils.h"
#include "common/HtmlEntities.h"

namespace SoundMarkup {

QByteArray BuildSoundMarkup(const QString &soundFile, const QString &previewFileName)
{
    const QByteArray source =
        HtmlEntities::encodeUrlAttribute(GeneralUtils::MakeRelativeURL(soundFile, previewFileName).toUtf8());
    return "<embed src=\"" + source + "\" hidden=\"True\">\r\n<bgsound src=\"" + source + "\">";
}

} // namespace SoundMarkup
