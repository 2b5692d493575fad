// The choosing controls with real input on a real X server. A button whose click ends its own
// window: the window closed by the window manager while the click's work still runs, as a long
// job's pauses let a close request in. The release is over without touching the button that
// went with its window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QWidget>

#include "EchteEingabe.h"
#include "Tastensteuerungen.h"
#include "layout/ui/Knopf.h"

TEST(KnopfFensterTest, KlickUeberlebtDasEndeSeinesFensters) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  QPointer<QWidget> fenster = new QWidget;
  fenster->setAttribute(Qt::WA_DeleteOnClose);
  fenster->setWindowTitle("Knopf");
  fenster->resize(300, 120);
  auto* knopf = new Knopf(fenster);
  knopf->setGeometry(20, 20, 160, 40);
  int klicks = 0;
  bool zuEnde = false;
  QObject::connect(knopf, &QAbstractButton::clicked, [&] {
    ++klicks;
    // the user closes the window meanwhile; its deletion comes within the click's own wait
    EchteEingabe::SchliessenAnfordern(fenster);
    zuEnde = EchteEingabe::WartenBis([&] { return fenster.isNull(); }, 5000);
  });
  fenster->show();
  ASSERT_TRUE(EchteEingabe::Aktivieren(fenster));
  ASSERT_TRUE(EchteEingabe::Klick(knopf));
  EXPECT_EQ(klicks, 1);
  EXPECT_TRUE(zuEnde) << "das Fenster wurde nicht geschlossen";
  delete fenster;
}

// Space and Return held on a control with real keys, so that the X server repeats them there
// as a user's held key (from about half a second on, each repeat a release and a press): the
// control chooses nothing before the key comes up, then once. A click elsewhere meanwhile
// takes the keyboard, and the hold chooses nothing at all. Every kind of control that chooses
// by keys.
TEST(KnopfFensterTest, GehalteneTasteWaehltErstBeimLoslassen) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  // the key comes up whatever fails below: a key left down would type into the next case
  struct GehalteneTaste {
    QString taste;
    bool unten = false;
    bool runter() { return unten = EchteEingabe::Xdotool({"keydown", taste}, 40); }
    bool hoch() {
      unten = false;
      return EchteEingabe::Xdotool({"keyup", taste});
    }
    ~GehalteneTaste() {
      if (unten) hoch();
    }
  };
  // The held key's events on the control, seen before the control handles them, and the
  // choices by the event that made them.
  struct Anschlaege : QObject {
    int taste = 0;
    int druecke = 0;     // the presses, the server's repeats among them
    int ungemerkt = 0;   // releases of the held key that Qt did not mark as repeats
    int gewaehlt = 0;
    int wiederholung = 0;  // choices made by a press or a marked repeat
    bool haelt = true;   // the test still holds the key
    QEvent::Type art = QEvent::None;
    bool wiederholt = false;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease) return false;
      const auto* k = static_cast<QKeyEvent*>(e);
      if (k->key() != taste) return false;
      art = e->type();
      wiederholt = k->isAutoRepeat();
      druecke += art == QEvent::KeyPress;
      ungemerkt += haelt && art == QEvent::KeyRelease && !wiederholt;
      return false;
    }
    void Gewaehlt() {
      ++gewaehlt;
      wiederholung += art != QEvent::KeyRelease || wiederholt;
    }
  };
  const struct {
    const char* name;
    int qtTaste;
  } tasten[] = {{"space", Qt::Key_Space}, {"Return", Qt::Key_Return}};
  for (const TastenSteuerung& s : kTastenSteuerungen) {
    for (const auto& t : tasten) {
      for (const bool woandersKlicken : {false, true}) {
        SCOPED_TRACE(std::string(s.name) + ", " + t.name +
                     (woandersKlicken ? ", Klick woandershin" : ""));
        QWidget fenster;
        fenster.setWindowTitle("Gehaltene Taste");
        fenster.resize(400, 200);
        Anschlaege anschlaege;
        anschlaege.taste = t.qtTaste;
        QWidget* w = s.bauen(&fenster, [&anschlaege] { anschlaege.Gewaehlt(); });
        w->setGeometry(20, 20, 160, 120);
        auto* woanders = new QLineEdit(&fenster);  // takes the keyboard by a click
        woanders->setGeometry(220, 20, 160, 30);
        fenster.show();
        ASSERT_TRUE(EchteEingabe::Aktivieren(&fenster));
        w->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(EchteEingabe::WartenBis([w] { return QApplication::focusWidget() == w; }));
        w->installEventFilter(&anschlaege);

        GehalteneTaste taste{t.name};
        ASSERT_TRUE(taste.runter());
        EXPECT_TRUE(EchteEingabe::WartenBis([&anschlaege] { return anschlaege.druecke >= 3; }))
            << "die gehaltene Taste wiederholt sich nicht";
        if (woandersKlicken) {
          ASSERT_TRUE(EchteEingabe::Klick(woanders, QPoint(-1, -1), 1, 1, 40));
          ASSERT_TRUE(EchteEingabe::WartenBis(
              [woanders] { return QApplication::focusWidget() == woanders; }));
        }
        anschlaege.haelt = false;
        // also when Qt handed on a repeat's release unmarked (now and then on a busy machine)
        EXPECT_EQ(anschlaege.gewaehlt, 0)
            << "gewählt, während die Taste noch unten ist; Wiederholungen ohne Merkmal: "
            << anschlaege.ungemerkt;
        ASSERT_TRUE(taste.hoch());
        // the release is the key's own once no repeat's press followed it
        if (!woandersKlicken) {
          EXPECT_TRUE(EchteEingabe::WartenBis([&anschlaege] { return anschlaege.gewaehlt > 0; }))
              << "nicht gewählt, als die Taste hochkam";
        }
        EXPECT_EQ(anschlaege.wiederholung, 0) << "gewählt, während die Taste noch unten war";
        EXPECT_EQ(anschlaege.gewaehlt, woandersKlicken ? 0 : 1);
        w->removeEventFilter(&anschlaege);
      }
    }
  }
}

