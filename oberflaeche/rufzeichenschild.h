#pragma once
// The call sign's label, drawn as the air picture draws the call sign
// (sendebild/sendemaler.h): its text centred on its background colour.

#include "sendebild/sendestand.h"

#include <QLabel>

class Rufzeichenschild : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The call sign as the air picture shows it, at the label's place.
    Sendestand::Rufzeichen stand() const;

protected:
    void paintEvent(QPaintEvent *e) override;
};
