#include "start/teile.h"

#include "wmf/metafile.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// SIGTERM, SIGINT and SIGHUP (a service being stopped, Ctrl+C in a
// terminal, the SSH session of a headless repeater closing) end the program
// as closing its window does: without writing the settings, but with
// everything shut down in order, the video stream's last frames and its
// figures included. Before the event loop runs (the start, which may still
// be waiting on a file) nobody would see the note, and nothing has been
// written that could be left half: the program ends at once. Should the
// orderly end itself hang, a second signal or an alarm after a few seconds
// ends it all the same.
int signalPaar[2] = {-1, -1};
volatile std::sig_atomic_t schleifeLaeuft = 0;
volatile std::sig_atomic_t signale = 0;
constexpr unsigned int endeSpaetestensS = 3;
void signalEmpfangen(int)
{
    if (!schleifeLaeuft || ++signale > 1)
        ::_exit(0);
    // A picture being drawn would hold up the end: it stops at once.
    Metafile::alleAnhalten();
    const char b = 1;
    [[maybe_unused]] const ssize_t n = ::write(signalPaar[0], &b, 1);
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(endeSpaetestensS);
}

} // namespace

namespace station {

void beendenBeiSignal(QCoreApplication &app)
{
    struct sigaction aktion = {};
    aktion.sa_handler = signalEmpfangen;
    sigemptyset(&aktion.sa_mask);
    aktion.sa_flags = SA_RESTART;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPaar) == 0) {
        auto *melder = new QSocketNotifier(signalPaar[1], QSocketNotifier::Read, &app);
        QObject::connect(melder, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
    }
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &aktion, nullptr);
}

// From the main event loop's first turn on, a signal's note reaches it. (A
// dialog of the start has a loop of its own, whose end would swallow it.)
int hauptschleife(QApplication &app)
{
    QTimer::singleShot(0, &app, [] { schleifeLaeuft = signalPaar[0] >= 0; });
    return app.exec();
}

} // namespace station
