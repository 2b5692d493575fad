#include "plan/ui/MKEditorFeld.h"

#include <QEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

#include "layout/ui/Geometrie.h"
#include "layout/ui/Klartext.h"

namespace {
QString css(qint32 farbe) {
  return QStringLiteral("rgb(%1,%2,%3)").arg(farbe & 255).arg((farbe >> 8) & 255).arg((farbe >> 16) & 255);
}
}  // namespace

Balkenfeld::Balkenfeld(QWidget* parent) : QLabel(parent) {
  NurText(this);
  setAlignment(Qt::AlignCenter);
  setMouseTracking(true);
  setAutoFillBackground(true);
  stilSetzen();
}

void Balkenfeld::BackColorSetzen(qint32 farbe) {
  hinten_ = farbe;
  stilSetzen();
}

void Balkenfeld::ForeColorSetzen(qint32 farbe) {
  vorn_ = farbe;
  stilSetzen();
}

void Balkenfeld::stilSetzen() {
  setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: %2; border: 1px solid rgba(0,0,0,110); }")
                    .arg(css(hinten_), css(vorn_)));
}

void Balkenfeld::GeometrieSetzen(const TwipsRechteck& r) {
  twips_ = r;
  TwipsSetzen(this, r);
}

void Balkenfeld::TextSetzen(const QString& text) {
  setText(text);
  setToolTip(NurTextTipp(text));
  ausrichten();
}

void Balkenfeld::ausrichten() {
  const bool passt = fontMetrics().horizontalAdvance(text()) <= contentsRect().width() - 2;
  setAlignment(passt ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
}

QString Balkenfeld::AngezeigterText() const {
  return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, contentsRect().width() - 2));
}

void Balkenfeld::paintEvent(QPaintEvent* e) {
  // the frame as the style sheet draws it; the name by hand, so that the bar's text stays
  // the crop's name
  QFrame::paintEvent(e);
  QPainter p(this);
  p.setFont(font());
  p.setPen(QColor(vorn_ & 255, (vorn_ >> 8) & 255, (vorn_ >> 16) & 255));
  p.drawText(contentsRect(), int(alignment()), AngezeigterText());
}

void Balkenfeld::resizeEvent(QResizeEvent* e) {
  QLabel::resizeEvent(e);
  ausrichten();
}

void Balkenfeld::changeEvent(QEvent* e) {
  QLabel::changeEvent(e);
  if (e->type() == QEvent::FontChange) ausrichten();
}

void Balkenfeld::SichtbarSetzen(bool sichtbar) {
  sichtbar_ = sichtbar;
  setVisible(sichtbar);
}

MKFeldBild::MKFeldBild(QWidget* parent) : QFrame(parent) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(2);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  innen = new QWidget(this);
  innen->setObjectName("pcbFeldInnen");
  innen->setMouseTracking(true);
  innen->installEventFilter(this);
}

double MKFeldBild::RandTwips() const { return TwipsAusPixel(frameWidth()); }

void MKFeldBild::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  innen->setGeometry(contentsRect());
}

bool MKFeldBild::eventFilter(QObject* o, QEvent* e) {
  if (o == innen && e->type() == QEvent::Paint) {
    QPainter m(innen);
    // lines in field coordinates (twips) at the pixels where the bars would stand
    m.setPen(QPen(Qt::black, 1));
    for (const MKLinie& l : linRasterVertikal)
      m.drawLine(PixelAusTwips(l.X1), PixelAusTwips(l.Y1), PixelAusTwips(l.X2), PixelAusTwips(l.Y2));
    m.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DotLine));
    for (const MKLinie& l : linRastQuer)
      m.drawLine(PixelAusTwips(l.X1), PixelAusTwips(l.Y1), PixelAusTwips(l.X2), PixelAusTwips(l.Y2));
    return true;
  }
  return QFrame::eventFilter(o, e);
}
