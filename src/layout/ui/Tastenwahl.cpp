#include "layout/ui/Tastenwahl.h"

#include <QApplication>
#include <QBasicTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimerEvent>
#include <utility>

namespace {
bool WahlTaste(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Space:
    case Qt::Key_Select:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return e->modifiers() == Qt::NoModifier || e->modifiers() == Qt::KeypadModifier;
    default:
      return false;
  }
}

// In view, and not on the way out of it: a window that is being hidden, closed or destroyed
// takes the keyboard from its control while the control still counts as visible.
bool ImBild(const QWidget* w) {
  if (!w->isVisible()) return false;
  for (; w; w = w->parentWidget())
    if (w->isHidden()) return false;
  return true;
}

class TastenFilter : public QObject {
 public:
  TastenFilter(QLabel* bild, std::function<void()> f)
      : QObject(bild), anschlag_(bild, std::move(f)) {
    bild->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
        return anschlag_.Taste(static_cast<QKeyEvent*>(e)) != Tastenanschlag::Art::Fremd;
      case QEvent::FocusOut:
        anschlag_.Abbrechen();
        return false;
      default:
        return false;
    }
  }

 private:
  Tastenanschlag anschlag_;
};
}  // namespace

// While a release waits: the application's events, seen before anyone else's, and the wait.
class Tastenanschlag::Frist : public QObject {
 public:
  explicit Frist(Tastenanschlag* a) : a_(a) {}
  void Starten() {
    qApp->installEventFilter(this);
    uhr_.start(kFristMs, this);
  }
  void Beenden() {
    qApp->removeEventFilter(this);
    uhr_.stop();
  }
  // the wait is over, but the choice is to come on the loop's next turn
  void Gleich() { uhr_.start(0, this); }
  bool eventFilter(QObject* ziel, QEvent* e) override { return a_->ereignis(ziel, e); }

 protected:
  void timerEvent(QTimerEvent* e) override {
    if (e->timerId() == uhr_.timerId()) a_->entscheiden();
  }

 private:
  Tastenanschlag* const a_;
  QBasicTimer uhr_;
};

Tastenanschlag::Tastenanschlag(QWidget* steuerung, std::function<void()> waehlen)
    : steuerung_(steuerung), waehlen_(std::move(waehlen)), frist_(std::make_unique<Frist>(this)) {}

Tastenanschlag::~Tastenanschlag() = default;

// X repeats a held key as a release and a press of the same time. Qt marks the pair only
// when the press is already queued behind the release; on a busy machine it may come a
// moment later, and the pair arrives unmarked, like a new stroke. No hand lets a key up and
// presses it again within one millisecond. (A key event made inside a program has no time.)
Tastenanschlag::Art Tastenanschlag::Taste(const QKeyEvent* e) {
  if (!WahlTaste(e)) return Art::Fremd;
  klasse_ = steuerung_->metaObject();
  if (e->type() == QEvent::KeyPress) {
    const bool wiederholt =
        e->isAutoRepeat() ||
        (e->timestamp() != 0 && e->timestamp() == losZeit_ && e->key() == losTaste_);
    if (!wiederholt) unten_ = true;
    return unten_ ? Art::Unten : Art::Nichts;
  }
  losTaste_ = e->key();
  losZeit_ = e->timestamp();
  if (e->isAutoRepeat() || !std::exchange(unten_, false)) return Art::Nichts;
  if (e->timestamp() == 0) {
    waehlenJetzt();
    return Art::Oben;
  }
  // The press of X's repeat would come before any later input: until then, or a moment
  // at most, the release may still be one of the repeats.
  offen_ = true;
  frist_->Starten();
  return Art::Oben;
}

bool Tastenanschlag::Abbrechen() { return std::exchange(unten_, false); }

bool Tastenanschlag::ereignis(QObject* ziel, QEvent* e) {
  switch (e->type()) {
    case QEvent::ShortcutOverride:  // how Qt hands on a press first
    case QEvent::KeyPress: {
      const auto* k = static_cast<const QKeyEvent*>(e);
      if (k->key() == losTaste_ && k->timestamp() == losZeit_) {
        // the repeat's press: the key is still down and the stroke goes on
        offen_ = false;
        frist_->Beenden();
        unten_ = true;
        return false;
      }
      // Another key: the choice comes with its press, or its shortcut, before either acts.
      // Not with the question before them: Qt goes on to hand the press to the window it
      // asked for, also when the choice has ended that window meanwhile.
      if (e->type() == QEvent::ShortcutOverride) return false;
      break;
    }
    case QEvent::Shortcut:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
      break;
    case QEvent::FocusOut:
      // The keyboard left the control. A control that went out of view with it chooses nothing;
      // the others not now either: Qt takes the keyboard within its handling of a click or of
      // another window's activation and goes on with the widgets and windows it held before,
      // also with one the choice ended. The choice comes with the next input, before that
      // acts, or on the loop's next turn.
      if (ziel != steuerung_) return false;
      if (waehlbar()) {
        frist_->Gleich();
      } else {
        offen_ = false;
        frist_->Beenden();
      }
      return false;
    default:
      return false;
  }
  // Later input came first: the release was the key's own. The choice goes before this
  // event, as it would have on a machine at rest.
  QPointer<QObject> empfaenger(ziel);
  entscheiden();
  return !empfaenger;  // nothing left to receive it
}

void Tastenanschlag::entscheiden() {
  if (!std::exchange(offen_, false)) return;
  frist_->Beenden();
  waehlenJetzt();
}

// A control out of view or disabled by now (its page left, its window closed) chooses
// nothing, nor one being destroyed: ~QWidget sends a focused control a last FocusOut when
// only its QWidget part is left.
bool Tastenanschlag::waehlbar() const {
  return steuerung_->metaObject() == klasse_ && ImBild(steuerung_) && steuerung_->isEnabled();
}

void Tastenanschlag::waehlenJetzt() {
  if (!waehlbar()) return;
  // the choice may end the control, and this with it
  const std::function<void()> waehlen = waehlen_;
  waehlen();
}

void MitTasteWaehlbar(QLabel* bild, std::function<void()> waehlen) {
  bild->setFocusPolicy(Qt::TabFocus);
  bild->setAlignment(Qt::AlignCenter);
  // the frame takes its room always, so the picture does not move when the keyboard comes
  // a link's own colour (a sheet without selector) stays
  const QString eigen = bild->styleSheet().contains('{') ? QString() : bild->styleSheet();
  bild->setStyleSheet(
      QStringLiteral("QLabel { %1 border: 1px solid transparent; }"
                     "QLabel:focus { border: 1px dotted #1e1e1e; }")
          .arg(eigen));
  new TastenFilter(bild, std::move(waehlen));
}
