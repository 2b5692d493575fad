// The tree rule (BaumWahlEinrichten) around the events a tree gets besides the user's: the
// ones its viewport gets for itself, and the last ones of a tree that is being destroyed; and
// the second press of a double-click dragged on, with real clicks. Run in the sanitizer build
// (scripts/test-sanitizer), a slip here is a report as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QPalette>
#include <QStyleHints>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "EchteEingabe.h"
#include "QtAusgabe.h"
#include "TestUmgebung.h"
#include "layout/ui/Baumwahl.h"

namespace {
// A window with a tree of three nodes, the first one current, under the rule.
struct BaumFenster {
  std::unique_ptr<QWidget> fenster = std::make_unique<QWidget>();
  QTreeWidget* baum = new QTreeWidget(fenster.get());
  int gewaehlt = 0;
  QString zuletzt;

  explicit BaumFenster(Baumwahl art) {
    for (const char* name : {"Erbse", "Bohne", "Möhre"})
      new QTreeWidgetItem(baum, QStringList{QString::fromUtf8(name)});
    baum->setCurrentItem(baum->topLevelItem(0));
    // as a page's handler does: it reads the tree's current node
    BaumWahlEinrichten(baum, art, [this] {
      ++gewaehlt;
      zuletzt = baum->currentItem() ? baum->currentItem()->text(0) : QString();
    });
  }
  bool Zeigen() {
    fenster->resize(200, 150);
    fenster->show();
    fenster->activateWindow();
    if (!QTest::qWaitForWindowActive(fenster.get(), MitZeitfaktor(5000))) return false;
    baum->setFocus();
    return baum->hasFocus();
  }
};
}  // namespace

// A key that moved the node chooses it on its release, or when another window takes the
// keyboard before the release. Held while its tree goes (the page unloaded, the window
// closed, the tree deleted on its own), it chooses nothing: the page's handler would run on a
// page that is going, and from ~QWidget on a tree and a page half destroyed.
TEST(BaumwahlRegelTest, GehalteneTasteWaehltNichtsWennDerBaumGeht) {
  struct Fall {
    const char* name;
    std::function<void(BaumFenster&)> weg;
    int gewaehlt;  // by the held key
  };
  std::unique_ptr<QWidget> anderes;
  const Fall faelle[] = {
      {"ein anderes Fenster nimmt die Tastatur",
       [&](BaumFenster&) {
         anderes = std::make_unique<QWidget>();
         anderes->show();
         anderes->activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(anderes.get(), MitZeitfaktor(5000)));
       },
       1},
      {"das Fenster wird verborgen", [](BaumFenster& f) { f.fenster->hide(); }, 0},
      {"das Fenster geht", [](BaumFenster& f) { f.fenster.reset(); }, 0},
      {"der Baum geht", [](BaumFenster& f) { delete f.baum; }, 0},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.name);
    BaumFenster f(Baumwahl::Bewegung);
    ASSERT_TRUE(f.Zeigen());
    QTest::keyClick(f.baum, Qt::Key_Down);
    EXPECT_EQ(f.gewaehlt, 1);
    EXPECT_EQ(f.zuletzt, "Bohne");

    QTest::keyPress(f.baum, Qt::Key_Down);
    ASSERT_EQ(f.baum->currentItem()->text(0), QString::fromUtf8("Möhre"));
    ASSERT_TRUE(f.baum->hasFocus());
    fall.weg(f);
    QCoreApplication::sendPostedEvents();  // a choice the focus-out left for later
    EXPECT_EQ(f.gewaehlt, 1 + fall.gewaehlt);
    if (fall.gewaehlt) {
      EXPECT_EQ(f.zuletzt, QString::fromUtf8("Möhre"));
    }
  }
}

// The viewport gets more than mouse events (a palette from the page, as the page's embedding
// sets it, a resize, a paint); the rule takes none of them for a click or a drag.
TEST(BaumwahlRegelTest, AndereEreignisseDesViewportsWaehlenNichts) {
  BaumFenster f(Baumwahl::Bewegung);
  ASSERT_TRUE(f.Zeigen());
  QPalette p = f.baum->palette();
  p.setColor(QPalette::Base, Qt::yellow);
  f.baum->setPalette(p);
  f.baum->resize(180, 120);
  f.baum->viewport()->repaint();
  EXPECT_EQ(f.gewaehlt, 0);
  EXPECT_EQ(f.baum->currentItem(), f.baum->topLevelItem(0));
}

namespace {
// Counts the presses that Qt made double-clicks of on one widget.
struct ZweitesDrueckenZaehler : QObject {
  explicit ZweitesDrueckenZaehler(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    anzahl += e->type() == QEvent::MouseButtonDblClick;
    return false;
  }
  int anzahl = 0;
};
}  // namespace

// The second press of a double-click is a press to the rule like the first: dragged on to
// another node, the node the drag ends on is chosen, as after any drag, and not only
// highlighted; a double-click in place chooses nothing (clicks are the page's). Real clicks
// through the X server, where Qt makes the second press a double-click.
TEST(BaumwahlRegelTest, ZweitesDrueckenEinesDoppelklicksZieht) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  const struct {
    const char* name;
    int nach;  // the row the second press is let go on
    int gewaehlt;
  } faelle[] = {
      {"an Ort und Stelle", 0, 0},
      {"zum dritten Knoten gezogen", 2, 1},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    BaumFenster f(Baumwahl::Bewegung);
    ASSERT_TRUE(f.Zeigen());
    ASSERT_TRUE(EchteEingabe::Aktivieren(f.fenster.get()));
    ZweitesDrueckenZaehler doppelt(f.baum->viewport());
    const auto punkt = [&](int zeile) {
      return f.baum->viewport()->mapToGlobal(
          f.baum->visualItemRect(f.baum->topLevelItem(zeile)).center());
    };
    // a busy machine may stamp the second press after the interval: then it was no
    // double-click, and the input comes again
    for (int versuch = 0; versuch < 5 && doppelt.anzahl == 0; ++versuch) {
      f.baum->setCurrentItem(f.baum->topLevelItem(0));
      f.gewaehlt = 0;
      QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100);
      const QPoint von = punkt(0), nach = punkt(fall.nach);
      // xdotool waits for good for a move onto the point where the pointer is already
      QStringList eingabe{"mousemove"};
      if (QCursor::pos() != von) eingabe << "--sync";
      eingabe << QString::number(von.x()) << QString::number(von.y()) << "click" << "1"
              << "mousedown" << "1";
      if (nach != von)
        eingabe << "mousemove" << "--sync" << QString::number(nach.x())
                << QString::number(nach.y());
      eingabe << "mouseup" << "1";
      ASSERT_TRUE(EchteEingabe::Xdotool(eingabe));
    }
    ASSERT_GT(doppelt.anzahl, 0) << "keiner der Klicks wurde ein Doppelklick";
    EXPECT_EQ(f.baum->currentItem(), f.baum->topLevelItem(fall.nach));
    EXPECT_EQ(f.gewaehlt, fall.gewaehlt);
    if (fall.gewaehlt) {
      EXPECT_EQ(f.zuletzt, f.baum->topLevelItem(fall.nach)->text(0));
    }
  }
}
