#pragma once
// The identification over the picture box in the window, drawn as the
// outputs draw it (sendemaler::kennungMalen), above the call sign and the
// clock; it takes no mouse presses.

#include "sendebild/sendestand.h"

#include <QWidget>

class KennungOverlay : public QWidget
{
    Q_OBJECT
public:
    // Over box, a child of box's parent, following its place and size.
    explicit KennungOverlay(QWidget *box);

    void zeigen(const QString &rufzeichen, const QString &unterzeile);
    void verbergen();
    // As the outputs draw it.
    Sendestand::Kennung stand() const { return m_stand; }

signals:
    // Shown, hidden or its text changed.
    void geaendert();

protected:
    void paintEvent(QPaintEvent *e) override;
    bool eventFilter(QObject *objekt, QEvent *e) override;

private:
    QWidget *m_box;
    Sendestand::Kennung m_stand;
};
