/*
 * Draws a small looping animation from a step counter: the timer raises schritt_ every 90 ms and
 * asks for a repaint, and paintEvent derives the whole picture from that counter, art_ and the
 * widget's size. Oeffnen picks the picture and starts at step 0; Anhalten leaves the last step
 * standing.
 */
#include "data/ui/Warteanzeige.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "layout/ui/Knopf.h"

namespace {
constexpr int kPunkte = 8;
}

Warteanzeige::Warteanzeige(QWidget* parent) : QWidget(parent), takt_(new QTimer(this)) {
  setObjectName("ancKopieren");
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  takt_->setInterval(90);
  connect(takt_, &QTimer::timeout, this, [this] {
    ++schritt_;
    update();
  });
}

void Warteanzeige::Oeffnen(const QString& clip) {
  art_ = clip.contains("Download", Qt::CaseInsensitive) ? Art::Laden : Art::Verbinden;
  schritt_ = 0;
  takt_->start();
  update();
}

void Warteanzeige::Anhalten() { takt_->stop(); }
bool Warteanzeige::laeuft() const { return takt_->isActive(); }

void Warteanzeige::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), palette().window());
  const QColor farbe = Hauptfarbe().darker(160);
  const qreal h = height(), w = width();
  if (art_ == Art::Verbinden) {
    // a wave runs along the row of dots: the program calling its server
    const qreal r = qMin(h / 4, w / (kPunkte * 3));
    const qreal abstand = w / kPunkte;
    for (int i = 0; i < kPunkte; ++i) {
      // Steps since the wave's head passed dot i; the added kPunkte * 100 keeps the dividend from
      // going negative at small steps. At step 0, dot 7 gives 793 % 8 = 1 and so a strength of
      // 0.7.
      const int phase = (schritt_ - i + kPunkte * 100) % kPunkte;
      const qreal staerke = phase < 3 ? 1.0 - phase * 0.3 : 0.15;
      QColor c = farbe;
      c.setAlphaF(staerke);
      p.setBrush(c);
      p.setPen(Qt::NoPen);
      p.drawEllipse(QPointF(abstand * (i + 0.5), h / 2), r * (0.7 + 0.3 * staerke), r * (0.7 + 0.3 * staerke));
    }
  } else {
    // arrows that move from the server (left) to the program (right)
    const qreal breite = h * 0.6;
    // A quarter arrow per step, wrapped at one arrow plus its gap (breite * 2), so the pattern
    // repeats after eight steps.
    const qreal versatz = std::fmod(schritt_ * breite / 4, breite * 2);
    p.setPen(Qt::NoPen);
    for (qreal x = -breite * 2 + versatz; x < w; x += breite * 2) {
      QPainterPath pfeil;
      pfeil.moveTo(x, h * 0.2);
      pfeil.lineTo(x + breite, h / 2);
      pfeil.lineTo(x, h * 0.8);
      pfeil.lineTo(x + breite * 0.4, h / 2);
      pfeil.closeSubpath();
      QColor c = farbe;
      c.setAlphaF(0.25 + 0.75 * qBound(0.0, x / w, 1.0));
      p.setBrush(c);
      p.drawPath(pfeil);
    }
  }
}
