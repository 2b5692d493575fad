#include "layout/ui/Baumwahl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <utility>

#include "layout/ui/Tastenwahl.h"

namespace {
// Watches the keys and the left button on one tree. The tree moves its current node itself
// (Qt's own keys, its search by typed letters, a drag); the rule only compares the node
// before and after a stroke, so no key of Qt's is left out.
class BaumFilter : public QObject {
 public:
  BaumFilter(QTreeWidget* baum, Baumwahl art, std::function<void()> waehlen)
      : QObject(baum),
        baum_(baum),
        art_(art),
        waehlen_(std::move(waehlen)),
        anschlag_(baum, [this] { wahlAusfuehren(); }) {
    baum->installEventFilter(this);
    if (art == Baumwahl::Bewegung) {
      viewport_ = baum->viewport();
      viewport_->installEventFilter(this);
    }
  }

  bool eventFilter(QObject* ziel, QEvent* e) override {
    if (ziel == baum_) return baumEreignis(e);
    if (ziel == viewport_) mausEreignis(e);
    return false;
  }

 private:
  bool baumEreignis(QEvent* e) {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* taste = static_cast<QKeyEvent*>(e);
        if (anschlag_.Taste(taste) != Tastenanschlag::Art::Fremd) return true;
        if (art_ == Baumwahl::Bewegung) tasteVerfolgen(taste);
        return false;
      }
      case QEvent::FocusOut:
        anschlag_.Abbrechen();
        // a key that moved the node and took the keyboard away before its release: chosen
        // once the focus has moved, while the tree is still in view. A tree whose page or
        // window went (a focus-out from ~QWidget comes when the tree is half destroyed)
        // chooses nothing; a deleted one takes this filter and the call with it.
        if (std::exchange(tasteLaeuft_, false))
          QTimer::singleShot(0, this, [this, vor = vorTaste_] {
            if (baum_->isVisible()) nachBewegung(vor);
          });
        return false;
      default:
        return false;
    }
  }

  // From the first press of a stroke (keys may overlap while typing) to a release.
  void tasteVerfolgen(const QKeyEvent* taste) {
    if (taste->type() == QEvent::KeyPress) {
      if (!std::exchange(tasteLaeuft_, true)) vorTaste_ = baum_->currentIndex();
      return;
    }
    // a held key moves on and on: the node it stops at counts, once
    if (taste->isAutoRepeat() || !std::exchange(tasteLaeuft_, false)) return;
    nachBewegung(vorTaste_);
  }

  void mausEreignis(QEvent* e) {
    // the viewport gets palettes, paints and resizes as well
    const QEvent::Type t = e->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick &&
        t != QEvent::MouseButtonRelease)
      return;
    const auto* m = static_cast<const QMouseEvent*>(e);
    if (m->button() != Qt::LeftButton) return;
    if (t != QEvent::MouseButtonRelease) {
      vorMaus_ = baum_->currentIndex();
      gedrueckt_ = baum_->indexAt(m->position().toPoint());
      mausLaeuft_ = true;
      return;
    }
    if (!std::exchange(mausLaeuft_, false)) return;
    // released where it was pressed: a click, which the page's handler takes
    const QModelIndex los = baum_->indexAt(m->position().toPoint());
    if (los.isValid() && gedrueckt_ == los) return;
    // the button was dragged over the nodes, and the highlight went with it; the choice runs
    // once the view is done with the release
    QTimer::singleShot(0, this, [this, vor = vorMaus_] { nachBewegung(vor); });
  }

  void nachBewegung(const QPersistentModelIndex& vor) {
    const QModelIndex jetzt = baum_->currentIndex();
    if (jetzt.isValid() && vor != jetzt) wahlAusfuehren();
  }

  void wahlAusfuehren() {
    // the choice may end the tree, and this filter with it: what runs must not be its member
    const std::function<void()> waehlen = waehlen_;
    waehlen();
  }

  QTreeWidget* const baum_;
  // known from the start: its last events come while the tree is being destroyed
  QPointer<QWidget> viewport_;
  Baumwahl art_;
  std::function<void()> waehlen_;
  Tastenanschlag anschlag_;
  bool tasteLaeuft_ = false;
  QPersistentModelIndex vorTaste_;
  bool mausLaeuft_ = false;
  QPersistentModelIndex vorMaus_, gedrueckt_;
};
}  // namespace

void BaumWahlEinrichten(QTreeWidget* baum, Baumwahl art, std::function<void()> waehlen) {
  new BaumFilter(baum, art, std::move(waehlen));
}