// Space or Return let go and Tab pressed at once after it, with real keys: the release counts
// as the key's own when the Tab comes, and the control that had the keyboard chooses, once,
// while the next one, where the Tab takes the keyboard, chooses nothing of it. Every kind of
// control that chooses by keys.
TEST(KnopfFensterTest, LoslassenUndGleichTabWaehltDort) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  for (const TastenSteuerung& s : kTastenSteuerungen) {
    for (const char* taste : {"space", "Return"}) {
      SCOPED_TRACE(std::string(s.name) + ", " + taste);
      QWidget fenster;
      fenster.setWindowTitle("Loslassen und Tab");
      fenster.resize(400, 200);
      int gewaehlt[2] = {0, 0};
      QWidget* erste = s.bauen(&fenster, [&gewaehlt] { ++gewaehlt[0]; });
      QWidget* zweite = s.bauen(&fenster, [&gewaehlt] { ++gewaehlt[1]; });
      erste->setGeometry(20, 20, 160, 120);
      zweite->setGeometry(220, 20, 160, 120);
      fenster.show();
      ASSERT_TRUE(EchteEingabe::Aktivieren(&fenster));
      erste->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(
          EchteEingabe::WartenBis([erste] { return QApplication::focusWidget() == erste; }));

      ASSERT_TRUE(EchteEingabe::Xdotool({"key", "--delay", "0", taste, "Tab"}));
      EXPECT_TRUE(EchteEingabe::WartenBis([&gewaehlt] { return gewaehlt[0] > 0; }))
          << "nicht gewählt";
      ASSERT_TRUE(
          EchteEingabe::WartenBis([zweite] { return QApplication::focusWidget() == zweite; }));
      // a stroke on the next control: a choice the first one had left would come before its own
      ASSERT_TRUE(EchteEingabe::Taste("space"));
      EXPECT_TRUE(EchteEingabe::WartenBis([&gewaehlt] { return gewaehlt[1] > 0; }));
      EXPECT_EQ(gewaehlt[0], 1);
      EXPECT_EQ(gewaehlt[1], 1);
    }
  }
}

