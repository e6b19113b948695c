#pragma once
// The way a picture takes to the air: loading, drawing at the outputs' sizes
// and keeping those drawings, all on a thread of its own, so that a large
// picture never holds up the ticker. A picture that does not load never
// takes the one on air away, whatever the way it was asked for: only a
// picture loaded whole replaces it. At a start with nothing on air yet, the
// test card stands in for a picture that cannot be shown. Every request says
// why it is made, so that whoever hears of its end (erledigt) can tell the
// operator in the right place.
//
// The start's picture is the first request, made as soon as its name is
// known, so that decoding runs while the window is built; the start then
// waits for it. Later requests are announced on the thread that made them;
// only the newest is, and one a newer one overtakes before it starts is
// dropped unread.

#include "bildio/bild.h"

#include <QList>
#include <QObject>
#include <QSize>

#include <memory>

class QThreadPool;

class Bildweg : public QObject
{
    Q_OBJECT
public:
    // Fern: chosen as Gewaehlt, but from the remote control.
    enum class Anlass { Start, Gewaehlt, Gewechselt, Fern };
    Q_ENUM(Anlass)

    // wartezeitMs: how long the end waits for a picture still being loaded.
    explicit Bildweg(QObject *eltern = nullptr, int wartezeitMs = 2000);
    // Waits at most wartezeitMs for the picture on its way; one that takes
    // longer is abandoned with one line on stderr.
    ~Bildweg() override;

    // The sizes the picture is shown at (window, stream, air screen): each
    // picture is drawn at all of them on the thread before it is shown.
    void setzeGroessen(const QList<QSize> &groessen) { m_groessen = groessen; }
    // The largest an output can be (the screen's size): until the sizes are
    // known, a large picture is read no larger than this.
    void setzeHoechstens(const QSize &groesse) { m_hoechstens = groesse; }
    // The further formats read or not, and pictures drawn with their
    // proportions kept (each size asked for is then the fitted one) or
    // stretched; for the pictures asked for from now on.
    void setzeLadeart(bool weitereFormate, bool einpassen)
    {
        m_weitereFormate = weitereFormate;
        m_einpassen = einpassen;
    }

    // How the next picture is read: its formats, and the largest size it is
    // shown at.
    Ladeart ladeart() const;

    // pfad: absolute; empty means no picture, at once. A start request is
    // only begun here; starten() shows it.
    void anfordern(const QString &pfad, Anlass anlass);
    // Waits for the start's picture and shows it (or its note).
    void starten();
    // What is asked for now or was asked before is no longer announced.
    void abbrechen();
    // A request, or a size for the picture shown, is still on its way.
    bool beschaeftigt() const { return m_offen || !m_nachzuzeichnen.isEmpty(); }

    const Bild &bild() const { return m_bild; }
    // The file the picture on air came from (empty: none, or the test card
    // standing in for it).
    const QString &pfad() const { return m_pfad; }
    // A size of the shown picture that is not kept yet: drawn on the thread,
    // then nachgezeichnet.
    void nachzeichnen(const QSize &groesse);

signals:
    // Another picture is shown (an empty one when there is none).
    void gewechselt(const Bild &bild);
    // A size asked for by nachzeichnen is kept now.
    void nachgezeichnet();
    // A request has been dealt with; fehler (German) is empty when the
    // picture loaded.
    void erledigt(const QString &pfad, const QString &fehler, Bildweg::Anlass anlass);
    // A request a newer one overtook before it was dealt with.
    void verworfen(const QString &pfad, Bildweg::Anlass anlass);

private:
    struct Briefkasten;
    struct Startbild;
    void ankommen(const QString &pfad, const Ladeergebnis &e, Anlass anlass);

    QThreadPool *m_faden;
    std::shared_ptr<Briefkasten> m_briefkasten;
    int m_wartezeitMs;
    QList<QSize> m_groessen;
    QSize m_hoechstens;
    bool m_weitereFormate = false;
    bool m_einpassen = false;
    Bild m_bild;
    QString m_pfad;
    quint64 m_auftrag = 0;
    bool m_offen = false;
    QString m_offenerPfad;
    Anlass m_offenerAnlass = Anlass::Start;
    std::shared_ptr<Startbild> m_start;
    QList<QSize> m_nachzuzeichnen;
};
