#pragma once
// What the air picture shows, as plain values: the picture, the ticker line,
// the call sign and the clock, each with its place in the window's client
// area, and the moment it shows. The
// air picture is the part of the client area from the picture box's top left
// to the ticker line's bottom right.

#include "bildio/bild.h"
#include "sendebild/zeilenmaler.h"

#include <QColor>
#include <QDateTime>
#include <QFont>
#include <QRect>
#include <QString>

struct Rahmenfarben
{
    QColor dunkel, hell, leer; // frame, and the inside without a picture
    // Valid: the picture keeps its proportions, fitted and centred, and the
    // rest of the inside has this colour; else it is stretched over it.
    QColor rand;
};

struct Sendestand
{
    QColor flaeche; // the client area's background

    QRect bildbox; // the picture box with its one-pixel frame
    Bild bild;
    Rahmenfarben rahmen;

    QRect zeile; // the ticker line; empty when it is not shown
    QString eintrag;
    int ab = 0;
    QFont zeilenschrift;
    Zeilenfarben zeilenfarben;

    struct Rufzeichen
    {
        bool sichtbar = false;
        QString text;
        QFont schrift;
        QColor grund, farbe;
        QRect ort;

        bool operator==(const Rufzeichen &o) const
        {
            return sichtbar == o.sichtbar && text == o.text && schrift == o.schrift && grund == o.grund
                   && farbe == o.farbe && ort == o.ort;
        }
    } call;

    // The clock: a box like the call sign's (its text is the moment's), in
    // local time or UTC, with or without the date.
    struct Uhr
    {
        Rufzeichen schild;
        bool datum = false;
        bool utc = false;
        bool operator==(const Uhr &o) const { return schild == o.schild && datum == o.datum && utc == o.utc; }
    } uhr;
    QDateTime zeit;

    // The identification over the whole picture: the call sign large, the
    // QTH and locator beneath.
    struct Kennung
    {
        bool sichtbar = false;
        QString rufzeichen, unterzeile;
        bool operator==(const Kennung &o) const
        {
            return sichtbar == o.sichtbar && rufzeichen == o.rufzeichen && unterzeile == o.unterzeile;
        }
    } kennung;

    QRect quelle() const { return zeile.isEmpty() ? bildbox : bildbox.united(zeile); }
};
