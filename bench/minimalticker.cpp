// The yardstick for the ticker's CPU on air: a Qt Widgets program that shows
// a maximised window with a menu bar, a picture stretched over it (drawn at
// its size once) and a strip along the bottom in which a line of text moves
// one character every 100 ms, repainting the strip alone.
//
//   minimalticker PICTURE TEXTFILE [POINTS]

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {

class Bildflaeche : public QWidget
{
public:
    explicit Bildflaeche(const QImage &bild) : m_bild(bild) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_gezeichnet.size() != size())
            m_gezeichnet = m_bild.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPainter(this).drawImage(0, 0, m_gezeichnet);
    }

private:
    QImage m_bild, m_gezeichnet;
};

class Streifen : public QWidget
{
public:
    explicit Streifen(const QString &text) : m_text(text)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFixedHeight(fontMetrics().height() + 4);
    }
    void schritt()
    {
        m_ab = (m_ab + 1) % std::max<qsizetype>(1, m_text.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.drawText(rect().adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, m_text.mid(m_ab, 512));
    }

private:
    QString m_text;
    qsizetype m_ab = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc < 3)
        return 2;
    const QImage bild = QImageReader(QString::fromLocal8Bit(argv[1])).read();
    QFile datei(QString::fromLocal8Bit(argv[2]));
    if (bild.isNull() || !datei.open(QIODevice::ReadOnly))
        return 1;
    const QString zeile = QString::fromLatin1(datei.readLine()).trimmed();
    QString text;
    while (text.size() < 5000)
        text += QStringLiteral("     ") + zeile;

    QMainWindow fenster;
    fenster.setWindowTitle(QStringLiteral("Minimal mit Laufschrift"));
    for (const char *titel : {"&Datei", "&Bearbeiten", "&Optionen", "&Info"})
        fenster.menuBar()->addMenu(QString::fromLatin1(titel))->addAction(QStringLiteral("Eintrag"));
    auto *mitte = new QWidget;
    auto *spalte = new QVBoxLayout(mitte);
    spalte->setContentsMargins(0, 0, 0, 0);
    spalte->setSpacing(0);
    spalte->addWidget(new Bildflaeche(bild), 1);
    auto *streifen = new Streifen(text);
    QFont schrift = streifen->font();
    schrift.setPointSize(argc > 3 ? QString::fromLatin1(argv[3]).toInt() : 16);
    streifen->setFont(schrift);
    streifen->setFixedHeight(QFontMetrics(schrift).height() + 4);
    spalte->addWidget(streifen);
    fenster.setCentralWidget(mitte);
    QTimer takt;
    QObject::connect(&takt, &QTimer::timeout, streifen, &Streifen::schritt);
    takt.start(100);
    fenster.showMaximized();
    return app.exec();
}
