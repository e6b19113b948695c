#pragma once
// Loads a picture file and draws it at a given size on a thread of its own,
// so that a large picture never holds up the ticker. The result is announced
// on the thread that asked; only the newest request is announced, and a
// request that a newer one overtakes before it starts is dropped unread.

#include "bildio/bild.h"

#include <QObject>
#include <QSize>
#include <QThreadPool>

#include <memory>
#include <mutex>

class BildLader : public QObject
{
    Q_OBJECT
public:
    // wartezeitMs: how long the end waits for a picture still being loaded.
    explicit BildLader(QObject *eltern = nullptr, int wartezeitMs = 2000);
    // Waits at most wartezeitMs for the picture on its way; one that takes
    // longer is abandoned with one line on stderr.
    ~BildLader() override;

    // anlass is handed back with the result, for the caller to tell its
    // requests apart. The picture is also drawn at each of weitere (the
    // video stream's size) on the loader's thread, where its stretched
    // copies are kept for whoever draws it at that size.
    void laden(const QString &pfad, const QSize &groesse, int anlass = 0, const QList<QSize> &weitere = {});
    // What is asked for now or was asked before is no longer announced.
    void abbrechen();
    // A request is still on its way.
    bool beschaeftigt() const { return m_offen; }

signals:
    // gezeichnet: the picture drawn at the size asked for; fehler (German)
    // is empty when the picture loaded.
    void fertig(const QString &pfad, const Bild &bild, const QImage &gezeichnet, const QString &fehler, int anlass);

private:
    struct Briefkasten;
    QThreadPool *m_faden;
    std::shared_ptr<Briefkasten> m_briefkasten;
    int m_wartezeitMs;
    quint64 m_auftrag = 0;
    bool m_offen = false;
};
