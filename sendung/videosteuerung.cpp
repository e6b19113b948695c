/*
 * Runs the main window's video stream. A choice enters through uebernehmen(), which reads its
 * options, has the target checked beside the window's thread and then calls starten(); there the
 * old Sendung is replaced and the new one's signals are tied to notes and to the restart action.
 * planSchalten() calls starten() without that check. A new choice, a start and a switch-off by the
 * schedule all go through ueberholen(), so the late answer of an older check cannot undo them.
 * m_sendung turns null when its stream is deleted, so code that may run later tests it first.
 */
#include "videosteuerung.h"

#include "aufruf/aufruf.h"
#include "gemeinsam/hauptfenster.h"
#include "sendung/sendewegdialog.h"
#include "sendung/sendung.h"
#include "kennung/morse.h"
#include "kennung/sprechmodul.h"
#include "video/bildausgang.h"

#include <QAction>

#include <utility>

namespace {
// The identification's level: -10 dBFS, above the 1 kHz tone's -20.
constexpr float kennpegel = 0.316f;
} // namespace

Videosteuerung::Videosteuerung(const Teile &teile, QObject *eltern) : QObject(eltern), m_teile(teile)
{
    connect(m_teile.videoNeu, &QAction::triggered, this, [this] {
        if (const QString fehler = neuStarten(); !fehler.isEmpty())
            m_teile.fenster.hinweis(fehler);
    });
    connect(m_teile.sendeweg, &QAction::triggered, this, [this] {
        // The fields come from the options in the side file, not from the stream on air, which the
        // command line may have started with others.
        SendewegDialog dialog(Sendewegwahl::aus(m_teile.seite.sendeweg), m_teile.fenster.fenster());
        if (dialog.exec() == QDialog::Accepted)
            uebernehmen(dialog.wahl().argumente());
    });
}

Videosteuerung::~Videosteuerung()
{
    // Deleted here because QObject deletes its children after m_teile and the other members are
    // already gone.
    delete m_sendung;
}

void Videosteuerung::ueberholen()
{
    // The newest choice holds: a check still on its way starts nothing
    // after it, and whoever waits for its answer hears why.
    m_pruefungen.vergessen();
    // m_wartet is emptied before the call, so a handler that makes a new choice at once is not
    // called a second time.
    if (const auto wartet = std::exchange(m_wartet, nullptr))
        wartet(QStringLiteral("Ein anderer Sendeweg wurde gewählt, bevor dieser geprüft war."));
}

Sendung *Videosteuerung::starten(const sendeweg::Weg &weg)
{
    ueberholen();
    // The old stream closes its output here. The new one opens its own later, in
    // Sendung::anfangen(), so both may name the same target.
    delete m_sendung;
    m_sendung = new Sendung(m_teile.sendebild(), weg, this);
    connect(m_sendung, &Sendung::abgebrochen, this, [this](const QString &grund) {
        m_teile.videoNeu->setEnabled(true);
        // Only a stream that starts again by itself is promised to.
        if (!m_sendung->weg().wiederOeffenbar())
            m_teile.notiz(grund + QStringLiteral(" Die Standardausgabe lässt sich nicht wieder öffnen."));
        else if (m_sendung->selbstNeu())
            m_teile.notiz(grund + QStringLiteral(" Es wird gleich wieder gestartet („Video neu starten“ sofort)."));
        else
            m_teile.notiz(grund);
    });
    connect(m_sendung, &Sendung::gestoert, this, [this](const QString &grund) {
        if (!grund.isEmpty())
            m_teile.notiz(QStringLiteral("Das Video verlässt den Rechner nicht: ") + grund);
    });
    connect(m_sendung, &Sendung::wieder, this, [this] { m_teile.videoNeu->setEnabled(false); });
    return m_sendung;
}

void Videosteuerung::uebernehmen(const QStringList &argumente, std::function<void(const QString &)> fertig)
{
    ueberholen();
    // Noted before fertig gets its default: only a caller's own handler is stored in m_wartet, so
    // a choice overtaken in the dialog puts no message over the window.
    const bool wartet = bool(fertig);
    if (!fertig)
        fertig = [this](const QString &warum) {
            if (!warum.isEmpty())
                m_teile.fenster.hinweis(warum);
        };
    if (argumente.isEmpty()) {
        delete m_sendung;
        // Without this the schedule's next "video=an" would bring back a stream it had ended
        // earlier, though the operator has since chosen none.
        m_ruhend.reset();
        m_teile.videoNeu->setEnabled(false);
        m_teile.seiteAendern([](seitendatei::Daten &d) { d.sendeweg.clear(); });
        return fertig({});
    }
    const Aufruf a = aufrufLesen(argumente);
    if (!a.fehler.isEmpty())
        return fertig(a.fehler);
    // Kept and started again at the next start: nothing else of the command
    // line (without a target, every option given is such).
    if (!a.keinVideo.isEmpty() || !a.video)
        return fertig(QStringLiteral("„%1“ gehört nicht zum Sendeweg; hier gelten nur die Angaben des Videos.")
                          .arg(a.keinVideo.isEmpty() ? argumente.first() : a.keinVideo));
    if (wartet)
        m_wartet = fertig;
    // The check works on its own copy of weg and uses no member. Until it answers, the old stream
    // runs on, and a refusal leaves both stream and side file as they are.
    m_pruefungen.neu([weg = a.weg] { return Sendung::pruefen(weg); },
                     [this, weg = a.weg, argumente, fertig](const std::optional<QString> &warum) {
                         // Must come before starten(), whose ueberholen() would otherwise tell
                         // this very caller that another choice had overtaken it.
                         m_wartet = nullptr;
                         if (warum)
                             return fertig(*warum);
                         starten(weg)->setzeSelbstNeu(true);
                         m_teile.seiteAendern([&argumente](seitendatei::Daten &d) { d.sendeweg = argumente; });
                         fertig({});
                     });
}

