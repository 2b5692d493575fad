#include "layout/ui/Knopf.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QPixmap>
#include <utility>

#include "data/Einstellungswerte.h"
#include "layout/Kontrast.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Geometrie.h"

Knopf::Knopf(QWidget* parent) : QToolButton(parent), anschlag_(this, [this] { tasteWaehlt(); }) {
  setMouseTracking(true);
  setAutoRaise(false);
  setFocusPolicy(Qt::TabFocus);
  farbe_ = Hauptfarbe();
  stilSetzen();
}

void Knopf::BackColorSetzen(const QColor& farbe) {
  if (farbe == farbe_) return;
  farbe_ = farbe;
  stilSetzen();
}

void Knopf::BildSetzen(const QString& schluessel) {
  const QPixmap bild = IconBild(schluessel);
  bildSchluessel_ = schluessel;
  if (!bild.isNull()) setIcon(QIcon(bild));
}

void Knopf::stilSetzen() {
  const QColor rand = farbe_.darker(135);
  // a disabled caption stays readable on the button's colour
  setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid %2;"
                               " border-radius: 4px; padding: 2px; color: #1e1e1e; }"
                               "QToolButton:pressed { background-color: %3; }"
                               "QToolButton:focus { border: 2px solid %4; }"
                               "QToolButton:disabled { color: %5; }")
                    .arg(farbe_.name(), rand.name(), farbe_.darker(112).name(),
                         farbe_.darker(220).name(), LesbaresGrau({farbe_}).name()));
}

void Knopf::mouseReleaseEvent(QMouseEvent* e) {
  const bool drinnen = rect().contains(e->position().toPoint());
  const Qt::MouseButton knopf = e->button();
  // the click may have ended with this button's window (a close, a change of page)
  QPointer<Knopf> selbst(this);
  QToolButton::mouseReleaseEvent(e);
  if (drinnen && selbst) Q_EMIT MouseUp(knopf);
}

void Knopf::keyPressEvent(QKeyEvent* e) {
  switch (anschlag_.Taste(e)) {
    case Tastenanschlag::Art::Fremd:
      QToolButton::keyPressEvent(e);
      return;
    case Tastenanschlag::Art::Unten:
      setDown(true);
      break;
    default:
      break;
  }
  e->accept();
}

void Knopf::keyReleaseEvent(QKeyEvent* e) {
  // the choice may come at once and end this button's window
  QPointer<Knopf> selbst(this);
  const Tastenanschlag::Art art = anschlag_.Taste(e);
  if (art == Tastenanschlag::Art::Fremd) {
    QToolButton::keyReleaseEvent(e);
    return;
  }
  e->accept();
  // up while the release may yet turn out a repeat's: its press puts it down again
  if (art == Tastenanschlag::Art::Oben && selbst) setDown(false);
}

// The same signals, in the same order, as a left click's release.
void Knopf::tasteWaehlt() {
  QPointer<Knopf> selbst(this);
  click();
  if (selbst) Q_EMIT MouseUp(Qt::LeftButton);
}

void Knopf::focusOutEvent(QFocusEvent* e) {
  if (anschlag_.Abbrechen()) setDown(false);
  QToolButton::focusOutEvent(e);
}

void Knopf::mouseMoveEvent(QMouseEvent* e) {
  QToolButton::mouseMoveEvent(e);
  // The move stays with the button: the container's own move would undo the highlight.
  e->accept();
  Q_EMIT MouseMove();
}

void Knopf::CaptionSetzen(const QString& text) {
  caption_ = text;
  captionEinpassen();
}

void Knopf::captionEinpassen() {
  // A caption set with setText() counts as well.
  if (text() != angezeigt_) caption_ = text();
  QString zeilen = caption_;
  // the style elides a line wider than its room: break it before that can happen
  const int platz = width() - kKnopfTextRand;
  if (fontMetrics().horizontalAdvance(caption_) > platz) zeilen = CaptionUmbrechen(caption_);
  // a word that still does not fit is left out rather than cut ("Z…k"): the picture and
  // the tooltip say what the button does
  for (const QString& z : zeilen.split('\n'))
    if (fontMetrics().horizontalAdvance(z) > platz) zeilen.clear();
  angezeigt_ = zeilen;
  if (zeilen != text()) setText(zeilen);
  // The picture fills the button as far as the caption leaves room.
  const int textHoehe = toolButtonStyle() == Qt::ToolButtonTextUnderIcon && !zeilen.isEmpty()
                            ? KnopfTextHoehe(static_cast<int>(zeilen.count('\n')) + 1, fontMetrics().height())
                            : 0;
  const int seite = KnopfBildSeite(width(), height(), textHoehe);
  setIconSize(QSize(seite, seite));
}

void Knopf::changeEvent(QEvent* e) {
  QToolButton::changeEvent(e);
  if (e->type() == QEvent::FontChange) captionEinpassen();
}

void Knopf::resizeEvent(QResizeEvent* e) {
  QToolButton::resizeEvent(e);
  captionEinpassen();
}

QColor Hauptfarbe() {
  const auto& e = Einst();
  return QColor(FarbKanal(e.intRot), FarbKanal(e.intGruen), FarbKanal(e.intBlau));
}

QColor HelleFarbe() {
  const auto& e = Einst();
  return QColor(FarbKanal(e.intRotHell), FarbKanal(e.intGruenHell), FarbKanal(e.intBlauHell));
}

void KnopfHervorheben(Knopf* knopf) {
  if (knopf && knopf->BackColor() == Hauptfarbe()) knopf->BackColorSetzen(HelleFarbe());
}

void KnoepfeZuruecksetzen(QWidget* behaelter) {
  if (!behaelter) return;
  for (Knopf* k : behaelter->findChildren<Knopf*>())
    if (k->BackColor() == HelleFarbe()) k->BackColorSetzen(Hauptfarbe());
}

namespace {
class HoverFilter : public QObject {
 public:
  explicit HoverFilter(QWidget* behaelter) : QObject(behaelter), behaelter_(behaelter) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseMove) return false;
    if (auto* k = qobject_cast<Knopf*>(o)) KnopfHervorheben(k);
    else if (o == behaelter_) KnoepfeZuruecksetzen(behaelter_);
    return false;
  }

 private:
  QWidget* behaelter_;
};
}  // namespace

void HoverRegelEinrichten(QWidget* behaelter) {
  if (!behaelter) return;
  auto* filter = new HoverFilter(behaelter);
  behaelter->setMouseTracking(true);
  behaelter->installEventFilter(filter);
  for (Knopf* k : behaelter->findChildren<Knopf*>()) k->installEventFilter(filter);
}

namespace {
std::function<QPixmap(const QString&)>& quelle() {
  static std::function<QPixmap(const QString&)> q;
  return q;
}
}  // namespace

void IconQuelleSetzen(std::function<QPixmap(const QString&)> q) { quelle() = std::move(q); }

QPixmap IconBild(const QString& schluessel) {
  if (quelle()) return quelle()(schluessel);
  QPixmap bild;
  if (!schluessel.isEmpty()) bild.load(QStringLiteral(":/bilder/%1.png").arg(schluessel));
  return bild;
}

void KnoepfeGestalten(std::initializer_list<KnopfLage> knoepfe, int schrift) {
  const QColor haupt = Hauptfarbe();
  for (const KnopfLage& k : knoepfe) {
    TwipsSetzen(k.knopf, k.r);
    k.knopf->BackColorSetzen(haupt);
    k.knopf->BildSetzen(k.bild);
    k.knopf->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    SchriftSetzen(k.knopf, schrift);
    k.knopf->CaptionSetzen(k.caption);
  }
}
