// The tree rule (BaumWahlEinrichten) around the events a tree gets besides the user's: the
// ones its viewport gets for itself, and the last ones of a tree that is being destroyed. Run
// in the sanitizer build (scripts/test-sanitizer), a slip here is a report as well.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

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
    if (!QTest::qWaitForWindowActive(fenster.get())) return false;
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
         EXPECT_TRUE(QTest::qWaitForWindowActive(anderes.get()));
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
