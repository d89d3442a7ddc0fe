/*
 * Reads the upload options from the ini file on each call, with no caching. It also converts the
 * scramble key between its stored text and its three numbers.
 */
#include "publishing/profiles/UploadSettings.h"

#include "common/IniUnit.h"
#include "platform/AppPaths.h"

#include <QStringList>

namespace UploadSettings {

bool CompressOnUpload()
{
    // Only the value 1 turns compression on; 2 or any other number leaves it off.
    return Ini_Unit::IniReadInteger(Globals().IniPath, Section, QStringLiteral("CompressOnUpload"), 0) == 1;
}

bool ShowCompleteMessage()
{
    return Ini_Unit::IniReadInteger(Globals().IniPath, Section, QStringLiteral("ShowCompleteMessage"), 1) == 1;
}

ScrambleKey ProfileScrambleKey()
{
    const QString text = Ini_Unit::IniReadString(Globals().IniPath, Section, QStringLiteral("ScrambleKey"), QString());
    bool ok = false;
    const ScrambleKey key = ParseScrambleKey(text, &ok);
    // Any text that ParseScrambleKey rejects, including an absent entry, falls back to
    // DefaultScrambleKey.
    return ok ? key : DefaultScrambleKey;
}

QString ScrambleKeyText(const ScrambleKey &key)
{
    return QStringLiteral("%1,%2,%3").arg(key.start).arg(key.multiplier).arg(key.addend);
}

ScrambleKey ParseScrambleKey(const QString &text, bool *ok)
{
    *ok = false;
    const QStringList parts = text.split(u',');
    if (parts.size() != 3)
        return {};
    quint16 values[3] = {};
    for (int i = 0; i < 3; ++i) {
        bool isNumber = false;
        // Each part is trimmed and read in base 10: "1, 2 ,3" parses, while "1,2", "1,2,3,4" and
        // "70000,1,1" do not.
        const uint value = parts[i].trimmed().toUInt(&isNumber, 10);
        if (!isNumber || value > 0xffff)
            return {};
        values[i] = quint16(value);
    }
    *ok = true;
    return {values[0], values[1], values[2]};
}

} // namespace UploadSettings