// An empty result means the stream runs again; the signal wieder then disables the action. When
// the operator is quicker than the stream's own pause, the timer that fires later is refused as
// long as the stream is running.
QString Videosteuerung::neuStarten()
{
    QString fehler;
    if (!m_sendung)
        return QStringLiteral("Es läuft kein Video; es wird mit „--y4m ZIEL“ gestartet.");
    m_sendung->neuStarten(&fehler);
    return fehler;
}

// Put together as, for example, "läuft, 720x576, 1500 Bilder (3 verworfen)", followed by what the
// output tells. A stream waiting for its restart reads "aus" here although an() is true.
QString Videosteuerung::zustand() const
{
    if (!m_sendung || !m_sendung->laeuft())
        return QStringLiteral("aus");
    const QSize g = m_sendung->groesse();
    QString zustand = QStringLiteral("läuft, %1x%2, %3 Bilder").arg(g.width()).arg(g.height()).arg(m_sendung->geschrieben());
    if (m_sendung->verworfen() > 0)
        zustand += QStringLiteral(" (%1 verworfen)").arg(m_sendung->verworfen());
    const QString ausgang = m_sendung->ausgangsStand();
    return ausgang.isEmpty() ? zustand : zustand + QStringLiteral(", ") + ausgang;
}

std::optional<QSize> Videosteuerung::groesse() const
{
    if (!m_sendung || !m_sendung->laeuft())
        return std::nullopt;
    return m_sendung->groesse();
}

void Videosteuerung::tonSchreiben(const QByteArray &proben)
{
    if (m_sendung)
        m_sendung->tonSchreiben(proben);
}

void Videosteuerung::planSchalten(bool an)
{
    if (!an) {
        // Copied before the stream is deleted. With no stream the earlier value stays, so a second
        // "video=aus" does not lose what the first one kept.
        if (m_sendung)
            m_ruhend = m_sendung->weg();
        // A check still on its way would otherwise start its stream after the schedule has
        // switched the video off.
        ueberholen();
        delete m_sendung;
        m_teile.videoNeu->setEnabled(false);
        return;
    }
    if (m_sendung)
        return;
    // Taken out as it is used, so it serves one start; the side file's options are read only when
    // nothing was kept.
    std::optional<sendeweg::Weg> weg = std::exchange(m_ruhend, std::nullopt);
    if (!weg && !m_teile.seite.sendeweg.isEmpty()) {
        const Aufruf a = aufrufLesen(m_teile.seite.sendeweg);
        if (a.fehler.isEmpty() && a.video)
            weg = a.weg;
    }
    if (!weg)
        return m_teile.notiz(QStringLiteral("Der Sendeplan schaltet das Video an, aber es ist kein Sendeweg gewählt („Sendeweg …“)."));
    // Not checked beforehand: a target that fails is reported through abgebrochen, and the stream
    // tries again by itself.
    starten(*weg)->setzeSelbstNeu(true);
}

void Videosteuerung::kennungSenden(const QString &rufzeichen, const QString &qth)
{
    if (!m_sendung || !m_sendung->laeuft())
        return;
    const sendeweg::Kennton k = m_sendung->weg().kennton;
    // Holds its own copy of the call sign because it may run from the speech callback, long after
    // this function has returned. The stream may have been deleted by then, hence the test inside.
    const auto morsen = [this, rufzeichen](int wpm, int hz) {
        const std::vector<float> klang = morse::klang(rufzeichen, wpm, hz, Bildausgang::tonProbenrate, kennpegel);
        if (m_sendung)
            m_sendung->kennungSchreiben(
                QByteArray(reinterpret_cast<const char *>(klang.data()), qsizetype(klang.size() * sizeof(float))));
    };
    if (k.wpm > 0)
        return morsen(k.wpm, k.hz);
    if (!k.sprache)
        return;
    // Spoken beside the window's thread; what cannot be spoken is morsed.
    hintergrund::ausfuehren(
        this,
        [text = sprechmodul::ansage(rufzeichen, qth)] {
            QString fehler;
            QByteArray proben = sprechmodul::sprechen(text, Bildausgang::tonProbenrate, &fehler);
            return std::pair(proben, fehler);
        },
        [this, morsen](const std::pair<QByteArray, QString> &gesprochen) {
            // k.wpm is not above 0 on this path, so the fallback uses the default speed and pitch.
            if (!gesprochen.second.isEmpty()) {
                m_teile.notiz(gesprochen.second);
                return morsen(sendeweg::Kennton::wpmVorgabe, sendeweg::Kennton().hz);
            }
            QByteArray proben = gesprochen.first;
            // At the identification's level: espeak-ng speaks near full scale.
            auto *p = reinterpret_cast<float *>(proben.data());
            // The size is in bytes: 4000 bytes are 1000 samples. The factor is 0.316 * 2 = 0.632,
            // so a sample of 1.0 becomes 0.632.
            for (qsizetype i = 0; i < proben.size() / qsizetype(sizeof(float)); ++i)
                p[i] *= kennpegel * 2;
            if (m_sendung)
                m_sendung->kennungSchreiben(proben);
        });
}