// A stroke of Space with real keys whose choice ends the control's window: the user closes it
// through the window manager while the choice's work still waits (as a long job's pauses let
// a close request in), and the choice goes on once it went. The choice comes when the wait
// after the release runs out, or with the Tab pressed at once after it, which then finds
// nothing left to receive it. Nothing of the control or its stroke is touched after that.
// Every kind of control that chooses by keys.
TEST(KnopfFensterTest, TastenwahlUeberlebtDasEndeIhresFensters) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  const struct {
    const char* name;
    QStringList tasten;
  } wege[] = {
      {"nach der Wartezeit", {"key", "space"}},
      {"mit dem Tab danach", {"key", "--delay", "0", "space", "Tab"}},
  };
  for (const TastenSteuerung& s : kTastenSteuerungen) {
    for (const auto& weg : wege) {
      SCOPED_TRACE(std::string(s.name) + ", " + weg.name);
      QPointer<QWidget> fenster = new QWidget;
      fenster->setAttribute(Qt::WA_DeleteOnClose);
      fenster->setWindowTitle("Wahl schließt das Fenster");
      fenster->resize(400, 200);
      int gewaehlt = 0;
      bool zuEnde = false;
      QWidget* w = s.bauen(fenster, [&fenster, &gewaehlt, &zuEnde] {
        ++gewaehlt;
        EchteEingabe::SchliessenAnfordern(fenster);
        zuEnde = EchteEingabe::WartenBis([&fenster] { return fenster.isNull(); });
      });
      w->setGeometry(20, 20, 160, 120);
      (new QLineEdit(fenster))->setGeometry(220, 20, 160, 30);  // where the Tab goes
      fenster->show();
      ASSERT_TRUE(EchteEingabe::Aktivieren(fenster));
      w->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(EchteEingabe::WartenBis([w] { return QApplication::focusWidget() == w; }));

      ASSERT_TRUE(EchteEingabe::Xdotool(weg.tasten));
      EXPECT_TRUE(EchteEingabe::WartenBis([&gewaehlt] { return gewaehlt > 0; })) << "nicht gewählt";
      EXPECT_TRUE(EchteEingabe::WartenBis([&fenster] { return fenster.isNull(); }));
      EXPECT_EQ(gewaehlt, 1);
      EXPECT_TRUE(zuEnde) << "das Fenster wurde nicht geschlossen";
      delete fenster;
    }
  }
}

