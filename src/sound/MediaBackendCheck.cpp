#include "sound/MediaBackendCheck.h"

#include "common/RuntimeLibrary.h"

namespace MediaBackendCheck {

namespace {

// GStreamer's functions as its headers declare them (gboolean is an int, the objects opaque).
struct GStreamerFunctions {
    int (*initCheck)(int *argc, char ***argv, void **error) = nullptr;
    void *(*findFactory)(const char *name) = nullptr;
    void (*unref)(void *object) = nullptr;
};

class GStreamerLibrary : public RuntimeLibrary<GStreamerFunctions>
{
public:
    GStreamerLibrary() : RuntimeLibrary(QStringLiteral("gstreamer-1.0"), 0) {}

protected:
    QString failureText() const override { return QStringLiteral("GStreamer could not be loaded: %1"); }
    QString setUp(GStreamerFunctions &f) override
    {
        resolve("gst_init_check", f.initCheck);
        resolve("gst_element_factory_find", f.findFactory);
        resolve("gst_object_unref", f.unref);
        if (!complete())
            return {};
        return f.initCheck(nullptr, nullptr, nullptr) ? QString() : QStringLiteral("GStreamer could not be set up");
    }
};

// What Qt 6.4's player and audio output make when a player is created and given a file: the
// stream selectors, the video branch it builds even for sound, the audio branch and the decoder.
const char *const playerElements[] = {"input-selector", "queue",        "fakesink",      "videoconvert",
                                      "videoscale",     "audioconvert", "audioresample", "volume",
                                      "autoaudiosink",  "uridecodebin", "decodebin"};

QStringList findMissing()
{
    const QByteArray backend = qgetenv("QT_MEDIA_BACKEND");
    if (!backend.isEmpty() && backend != "gstreamer")
        return {};
    static GStreamerLibrary library;
    const GStreamerFunctions *gst = library.Functions();
    if (!gst)
        return {library.ErrorString()};
    QStringList missing;
    for (const char *name : playerElements) {
        if (void *factory = gst->findFactory(name))
            gst->unref(factory);
        else
            missing << QString::fromLatin1(name);
    }
    return missing;
}

} // namespace

QStringList MissingPlayerElements()
{
    static const QStringList missing = findMissing();
    return missing;
}

} // namespace MediaBackendCheck
