#include "layout/ui/Tastenwahl.h"

#include <QKeyEvent>
#include <QLabel>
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

class TastenFilter : public QObject {
 public:
  TastenFilter(QObject* eltern, std::function<void()> f) : QObject(eltern), f_(std::move(f)) {}
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        const Tastenanschlag::Art art = anschlag_.Taste(static_cast<QKeyEvent*>(e));
        if (art == Tastenanschlag::Art::Wahl) f_();
        return art != Tastenanschlag::Art::Fremd;
      }
      case QEvent::FocusOut:
        anschlag_.Abbrechen();
        return false;
      default:
        return false;
    }
  }

 private:
  std::function<void()> f_;
  Tastenanschlag anschlag_;
};
}  // namespace

// X repeats a held key as a release and a press of the same time. Qt marks the pair only
// when the press is already queued behind the release; on a busy machine it may come a
// moment later, and the pair arrives unmarked, like a new stroke. No hand lets a key up and
// presses it again within one millisecond. (A key event made inside a program has no time.)
bool Tastenanschlag::wiederholt(const QKeyEvent* e) {
  if (e->type() == QEvent::KeyRelease) {
    losTaste_ = e->key();
    losZeit_ = e->timestamp();
    return e->isAutoRepeat();
  }
  return e->isAutoRepeat() ||
         (e->timestamp() != 0 && e->timestamp() == losZeit_ && e->key() == losTaste_);
}

Tastenanschlag::Art Tastenanschlag::Taste(const QKeyEvent* e) {
  if (!WahlTaste(e)) return Art::Fremd;
  if (wiederholt(e)) return Art::Nichts;
  if (e->type() == QEvent::KeyPress) {
    unten_ = true;
    return Art::Beginn;
  }
  return std::exchange(unten_, false) ? Art::Wahl : Art::Nichts;
}

bool Tastenanschlag::Abbrechen() { return std::exchange(unten_, false); }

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
  bild->installEventFilter(new TastenFilter(bild, std::move(waehlen)));
}
