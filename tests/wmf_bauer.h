#pragma once
// Writes small metafiles for tests: a placeable header (or none), records
// with their parameters in the file's order, META_EOF.

#include "bytes.h"
#include "wmf/wmf_saetze.h"

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QtEndian>

#include <initializer_list>

class WmfBauer
{
public:
    explicit WmfBauer(QRect rahmen = QRect(0, 0, 100, 100), int proZoll = 1440, bool platzierbar = true)
    {
        if (platzierbar) {
            u32(m_kopf, 0x9AC6CDD7);
            u16(m_kopf, 0);
            for (int v : {rahmen.left(), rahmen.top(), rahmen.left() + rahmen.width(), rahmen.top() + rahmen.height()})
                u16(m_kopf, quint16(qint16(v)));
            u16(m_kopf, quint16(proZoll));
            u32(m_kopf, 0);
            quint16 pruef = 0;
            for (int i = 0; i < 20; i += 2)
                pruef ^= qFromLittleEndian<quint16>(m_kopf.constData() + i);
            u16(m_kopf, pruef);
        }
    }

    using Satz = wmf::Satz;

    // A record with 16-bit parameters, in the order they stand in the file.
    WmfBauer &satz(Satz art, std::initializer_list<int> worte) { return satz(wmf::code(art), worte); }
    WmfBauer &satzBytes(Satz art, QByteArray parameter) { return satzBytes(wmf::code(art), std::move(parameter)); }
    // The same by a bare code, for records the player does not know.
    WmfBauer &satz(quint16 funktion, std::initializer_list<int> worte)
    {
        QByteArray p;
        for (int w : worte)
            u16(p, quint16(w));
        return satzBytes(funktion, p);
    }
    WmfBauer &satzBytes(quint16 funktion, QByteArray parameter)
    {
        if (parameter.size() % 2)
            parameter += '\0';
        u32(m_saetze, quint32(3 + parameter.size() / 2));
        u16(m_saetze, funktion);
        m_saetze += parameter;
        return *this;
    }

    static int rot(QRgb c) { return qRed(c) | qGreen(c) << 8; }
    static int blau(QRgb c) { return qBlue(c); }

    WmfBauer &fenster(int x, int y, int breite, int hoehe)
    {
        satz(Satz::SetWindowOrg, {y, x});
        return satz(Satz::SetWindowExt, {hoehe, breite});
    }
    WmfBauer &stift(int stil, int breite, QRgb farbe)
    {
        satz(Satz::CreatePenIndirect, {stil, breite, 0, rot(farbe), blau(farbe)});
        return waehle(m_objekte++);
    }
    WmfBauer &pinsel(int stil, QRgb farbe, int schraffur = 0)
    {
        satz(Satz::CreateBrushIndirect, {stil, rot(farbe), blau(farbe), schraffur});
        return waehle(m_objekte++);
    }
    WmfBauer &waehle(int index) { return satz(Satz::SelectObject, {index}); }
    WmfBauer &rechteck(int l, int t, int r, int b) { return satz(Satz::Rectangle, {b, r, t, l}); }
    WmfBauer &ellipse(int l, int t, int r, int b) { return satz(Satz::Ellipse, {b, r, t, l}); }
    // Satz::Arc, Satz::Chord or Satz::Pie
    WmfBauer &bogen(Satz art, QRect r, QPoint anfang, QPoint ende)
    {
        return satz(art, {ende.y(), ende.x(), anfang.y(), anfang.x(), r.bottom() + 1, r.right() + 1, r.top(), r.left()});
    }

    // A region like a comb: zeilen one-unit rows, each with proZeile teeth
    // four units wide, eight apart (CREATEREGION's parameters).
    static QByteArray kammRegion(int zeilen, int proZeile)
    {
        QByteArray b;
        for (int v : {0, 6, 0, 0, 0, zeilen, proZeile * 2, 0, 0, proZeile * 8, zeilen})
            u16(b, quint16(v));
        for (int y = 0; y < zeilen; ++y) {
            for (int v : {proZeile * 2, y, y + 1})
                u16(b, quint16(v));
            for (int k = 0; k < proZeile; ++k) {
                u16(b, quint16(k * 8));
                u16(b, quint16(k * 8 + 4));
            }
            u16(b, quint16(proZeile * 2));
        }
        return b;
    }

    // 1920 x 1080 units under a comb of 1080 rows of 240 teeth as the clip,
    // then n times: save the state, restore it (which applies the clip
    // again), a 2 x 2 rectangle.
    static QByteArray kammClip(int n)
    {
        WmfBauer b(QRect(0, 0, 1920, 1080));
        b.fenster(0, 0, 1920, 1080);
        b.satzBytes(Satz::CreateRegion, kammRegion(1080, 240)).satz(Satz::SelectClipRegion, {0});
        b.pinsel(0, 0x000000);
        for (int i = 0; i < n; ++i)
            b.satz(Satz::SaveDc, {}).satz(Satz::RestoreDc, {-1}).rechteck(100, 100, 102, 102);
        return b.fertig();
    }

    // A placeable 1920 x 1080 picture in MM_ANISOTROPIC over a window of
    // fenster, under a clip of one scan with zaehne teeth (breite units wide
    // every abstand units, 1000 units high), then n times: save the state,
    // restore it (which applies the clip again), a rectangle.
    static QByteArray kammZeile(int zaehne, int breite, int abstand, QSize fenster, int n)
    {
        WmfBauer b(QRect(0, 0, 1920, 1080));
        b.satz(Satz::SetMapMode, {8}).fenster(0, 0, fenster.width(), fenster.height());
        b.satz(Satz::SetViewportExt, {1080, 1920});
        b.pinsel(0, 0x000000); // object 0, the region object 1
        QByteArray region;
        for (int v : {0, 6, 0, 0, 0, 1, zaehne * 2, 0, 0, zaehne * abstand, 1000})
            u16(region, quint16(v));
        for (int v : {zaehne * 2, 0, 1000})
            u16(region, quint16(v));
        for (int k = 0; k < zaehne; ++k) {
            u16(region, quint16(k * abstand));
            u16(region, quint16(k * abstand + breite));
        }
        u16(region, quint16(zaehne * 2));
        b.satzBytes(Satz::CreateRegion, region).satz(Satz::SelectClipRegion, {1});
        for (int i = 0; i < n; ++i)
            b.satz(Satz::SaveDc, {}).satz(Satz::RestoreDc, {-1}).rechteck(10, 10, fenster.width() - 10, fenster.height() - 10);
        return b.fertig();
    }

    QByteArray fertig(bool eof = true, int anzahlObjekte = 0) const
    {
        QByteArray kopf;
        u16(kopf, 1);
        u16(kopf, 9);
        u16(kopf, 0x0300);
        const QByteArray saetze = eof ? m_saetze + QByteArray("\x03\0\0\0\0\0", 6) : m_saetze;
        u32(kopf, quint32((18 + saetze.size()) / 2));
        u16(kopf, quint16(anzahlObjekte > 0 ? anzahlObjekte : m_objekte));
        u32(kopf, 0);
        u16(kopf, 0);
        return m_kopf + kopf + saetze;
    }

private:
    static void u16(QByteArray &b, quint16 v) { b += bytes::le16(v); }
    static void u32(QByteArray &b, quint32 v) { b += bytes::le32(v); }

    QByteArray m_kopf;
    QByteArray m_saetze;
    int m_objekte = 0;
};
