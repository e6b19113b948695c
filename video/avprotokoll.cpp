/*
 * Sends libav's log messages to standard error under the program's own mark, at a level read from
 * the environment once per process.
 */
#include "video/kodierer_teile.h"

#include <QByteArray>

#include <cstdio>
#include <cstring>
#include <mutex>

extern "C" {
#include <libavutil/log.h>
}

namespace {

struct Stufe
{
    const char *name;
    int wert;
};
constexpr Stufe stufen[] = {
    {"quiet", AV_LOG_QUIET}, {"panic", AV_LOG_PANIC},     {"fatal", AV_LOG_FATAL}, {"error", AV_LOG_ERROR},
    {"warning", AV_LOG_WARNING}, {"info", AV_LOG_INFO}, {"verbose", AV_LOG_VERBOSE}, {"debug", AV_LOG_DEBUG},
};

// libav writes a line in pieces at times: the mark goes before a line's first.
thread_local bool amZeilenanfang = true;
// av_log_format_line2 reads and updates this flag, so the later pieces of a line get no source
// prefix; per thread, so that parallel logging does not mix the states.
thread_local int mitQuelle = 1;

void zeile(void *quelle, int stufe, const char *format, va_list argumente)
{
    // libav hands its callback messages of every level, so the threshold takes effect only through
    // this test.
    if (stufe > av_log_get_level())
        return;
    char text[1024];
    av_log_format_line2(quelle, stufe, format, argumente, text, sizeof text, &mitQuelle);
    // With empty text, laenge - 1 below would wrap around.
    if (!*text)
        return;
    std::fprintf(stderr, "%s%s", amZeilenanfang ? "flimmrix: libav: " : "", text);
    const size_t laenge = std::strlen(text);
    amZeilenanfang = text[laenge - 1] == '\n';
}

} // namespace

void kodierteile::libavProtokoll()
{
    static std::once_flag einmal;
    std::call_once(einmal, [] {
        int stufe = AV_LOG_ERROR;
        const QByteArray gewuenscht = qgetenv("FLIMMRIX_LIBAV").trimmed().toLower();
        // An unset or unknown name matches nothing and leaves AV_LOG_ERROR; " Warning " still
        // matches "warning".
        for (const Stufe &s : stufen)
            if (gewuenscht == s.name)
                stufe = s.wert;
        av_log_set_level(stufe);
        av_log_set_callback(zeile);
    });
}
