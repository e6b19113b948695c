#include "zuspielsteuerung.h"

#include "einblendung/uhr_overlay.h"
#include "oberflaeche/bildbox.h"
#include "sendung/zuspieldialog.h"
#include "zuspielung/zuspielweg.h"
#include "zuspielung/zuspielmodul.h"

#include <QAction>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

// How often the switch looks at the input without a new picture: the test
// card comes back at most this much after the drop time.
constexpr int taktMs = 40;

} // namespace

Zuspielsteuerung::Zuspielsteuerung(const Teile &teile, QObject *eltern)
    : QObject(eltern), m_teile(teile), m_takt(new QTimer(this)), m_frist(new QTimer(this))
{
    m_uhr.start();
    m_takt->setInterval(taktMs);
    connect(m_takt, &QTimer::timeout, this, &Zuspielsteuerung::ticken);
    // The moment the input drops, to the millisecond.
    m_frist->setSingleShot(true);
    m_frist->setTimerType(Qt::PreciseTimer);
    connect(m_frist, &QTimer::timeout, this, &Zuspielsteuerung::ticken);
    connect(teile.dialog, &QAction::triggered, this, [this] {
        // What runs now (also an input of this run alone), else what is kept.
        ZuspielDialog dialog(m_angaben.adresse.isEmpty() ? m_teile.seite.zuspielung : m_angaben, m_teile.box->window());
        if (dialog.exec() == QDialog::Accepted)
            if (const QString warum = waehlen(dialog.angaben()); !warum.isEmpty())
                m_teile.notiz(warum);
    });
    for (size_t i = 0; i < std::size(vorrangWahl); ++i)
        connect(teile.vorrang[i], &QAction::triggered, this, [this, i] { vorrangWaehlen(vorrangWahl[i].wert); });
    setzeVorrang(Vorrang::WennGueltig);
}

QString Zuspielsteuerung::waehlen(const Zuspielangaben &angaben)
{
    if (!angaben.imRahmen())
        return QStringLiteral("Die Angaben der Zuspielung liegen außerhalb ihrer Grenzen.");
    if (!angaben.adresse.isEmpty())
        if (const zuspielweg::Geprueft g = zuspielweg::pruefen(angaben.adresse); !g.quelle)
            return g.fehler;
    starten(angaben);
    m_teile.seiteAendern([angaben](seitendatei::Daten &d) { d.zuspielung = angaben; });
    return {};
}

void Zuspielsteuerung::vorrangWaehlen(Vorrang v)
{
    setzeVorrang(v);
    m_teile.seiteAendern([v](seitendatei::Daten &d) { d.vorrang = v; });
}

Zuspielsteuerung::~Zuspielsteuerung() = default;

void Zuspielsteuerung::starten(const Zuspielangaben &angaben)
{
    m_zuspieler.reset();
    umschalten(false);
    m_angaben = angaben;
    const Vorrang v = vorrang();
    m_schalter = Umschalter(angaben);
    m_schalter.setzeVorrang(v);
    m_verluste = 0;
    m_letzterFehler.clear();
    if (angaben.adresse.isEmpty()) {
        m_takt->stop();
        emit geaendert();
        return;
    }
    // A picture on the input's thread wakes the switch at once; several
    // before it ran wake it once.
    auto wach = std::make_shared<std::atomic<bool>>(false);
    m_zuspieler = zuspielmodul::neu(angaben, m_teile.groessen(), [this, wach] {
        if (!wach->exchange(true))
            QMetaObject::invokeMethod(this, [this, wach] {
                wach->store(false);
                ticken();
            }, Qt::QueuedConnection);
    });
    m_takt->start();
    emit geaendert();
}

void Zuspielsteuerung::setzeVorrang(Vorrang v)
{
    m_schalter.setzeVorrang(v);
    for (size_t i = 0; i < std::size(vorrangWahl); ++i)
        m_teile.vorrang[i]->setChecked(vorrangWahl[i].wert == v);
    ticken();
    emit geaendert();
}

void Zuspielsteuerung::testbildSetzen(const Bild &bild)
{
    m_testbild = bild;
    if (!m_live)
        m_teile.box->setzeBild(bild);
}

Zuspiellage Zuspielsteuerung::lage() const
{
    return m_zuspieler ? m_zuspieler->lage() : Zuspiellage{};
}

QString Zuspielsteuerung::zustand() const
{
    if (!m_zuspieler)
        return QStringLiteral("keine Zuspielung");
    const Zuspiellage l = lage();
    QString t = m_live ? QStringLiteral("Zuspielung auf Sendung") : QStringLiteral("Testbild auf Sendung");
    if (!l.format.isEmpty())
        t += QStringLiteral(", Zuspielung %1").arg(l.format);
    if (!l.fehler.isEmpty())
        t += QStringLiteral(", %1").arg(l.fehler);
    return t;
}

void Zuspielsteuerung::ticken()
{
    if (!m_zuspieler)
        return;
    const qint64 jetzt = m_uhr.elapsed();
    const Zuspiellage l = m_zuspieler->lage();
    if (l.verluste != m_verluste) {
        m_verluste = l.verluste;
        m_schalter.verloren(jetzt);
    }
    const std::optional<Zuspielbild> b = m_zuspieler->abholen();
    if (b)
        m_schalter.bild(jetzt, b->kennung);
    const bool live = m_schalter.aufSendung(jetzt);
    if (live != m_live)
        umschalten(live);
    if (live && m_schalter.frist() >= 0)
        m_frist->start(int(std::clamp<qint64>(m_schalter.frist() - jetzt + 1, 0, taktMs)));
    // Its sound goes with its picture; the test card keeps the stream's own.
    if (const QByteArray t = m_zuspieler->abholenTon(); live && !t.isEmpty())
        emit ton(t);
    if (live && b) {
        Bild bild = Bild::ausRaster(b->bild, Bild::Art::Bitmap);
        // Made at the outputs' sizes: each of them is kept, none drawn here.
        bild.merken(b->bild);
        for (const QImage &w : b->weitere)
            bild.merken(w);
        m_teile.box->setzeBild(bild);
    }
    // The outputs' sizes for the next pictures, the largest first: asked
    // when a picture came, not at every look of the switch.
    if (b) {
        QList<QSize> g = m_teile.groessen();
        std::stable_sort(g.begin(), g.end(), [](const QSize &a, const QSize &c) {
            return qint64(a.width()) * a.height() > qint64(c.width()) * c.height();
        });
        m_zuspieler->setzeGroessen(g);
    }
    if (l.fehler != m_letzterFehler) {
        m_letzterFehler = l.fehler;
        if (!l.fehler.isEmpty())
            m_teile.notiz(QStringLiteral("Zuspielung: %1").arg(l.fehler));
        emit geaendert();
    }
}

void Zuspielsteuerung::umschalten(bool live)
{
    if (live == m_live)
        return;
    m_live = live;
    m_seitWann = QDateTime::currentDateTime();
    m_teile.randSetzen();
    if (live) {
        m_teile.zeile->setVisible(m_angaben.laufschrift);
        m_teile.uhr->verbergen(!m_angaben.uhr);
    } else {
        m_teile.zeile->setVisible(true);
        m_teile.uhr->verbergen(false);
        m_teile.box->setzeBild(m_testbild);
    }
    emit geaendert();
}
