/*
 * Supplies the assistant pages with button wiring, click handling for plain labels, hover colours,
 * option pictures and the step that recalculates the requirement. The helpers keep no state of
 * their own: handlers live in connections or filters bound to the page's widgets, and an option's
 * state is kept as a property of its label. BedarfNeuBerechnen works on the shared calculation
 * state that Ber() returns.
 */
#include "calc/ui/SeitenTeile.h"

#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

#include "calc/Bedarf.h"
#include "calc/Berechnungszustand.h"
#include "calc/RestBedarf.h"
#include "layout/Layoutzustand.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"
#include "platform/Dialoge.h"
#include "plots/ui/Baumanzeige.h"

Knopf* AssistentKnopf(QWidget* seite, const QString& name, const QString& tooltip,
                      std::function<void()> beiMausLos) {
  auto* k = new Knopf(seite);
  k->setObjectName(name);
  k->setToolTip(tooltip);
  // The page is the context object, so the handler is disconnected when the page is destroyed.
  QObject::connect(k, &Knopf::MouseUp, seite,
                   [f = std::move(beiMausLos)](Qt::MouseButton) { f(); });
  return k;
}

void AssistentKnoepfeGestalten(Knopf* abbruch, Knopf* zurueck, Knopf* weiter,
                               const AssistentKnoepfe& k) {
  KnoepfeGestalten({{abbruch, k.cmbAbbruch, "Abbruch", "Abbrechen"},
                    {zurueck, k.cmbBack, "Zurueck", "Zurück"},
                    {weiter, k.cmbNext, "Weiter", "Weiter"}},
                   LayoutZustand().intSchriftGroesse);
}

namespace {
class KlickFilter : public QObject {
 public:
  KlickFilter(QObject* eltern, std::function<void()> f) : QObject(eltern), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonRelease ||
        static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton)
      return false;
    f_();
    // The release is consumed here; other events and other mouse buttons go on to the widget.
    return true;
  }

 private:
  std::function<void()> f_;
};
}  // namespace

bool BedarfNeuBerechnen() {
  auto& b = Ber();
  const BedarfErgebnis e = BedarfBerechnen(b.strKulturNr, b.strAnalysenNr);
  if (!e.gueltig) {
    // the notes on single rows were shown where the crop or plan was chosen
    if (!e.meldung.isEmpty())
      MeldungZeigen(e.meldung, QStringLiteral("Beetrat - Düngeberechnung"),
                    MeldungSymbol::Information);
    return false;
  }
  // The rests follow only a valid requirement; after an invalid one this step is skipped and the
  // caller gets false.
  RestBedarfBerechnen();
  return true;
}

void BeiKlick(QWidget* w, std::function<void()> f) {
  // The filter is a child of the widget it watches, so Qt deletes both together and nobody else
  // has to own it.
  w->installEventFilter(new KlickFilter(w, std::move(f)));
}

void PartnerHoverEinrichten(Knopf* weiter, Knopf* zurueck) {
  auto partner = [](Knopf* anderer) {
    return [anderer] {
      // The colours are read at each mouse move, so a changed colour scheme is followed. A partner
      // that is not lit is left alone.
      if (anderer->BackColor() == HelleFarbe()) anderer->BackColorSetzen(Hauptfarbe());
    };
  };
  QObject::connect(weiter, &Knopf::MouseMove, zurueck, partner(zurueck));
  QObject::connect(zurueck, &Knopf::MouseMove, weiter, partner(weiter));
}

void OptionBildSetzen(QLabel* bild, bool gewaehlt) {
  const QString schluessel = gewaehlt ? QStringLiteral("opb1") : QStringLiteral("opb0");
  // The key is kept beside the pixmap because a picture cannot be asked which option it shows;
  // OptionBild reads it back.
  bild->setProperty("bild", schluessel);
  bild->setPixmap(imlTrvBild(schluessel, kOptionBildPixel));
}

QString OptionBild(const QLabel* bild) { return bild->property("bild").toString(); }

void LinkStilSetzen(QLabel* label) {
  label->setStyleSheet(QStringLiteral("color: #0000ff;"));
  QFont f = label->font();
  f.setBold(true);
  f.setUnderline(true);
  label->setFont(f);
  label->setCursor(Qt::PointingHandCursor);
}
