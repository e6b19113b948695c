#pragma once
// The ticker line: a read-only one-line text box that is no tab stop and
// leaves every shortcut to the menu, so Ctrl+A or Ctrl+X reach their menu
// entries even while it holds the focus.

#include <QLineEdit>
#include <QStringView>

class TickerZeile : public QLineEdit
{
    Q_OBJECT
public:
    explicit TickerZeile(QWidget *eltern = nullptr);

    // Shows text from its first character on, as far as any box can show it.
    void zeige(QStringView text);

    // Characters beyond this never fit a ticker line, even in a 1-point font
    // across a wide screen; setting them would only cost layout time per tick.
    static constexpr int sichtbarMax = 4096;

protected:
    bool event(QEvent *e) override;
};
