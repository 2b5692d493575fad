/*
 * Wraps the application's style in a proxy that paints the scroll bar handle itself, in a shade of
 * the palette's button colour. Other controls go straight to the base style. Installation needs an
 * existing QApplication and does nothing without one.
 */
#include "layout/ui/Bildlaufleiste.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {
class Bildlaufstil : public QProxyStyle {
 public:
  explicit Bildlaufstil(QStyle* basis) : QProxyStyle(basis) {}

  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                          const QWidget* w) const override {
    const auto* leiste = qstyleoption_cast<const QStyleOptionSlider*>(opt);
    if (cc != CC_ScrollBar || !leiste || !(leiste->subControls & SC_ScrollBarSlider))
      return QProxyStyle::drawComplexControl(cc, opt, p, w);
    // groove and arrows as the style draws them, the handle on top of them
    QStyleOptionSlider ohneGriff = *leiste;
    ohneGriff.subControls &= ~SC_ScrollBarSlider;
    QProxyStyle::drawComplexControl(cc, &ohneGriff, p, w);
    const QRect griff = subControlRect(CC_ScrollBar, leiste, SC_ScrollBarSlider, w);
    // With nothing to scroll, the bar keeps its bare groove.
    if (griff.isEmpty() || leiste->maximum == leiste->minimum) return;
    const QColor grund = leiste->palette.color(QPalette::Button);
    const bool dunkel = grund.lightness() < 100;  // a dark scheme: the handle stands out lighter
    const auto abgesetzt = [&](int mass) {
      return dunkel ? grund.lighter(mass) : grund.darker(mass);
    };
    const bool ueber = leiste->activeSubControls & SC_ScrollBarSlider;
    // Sunken alone is not enough: the handle must be the active part too.
    const bool gezogen = ueber && (leiste->state & State_Sunken);
    int mass = 140;
    if (!(leiste->state & State_Enabled))
      mass = 115;
    else if (gezogen)
      mass = 185;
    else if (ueber)
      mass = 160;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // Percentages: on a light ground, 140 divides the brightness by 1.4 and the outline's 180 by
    // 1.8.
    p->setPen(QPen(abgesetzt(mass + 40), 1));
    p->setBrush(abgesetzt(mass));
    // Insetting by 1.5 centres the one-pixel outline on whole pixels.
    p->drawRoundedRect(QRectF(griff).adjusted(1.5, 1.5, -1.5, -1.5), 2, 2);
    p->restore();
  }
};
}  // namespace

void BildlaufleistenRegelEinrichten() {
  static QPointer<QStyle> stil;
  if (stil || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  const QString name = QApplication::style()->name();
  // Built anew by name, because setStyle() deletes the style it replaces; an unknown name gives
  // null, hence Fusion below.
  QStyle* basis = QStyleFactory::create(name.isEmpty() ? QStringLiteral("Fusion") : name);
  stil = new Bildlaufstil(basis ? basis : QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setStyle(stil);
}
