#pragma once
// The picture chooser Frame1: drives (Drive1), folders (Dir1) and the
// pictures of one folder (File1); taking a picture shows it, and one taken
// from outside the station folder can be copied into it with
// "Das geladene Bild in Zeilenzug speichern" (saveInFLX). While the panel is
// open a running picture change pauses. The panel is built the first time it
// is opened; until then only the folder it will show is kept.

#include <QHash>
#include <QObject>

class Hauptfenster;
class QAction;
class QComboBox;
class QGroupBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class BildAuswahl : public QObject
{
    Q_OBJECT
public:
    struct Aktionen
    {
        QAction *ladBildneu;
        QAction *saveInFLX;
    };

    BildAuswahl(Hauptfenster &fenster, const Aktionen &aktionen, QObject *eltern);

    // Drive1, Dir1 and File1 go to the station folder (the start sequence,
    // and the picture change on every tick).
    void aufStationsordner();
    // The folder File1 shows.
    const QString &ordner() const { return m_ordner; }

    // "Neues Bild laden".
    void neues_bild_laden();
    // "Das geladene Bild in Zeilenzug speichern".
    void bild_speichern();
    // The picture at pfad (one of the station folder's) taken as if chosen
    // here: an open panel closes.
    void nehmen(const QString &pfad);

    // What the picture change decides about the two menu entries.
    void setzeLadbar(bool ja);
    void speichernSperren();

protected:
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    void bauen();
    // Dir1's folder changes: Dir1 and File1 show the new one.
    void setzeOrdner(const QString &ordner);
    void laufwerkGewaehlt(int index);
    void ordnerGewaehlt(QListWidgetItem *eintrag);
    void fuelleLaufwerke();
    void fuelleOrdner();
    void fuelleDateien();

    QString gewaehlterName() const;
    QString vollerPfad() const;
    // bild_laden: bild_pfad takes the selected entry's full path, the box
    // shows it, the panel closes.
    void bild_laden();
    // The first and last steps of every way of taking a picture.
    void vorDemNehmen();
    void nachDemNehmen();
    void ok_befehl();
    void abbruch_befehl();

    Hauptfenster &m_fenster;
    Aktionen m_aktionen;
    QString m_ordner;
    // Each drive's folder shown last, so that choosing a drive again comes
    // back to where its folders were left.
    QHash<QString, QString> m_ordnerJeLaufwerk;

    QGroupBox *Frame1 = nullptr;
    QComboBox *Drive1 = nullptr;
    QListWidget *Dir1 = nullptr;
    QListWidget *File1 = nullptr;
    QPushButton *abbruch = nullptr;
    QPushButton *OK_Befehl = nullptr;
};