// A stroke of Space with real keys whose choice ends the control's window, and the keyboard
// taken from the control at once, within the wait after the release: by a click on another
// button of the window, by a click on a button of another window of the program, or by the
// window manager activating that window. Qt takes the keyboard within its handling of the
// click or of the activation and goes on with the widgets and windows it held before: the
// choice comes once, before the click acts (the button of the window that went is not
// pressed, the other one after the choice), and nothing it ended is touched after it. Every
// kind of control that chooses by keys.
TEST(KnopfFensterTest, TastenwahlVorDemFokuswechsel) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  enum class Weg { KlickImFenster, KlickImAnderen, AnderesAktiviert };
  const struct {
    const char* name;
    Weg weg;
    QStringList folge;
  } wege[] = {
      {"Klick im selben Fenster", Weg::KlickImFenster, {"gewählt"}},
      {"Klick in ein anderes Fenster", Weg::KlickImAnderen, {"gewählt", "Klick im anderen"}},
      {"anderes Fenster aktiviert", Weg::AnderesAktiviert, {"gewählt"}},
  };
  for (const TastenSteuerung& s : kTastenSteuerungen) {
    for (const auto& weg : wege) {
      SCOPED_TRACE(std::string(s.name) + ", " + weg.name);
      QStringList folge;
      QWidget anderes;
      anderes.setWindowTitle("Anderes Fenster");
      anderes.setGeometry(600, 80, 300, 120);
      auto* andererKnopf = new QPushButton("Anderer", &anderes);
      andererKnopf->setGeometry(20, 20, 160, 40);
      QObject::connect(andererKnopf, &QPushButton::pressed, [&folge] { folge << "Klick im anderen"; });
      anderes.show();

      QPointer<QWidget> fenster = new QWidget;
      fenster->setAttribute(Qt::WA_DeleteOnClose);
      fenster->setWindowTitle("Wahl schließt das Fenster");
      fenster->setGeometry(80, 80, 400, 200);
      bool zuEnde = false;
      QWidget* w = s.bauen(fenster, [&fenster, &folge, &zuEnde] {
        folge << "gewählt";
        fenster->close();
        zuEnde = EchteEingabe::WartenBis([&fenster] { return fenster.isNull(); });
      });
      w->setGeometry(20, 20, 160, 120);
      auto* knopf = new QPushButton("Daneben", fenster);  // takes the keyboard by a click
      knopf->setGeometry(220, 20, 160, 40);
      QObject::connect(knopf, &QPushButton::pressed, [&folge] { folge << "Klick im Fenster"; });
      fenster->show();
      ASSERT_TRUE(EchteEingabe::Aktivieren(fenster));
      w->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(EchteEingabe::WartenBis([w] { return QApplication::focusWidget() == w; }));

      QStringList eingabe{"key", "--delay", "0", "space"};
      if (weg.weg == Weg::AnderesAktiviert) {
        eingabe << "windowactivate" << QString::number(anderes.winId());
      } else {
        // the pointer waits where it clicks, so the click follows the release at once
        QWidget* ziel = weg.weg == Weg::KlickImFenster ? static_cast<QWidget*>(knopf) : andererKnopf;
        const QPoint p = ziel->mapToGlobal(ziel->rect().center());
        if (QCursor::pos() != p) {
          ASSERT_TRUE(EchteEingabe::Xdotool(
              {"mousemove", "--sync", QString::number(p.x()), QString::number(p.y())}, 50));
        }
        eingabe << "click" << "1";
      }
      ASSERT_TRUE(EchteEingabe::Xdotool(eingabe));
      EXPECT_TRUE(EchteEingabe::WartenBis([&folge] { return !folge.isEmpty(); })) << "nicht gewählt";
      EXPECT_TRUE(EchteEingabe::WartenBis([&fenster] { return fenster.isNull(); }));
      EXPECT_TRUE(zuEnde) << "das Fenster wurde nicht geschlossen";
      if (weg.weg == Weg::KlickImAnderen) {
        EXPECT_TRUE(EchteEingabe::WartenBis([&folge] { return folge.size() >= 2; }));
      }
      EXPECT_EQ(folge, weg.folge);
      delete fenster;
    }
  }
}

// Space or Return let go and at once a key that is a shortcut of the window (one without a
// modifier, whose press comes as the shortcut alone), with real keys: the control chooses
// first, once, as it would have on a machine at rest, and then the shortcut acts. Every kind
// of control that chooses by keys.
TEST(KnopfFensterTest, LoslassenUndGleichEinKuerzelWaehltZuerst) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  for (const TastenSteuerung& s : kTastenSteuerungen) {
    for (const char* taste : {"space", "Return"}) {
      SCOPED_TRACE(std::string(s.name) + ", " + taste);
      QWidget fenster;
      fenster.setWindowTitle("Loslassen und Kürzel");
      fenster.resize(400, 200);
      QStringList folge;
      QWidget* w = s.bauen(&fenster, [&folge] { folge << "gewählt"; });
      w->setGeometry(20, 20, 160, 120);
      auto* kuerzel = new QShortcut(QKeySequence(Qt::Key_F5), &fenster);
      QObject::connect(kuerzel, &QShortcut::activated, [&folge] { folge << "Kürzel"; });
      fenster.show();
      ASSERT_TRUE(EchteEingabe::Aktivieren(&fenster));
      w->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(EchteEingabe::WartenBis([w] { return QApplication::focusWidget() == w; }));

      ASSERT_TRUE(EchteEingabe::Xdotool({"key", "--delay", "0", taste, "F5"}));
      EXPECT_TRUE(EchteEingabe::WartenBis([&folge] { return folge.size() >= 2; }));
      EXPECT_EQ(folge, (QStringList{"gewählt", "Kürzel"}));
    }
  }
}
