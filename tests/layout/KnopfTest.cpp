// Hover rule of the colour scheme, the gradient on a window, and the clicks and keys that choose.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "Tastensteuerungen.h"
#include "TestUmgebung.h"
#include "data/Einstellungen.h"
#include "layout/Kontrast.h"
#include "layout/ui/Doppelklick.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "layout/ui/Knopf.h"

namespace {
void mausBewegen(QWidget* w) {
  QMouseEvent e(QEvent::MouseMove, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

class KnopfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    EinstellungenZuruecksetzen();
    Einst().intRot = 150;
    Einst().intGruen = 204;
    Einst().intBlau = 0;
    HelleFarbeAbleiten();
  }
  void TearDown() override { EinstellungenZuruecksetzen(); }
};

// A left mouse event at (10, 10) of w with the event time ms, as the X server stamps it.
void senden(QWidget* w, QEvent::Type t, quint64 ms) {
  const QPointF p(10, 10);
  QMouseEvent e(t, p, w->mapToGlobal(p), Qt::LeftButton,
                t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  e.setTimestamp(ms);
  QApplication::sendEvent(w, &e);
}
}  // namespace

TEST_F(KnopfTest, HoverHebtHervorUndHintergrundSetztZurueck) {
  QWidget dialog;
  auto* a = new Knopf(&dialog);
  auto* b = new Knopf(&dialog);
  TwipsSetzen(a, {0, 0, 1500, 600});
  TwipsSetzen(b, {1600, 0, 1500, 600});
  HoverRegelEinrichten(&dialog);
  dialog.show();
  EXPECT_EQ(a->BackColor(), QColor(150, 204, 0));

  mausBewegen(a);
  EXPECT_EQ(a->BackColor(), QColor(182, 236, 32));
  mausBewegen(b);  // the rule lights b but leaves a to the background
  EXPECT_EQ(b->BackColor(), QColor(182, 236, 32));
  EXPECT_EQ(a->BackColor(), QColor(182, 236, 32));
  mausBewegen(&dialog);
  EXPECT_EQ(a->BackColor(), QColor(150, 204, 0));
  EXPECT_EQ(b->BackColor(), QColor(150, 204, 0));

  // A button in another colour is not touched by the rule.
  b->BackColorSetzen(Qt::white);
  mausBewegen(b);
  EXPECT_EQ(b->BackColor(), QColor(Qt::white));
}

TEST_F(KnopfTest, MouseUpNurUeberDemKnopf) {
  Knopf k;
  k.resize(80, 30);
  int auf = 0;
  QObject::connect(&k, &Knopf::MouseUp, [&](Qt::MouseButton) { ++auf; });
  for (QPointF p : {QPointF(10, 10), QPointF(200, 10)}) {
    QMouseEvent druck(QEvent::MouseButtonPress, QPointF(10, 10), k.mapToGlobal(QPointF(10, 10)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&k, &druck);
    QMouseEvent los(QEvent::MouseButtonRelease, p, k.mapToGlobal(p), Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&k, &los);
  }
  EXPECT_EQ(auf, 1);
}

// A double-click on "Weiter": the first click changes the page, and the second lands on the
// button of the next page that now lies under the pointer ("Zurück", say). The second click
// presses neither that button nor the first one again.
TEST_F(KnopfTest, ZweiterKlickGehoertDemErstenKnopf) {
  DoppelklickRegelEinrichten();
  struct Fall {
    const char* name;
    bool seiteWechselt;      // a's release hides a and shows b in its place
    QEvent::Type zweiterDruck;  // how the second press comes (Qt may send either)
    quint64 abstand;          // ms from the first release to the second press
    int aufA, aufB;
  };
  const Fall faelle[] = {
      {"Doppelklick auf die nächste Seite", true, QEvent::MouseButtonDblClick, 100, 1, 0},
      {"als Druck auf die nächste Seite", true, QEvent::MouseButtonPress, 100, 1, 0},
      {"späterer Klick auf die nächste Seite", true, QEvent::MouseButtonPress, 2000, 1, 1},
      {"Doppelklick auf denselben Knopf", false, QEvent::MouseButtonDblClick, 100, 1, 0},
      {"zwei Klicks auf denselben Knopf", false, QEvent::MouseButtonPress, 2000, 2, 0},
  };
  quint64 zeit = 1'000'000;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    QWidget seite;
    auto* a = new Knopf(&seite);
    auto* b = new Knopf(&seite);
    a->setGeometry(0, 0, 80, 30);
    b->setGeometry(0, 0, 80, 30);
    b->hide();
    seite.show();
    int aufA = 0, aufB = 0;
    QObject::connect(a, &Knopf::MouseUp, [&](Qt::MouseButton) {
      if (++aufA == 1 && f.seiteWechselt) {
        a->hide();
        b->show();
      }
    });
    QObject::connect(b, &Knopf::MouseUp, [&](Qt::MouseButton) { ++aufB; });
    zeit += 10'000;
    senden(a, QEvent::MouseButtonPress, zeit);
    senden(a, QEvent::MouseButtonRelease, zeit + 50);
    QWidget* zweiter = f.seiteWechselt ? static_cast<QWidget*>(b) : a;
    senden(zweiter, f.zweiterDruck, zeit + 50 + f.abstand);
    senden(zweiter, QEvent::MouseButtonRelease, zeit + 100 + f.abstand);
    EXPECT_EQ(aufA, f.aufA);
    EXPECT_EQ(aufB, f.aufB);
    if (f.seiteWechselt) {  // the next click on the new page counts
      senden(b, QEvent::MouseButtonPress, zeit + 5000);
      senden(b, QEvent::MouseButtonRelease, zeit + 5050);
      EXPECT_EQ(aufB, f.aufB + 1);
    }
  }
}

namespace {
// Hears a widget's events after the application's filters had their say.
class Ohr : public QObject {
 public:
  Ohr(QWidget* w, std::function<void(QEvent::Type)> f) : QObject(w), f_(std::move(f)) {
    w->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    f_(e->type());
    return false;
  }

 private:
  std::function<void(QEvent::Type)> f_;
};
}  // namespace

// The second click on a control that is no button (a tree node, an option picture, a link)
// reaches it only when the control was in view, in the same window, before the first click.
TEST_F(KnopfTest, ZweiterKlickNurAufDasSchonGezeigte) {
  DoppelklickRegelEinrichten();
  enum class Erster { TrifftDasBild, ZeigtDasBild, OeffnetEinFenster, SchliesstSeinFenster };
  const struct {
    const char* name;
    Erster erster;
    int erreicht;  // events of the second click that reach the picture
  } faelle[] = {
      {"Doppelklick auf das Bild", Erster::TrifftDasBild, 2},
      {"Bild vom ersten Klick gezeigt", Erster::ZeigtDasBild, 0},
      {"Fenster vom ersten Klick geöffnet", Erster::OeffnetEinFenster, 0},
      {"Fenster vom ersten Klick geschlossen", Erster::SchliesstSeinFenster, 0},
  };
  quint64 zeit = 5'000'000;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    QWidget seite, fenster;
    for (QWidget* w : {&seite, &fenster}) w->setGeometry(100, 100, 200, 100);
    auto* knopf = new QLabel(&seite);  // what the first click lands on
    auto* bild = new QLabel(&seite);   // what lies under the pointer at the second
    auto* fensterBild = new QLabel(&fenster);
    for (QLabel* l : {knopf, bild, fensterBild}) l->setGeometry(0, 0, 80, 30);
    QWidget* erstesZiel = knopf;
    QWidget* zweitesZiel = bild;
    std::function<void()> wirkung = [] {};
    switch (f.erster) {
      case Erster::TrifftDasBild:
        erstesZiel = bild;
        break;
      case Erster::ZeigtDasBild:
        bild->hide();
        wirkung = [&] {
          knopf->hide();
          bild->show();
        };
        break;
      case Erster::OeffnetEinFenster:
        zweitesZiel = fensterBild;
        wirkung = [&] { fenster.show(); };
        break;
      case Erster::SchliesstSeinFenster:
        erstesZiel = fensterBild;
        fenster.show();
        wirkung = [&] { fenster.hide(); };
        break;
    }
    seite.show();
    new Ohr(erstesZiel, [&](QEvent::Type t) {
      if (t == QEvent::MouseButtonRelease) wirkung();
    });
    int erreicht = 0;
    new Ohr(zweitesZiel, [&](QEvent::Type t) {
      erreicht += t == QEvent::MouseButtonDblClick || t == QEvent::MouseButtonRelease;
    });
    zeit += 10'000;
    senden(erstesZiel, QEvent::MouseButtonPress, zeit);
    senden(erstesZiel, QEvent::MouseButtonRelease, zeit + 50);
    if (f.erster == Erster::TrifftDasBild) erreicht = 0;  // the first click's own release
    senden(zweitesZiel, QEvent::MouseButtonDblClick, zeit + 150);
    senden(zweitesZiel, QEvent::MouseButtonRelease, zeit + 200);
    EXPECT_EQ(erreicht, f.erreicht);
  }
}

// A control that holds the keyboard takes Space, Return and keypad Enter as a left click:
// once per stroke, however long the key is held, on the release that ends it (never on one
// of the repeats that a held key brings before it, about half a second into the hold), and
// only for a stroke that began on it. X sends each repeat as a release and a press of the same
// time, and on a busy machine Qt now and then hands the release on unmarked, its press a
// moment later: so a release is the key's own only once the next input is no such press, or
// once a short wait ran out. A key held since before the control had the keyboard repeats
// here; its release is no stroke. Neither is a stroke whose control lost the keyboard before
// the key came up, nor one whose control went out of view or away before its choice. The same
// for every control that chooses by keys: the wizard's buttons, the option pictures, the
// switches, the trees.
TEST_F(KnopfTest, TasteWirktWieLinkerKlick) {
  struct Anschlag {
    // a key's press or release (a press comes as Qt hands on one of the server's: first as
    // ShortcutOverride); FocusOut: the keyboard goes to another window; MouseButtonPress: a
    // click elsewhere in the window; None: the event loop turns once, running no wait out;
    // Timer: the event loop runs for a real kPauseMs, timers and all; Hide: the control goes
    // out of view; Close: its window closes; EnabledChange: it is disabled; DeferredDelete: it
    // is deleted
    QEvent::Type art;
    bool wiederholt = false;
    qint64 zeit = -1;  // the server's time; -1 a time of its own, 0 none (made in a program)
    int taste = 0;     // 0: the case's key
  };
  const Anschlag druecken{QEvent::KeyPress}, loslassen{QEvent::KeyRelease},
      haltenDruck{QEvent::KeyPress, true}, haltenLos{QEvent::KeyRelease, true},
      // a pair of X's repeat as Qt hands it on when the press came late
      ungemerktLos{QEvent::KeyRelease, false, 5000}, ungemerktDruck{QEvent::KeyPress, false, 5000},
      druckOhneZeit{QEvent::KeyPress, false, 0}, losOhneZeit{QEvent::KeyRelease, false, 0},
      // two keys in one millisecond: Return let go as Space goes down
      eingabeDruck{QEvent::KeyPress, false, -1, Qt::Key_Return},
      eingabeLos{QEvent::KeyRelease, false, 5000, Qt::Key_Return},
      leerGleichzeitig{QEvent::KeyPress, false, 5000},
      tab{QEvent::KeyPress, false, -1, Qt::Key_Tab}, tastaturWeg{QEvent::FocusOut},
      klickWoanders{QEvent::MouseButtonPress}, schleife{QEvent::None}, pause{QEvent::Timer},
      verborgen{QEvent::Hide}, fensterZu{QEvent::Close}, gesperrt{QEvent::EnabledChange},
      geloescht{QEvent::DeferredDelete};
  constexpr int kDanach = 0;  // a choice after the sequence, on the loop's turn or after the wait
  // A repeat's press that comes this late (as with twice the work of every core) still finds
  // its release waiting. The wait's timer may run out up to 5 % early: a row whose pause load
  // stretched past kPauseHoechstensMs from the release on says nothing, and runs again.
  constexpr int kPauseMs = 40;
  constexpr int kPauseHoechstensMs = 70;
  const struct {
    const char* was;
    int taste;
    Qt::KeyboardModifiers mod;
    QList<Anschlag> folge;
    bool aktiv;
    QList<int> wahl;  // the choices, each by the event of the sequence it came with (from 1)
  } faelle[] = {
      {"Leertaste", Qt::Key_Space, Qt::NoModifier, {druecken, loslassen}, true, {kDanach}},
      {"Eingabe", Qt::Key_Return, Qt::NoModifier, {druecken, loslassen}, true, {kDanach}},
      {"Ziffernblock-Eingabe", Qt::Key_Enter, Qt::KeypadModifier, {druecken, loslassen}, true,
       {kDanach}},
      {"gehalten", Qt::Key_Space, Qt::NoModifier,
       {druecken, haltenLos, haltenDruck, haltenLos, haltenDruck, loslassen}, true, {kDanach}},
      {"Eingabe gehalten", Qt::Key_Return, Qt::NoModifier,
       {druecken, haltenLos, haltenDruck, loslassen}, true, {kDanach}},
      {"nur losgelassen", Qt::Key_Return, Qt::NoModifier, {loslassen}, true, {}},
      {"gehalten, ein Paar ungemerkt", Qt::Key_Space, Qt::NoModifier,
       {druecken, haltenLos, haltenDruck, ungemerktLos, ungemerktDruck, haltenLos, haltenDruck,
        loslassen},
       true, {kDanach}},
      {"gehalten, ein Paar ungemerkt, sein Druck kommt später", Qt::Key_Return, Qt::NoModifier,
       {druecken, haltenLos, haltenDruck, ungemerktLos, schleife, ungemerktDruck, haltenLos,
        haltenDruck, loslassen},
       true, {kDanach}},
      {"gehalten, ein Paar ungemerkt, sein Druck kommt 40 ms später", Qt::Key_Space,
       Qt::NoModifier,
       {druecken, haltenLos, haltenDruck, ungemerktLos, pause, ungemerktDruck, haltenLos,
        haltenDruck, loslassen},
       true, {kDanach}},
      {"schon vorher gehalten", Qt::Key_Space, Qt::NoModifier,
       {haltenDruck, haltenLos, haltenDruck, loslassen}, true, {}},
      {"schon vorher gehalten, ein Paar ungemerkt", Qt::Key_Return, Qt::NoModifier,
       {haltenLos, haltenDruck, ungemerktLos, ungemerktDruck, haltenLos, haltenDruck, loslassen},
       true, {}},
      {"gehalten, bis die Tastatur woandershin geht", Qt::Key_Space, Qt::NoModifier,
       {druecken, haltenLos, haltenDruck, haltenLos, haltenDruck, tastaturWeg}, true, {}},
      {"Eingabe gehalten, die Tastatur geht und kommt wieder", Qt::Key_Return, Qt::NoModifier,
       {druecken, haltenLos, haltenDruck, tastaturWeg, haltenLos, haltenDruck, loslassen}, true,
       {}},
      {"gedrückt, die Tastatur geht und kommt wieder", Qt::Key_Space, Qt::NoModifier,
       {druecken, tastaturWeg, loslassen}, true, {}},
      {"losgelassen, gleich danach Tab", Qt::Key_Space, Qt::NoModifier, {druecken, loslassen, tab},
       true, {3}},
      {"losgelassen, gleich danach ein Klick woandershin", Qt::Key_Return, Qt::NoModifier,
       {druecken, loslassen, klickWoanders}, true, {3}},
      // the keyboard leaves within Qt's own focus change: the choice comes after it
      {"losgelassen, gleich danach geht die Tastatur woandershin", Qt::Key_Space, Qt::NoModifier,
       {druecken, loslassen, tastaturWeg}, true, {kDanach}},
      {"losgelassen, die Tastatur geht, gleich danach ein Klick", Qt::Key_Return, Qt::NoModifier,
       {druecken, loslassen, tastaturWeg, klickWoanders}, true, {4}},
      {"losgelassen, gleich danach verborgen", Qt::Key_Space, Qt::NoModifier,
       {druecken, loslassen, verborgen}, true, {}},
      {"losgelassen, gleich danach geht das Fenster zu", Qt::Key_Space, Qt::NoModifier,
       {druecken, loslassen, fensterZu}, true, {}},
      {"losgelassen, gleich danach gesperrt", Qt::Key_Return, Qt::NoModifier,
       {druecken, loslassen, gesperrt}, true, {}},
      {"losgelassen, gleich danach gelöscht", Qt::Key_Return, Qt::NoModifier,
       {druecken, loslassen, geloescht}, true, {}},
      {"zweimal", Qt::Key_Space, Qt::NoModifier, {druecken, loslassen, druecken, loslassen}, true,
       {3, kDanach}},
      {"zweimal ohne Zeit", Qt::Key_Space, Qt::NoModifier,
       {druckOhneZeit, losOhneZeit, druckOhneZeit, losOhneZeit}, true, {2, 4}},
      {"Eingabe los, Leertaste zur selben Zeit gedrückt", Qt::Key_Space, Qt::NoModifier,
       {eingabeDruck, eingabeLos, leerGleichzeitig, loslassen}, true, {3, kDanach}},
      {"gesperrt", Qt::Key_Space, Qt::NoModifier, {druecken, loslassen}, false, {}},
      {"Escape", Qt::Key_Escape, Qt::NoModifier, {druecken, loslassen}, true, {}},
      {"Buchstabe", Qt::Key_A, Qt::NoModifier, {druecken, loslassen}, true, {}},
  };
  for (const TastenSteuerung& s : kTastenSteuerungen) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(s.name) + ", " + f.was);
      bool pauseZuLang = false;
      const auto zeile = [&] {
        QList<int> wahlen;
        int laufend = kDanach;  // the event of the sequence being handled
        QList<Qt::MouseButton> mouseUp;
        QWidget fenster;
        QPointer<QWidget> w = s.bauen(&fenster, [&] { wahlen << laufend; });
        auto* woanders = new QLineEdit(&fenster);
        auto* k = qobject_cast<Knopf*>(w.data());
        // Qt takes the keyboard from a control that is disabled; only the button asks itself
        if (!f.aktiv && !k) return;
        w->setEnabled(f.aktiv);
        if (k) QObject::connect(k, &Knopf::MouseUp, [&](Qt::MouseButton b) { mouseUp << b; });
        // the control holds the keyboard, so that the events of its leaving are Qt's own
        fenster.show();
        fenster.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenster, MitZeitfaktor(5000)));
        w->setFocus(Qt::TabFocusReason);
        quint64 zeit = 1000;
        const auto taste = [&](QWidget* ziel, QEvent::Type art, int taste,
                               Qt::KeyboardModifiers mod, bool wiederholt, qint64 t) {
          zeit += 40;
          const quint64 stempel = t < 0 ? zeit : quint64(t);
          if (art == QEvent::KeyPress) {
            QKeyEvent vorab(QEvent::ShortcutOverride, taste, mod, QString(), wiederholt);
            vorab.setTimestamp(stempel);
            QApplication::sendEvent(ziel, &vorab);
          }
          QKeyEvent e(art, taste, mod, QString(), wiederholt);
          e.setTimestamp(stempel);
          QApplication::sendEvent(ziel, &e);
        };
        QElapsedTimer seitVorigem;  // since the sequence's event before started
        for (qsizetype i = 0; i < f.folge.size() && w; ++i) {
          const Anschlag& a = f.folge[i];
          laufend = int(i) + 1;
          if (a.art == QEvent::Timer) {
            QEventLoop warten;
            QTimer::singleShot(kPauseMs, Qt::PreciseTimer, &warten, &QEventLoop::quit);
            warten.exec();
            if (seitVorigem.elapsed() > kPauseHoechstensMs) {
              pauseZuLang = true;
              return;
            }
          }
          seitVorigem.start();
          switch (a.art) {
            case QEvent::FocusOut: {
              QFocusEvent e(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
              QApplication::sendEvent(w, &e);
              break;
            }
            case QEvent::MouseButtonPress:
              for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                zeit += 40;
                senden(woanders, t, zeit);
              }
              break;
            case QEvent::None:
              QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
              break;
            case QEvent::Timer:  // above
              break;
            case QEvent::Hide:
              w->hide();
              break;
            case QEvent::Close:
              fenster.close();
              break;
            case QEvent::EnabledChange:
              w->setEnabled(false);
              break;
            case QEvent::DeferredDelete:
              delete w;
              break;
            default:
              taste(w, a.art, a.taste ? a.taste : f.taste, f.mod, a.wiederholt, a.zeit);
          }
          laufend = kDanach;
        }
        // a button comes up with its key, before the choice
        if (k && w) {
          EXPECT_FALSE(k->isDown());
        }
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return wahlen.size() >= f.wahl.size(); }, MitZeitfaktor(5000)));
        // One more stroke, and its choice after the wait: by then a choice left over from the
        // sequence would have come as well, or it came with this stroke's press. On a control of
        // the same kind where the sequence deleted its own.
        QWidget* danach = w ? w.data() : s.bauen(&fenster, [&] { wahlen << laufend; });
        fenster.show();
        danach->show();
        danach->setEnabled(true);
        laufend = -1;
        taste(danach, QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, false, -1);
        taste(danach, QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, false, -1);
        laufend = kDanach;
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return wahlen.size() > f.wahl.size(); }, MitZeitfaktor(5000)));
        EXPECT_EQ(wahlen, f.wahl + QList<int>{kDanach});
        if (k && w) {
          EXPECT_EQ(mouseUp, QList<Qt::MouseButton>(wahlen.size(), Qt::LeftButton));
        }
      };
      const QDeadlineTimer frist(MitZeitfaktor(10000));
      do {
        pauseZuLang = false;
        zeile();
      } while (pauseZuLang && !HasFatalFailure() && !frist.hasExpired());
      EXPECT_FALSE(pauseZuLang) << "die Pause dauerte jedes Mal länger als " << kPauseHoechstensMs
                                << " ms";
    }
  }
}

// A button whose choice ends its window (as a dialog's answer does), the choice made when the
// next input comes: a click on that window, which then finds nothing left to receive it.
TEST_F(KnopfTest, TastenwahlUeberlebtDasEndeSeinesFensters) {
  QPointer<QWidget> fenster = new QWidget;
  fenster->setAttribute(Qt::WA_DeleteOnClose);
  auto* knopf = new Knopf(fenster);
  knopf->setGeometry(0, 0, 80, 30);
  int klicks = 0;
  QObject::connect(knopf, &QAbstractButton::clicked, [&] {
    ++klicks;
    // the window goes while the choice still runs
    QTimer::singleShot(0, fenster, &QWidget::close);
    EXPECT_TRUE(QTest::qWaitFor([&] { return fenster.isNull(); }, MitZeitfaktor(5000)));
  });
  fenster->show();
  quint64 zeit = 1000;
  for (QEvent::Type art : {QEvent::KeyPress, QEvent::KeyRelease}) {
    QKeyEvent e(art, Qt::Key_Space, Qt::NoModifier);
    e.setTimestamp(zeit += 40);
    QApplication::sendEvent(knopf, &e);
  }
  EXPECT_EQ(klicks, 0);
  senden(fenster, QEvent::MouseButtonPress, zeit += 40);
  EXPECT_EQ(klicks, 1);
  EXPECT_TRUE(fenster.isNull());
  delete fenster;
}

// A choice that ends the window of its control at once (and the control with it), and goes on
// after that: when the wait after the release runs out, with the next input (a Tab on the
// control, a click elsewhere in the window, each of which then finds nothing left to receive
// it), or at the release itself (a stroke made inside a program, without time). Neither the
// stroke's wait nor the control is touched once the choice has run. Every kind of control
// that chooses by keys.
TEST_F(KnopfTest, TastenwahlUeberlebtDasEndeIhrerSteuerung) {
  enum class Weg { FristLaeuftAb, Tab, KlickWoanders, OhneZeit };
  const struct {
    const char* name;
    Weg weg;
  } wege[] = {
      {"nach der Wartezeit", Weg::FristLaeuftAb},
      {"mit dem Tab danach", Weg::Tab},
      {"mit einem Klick woandershin", Weg::KlickWoanders},
      {"ohne Zeit, beim Loslassen", Weg::OhneZeit},
  };
  for (const TastenSteuerung& s : kTastenSteuerungen) {
    for (const auto& fall : wege) {
      SCOPED_TRACE(std::string(s.name) + ", " + fall.name);
      QPointer<QWidget> fenster = new QWidget;
      int gewaehlt = 0;
      QPointer<QWidget> steuerung = s.bauen(fenster, [&fenster, &gewaehlt] {
        delete fenster;
        ++gewaehlt;
      });
      auto* woanders = new QLineEdit(fenster);
      fenster->show();
      fenster->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(fenster, MitZeitfaktor(5000)));
      steuerung->setFocus(Qt::TabFocusReason);
      quint64 zeit = fall.weg == Weg::OhneZeit ? 0 : 1000;
      // a press as Qt hands it on: first as ShortcutOverride, which may already choose
      const auto druecken = [&](int taste) {
        for (QEvent::Type art : {QEvent::ShortcutOverride, QEvent::KeyPress}) {
          if (!steuerung) return;
          QKeyEvent e(art, taste, Qt::NoModifier);
          e.setTimestamp(zeit);
          QApplication::sendEvent(steuerung, &e);
        }
      };
      druecken(Qt::Key_Space);
      QKeyEvent los(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
      los.setTimestamp(zeit ? zeit += 40 : 0);
      QApplication::sendEvent(steuerung, &los);
      switch (fall.weg) {
        case Weg::FristLaeuftAb:
          EXPECT_TRUE(QTest::qWaitFor([&] { return gewaehlt > 0; }, MitZeitfaktor(5000)));
          break;
        case Weg::Tab:
          EXPECT_EQ(gewaehlt, 0);
          zeit += 40;
          druecken(Qt::Key_Tab);
          break;
        case Weg::KlickWoanders:
          EXPECT_EQ(gewaehlt, 0);
          senden(woanders, QEvent::MouseButtonPress, zeit += 40);
          break;
        case Weg::OhneZeit:
          break;
      }
      EXPECT_EQ(gewaehlt, 1);
      EXPECT_TRUE(fenster.isNull());
      EXPECT_TRUE(steuerung.isNull());
      delete fenster;
    }
  }
}

TEST_F(KnopfTest, FarbverlaufAlsFensterhintergrund) {
  QWidget w;
  w.resize(40, 128);
  FarbverlaufZeichnen(&w);
  const QImage bild = w.palette().brush(QPalette::Window).textureImage();
  ASSERT_EQ(bild.height(), 128);
  EXPECT_EQ(bild.pixelColor(0, 0), QColor(151, 205, 1));
  EXPECT_EQ(bild.pixelColor(0, 64), QColor(181, 235, 31));
  EXPECT_EQ(bild.pixelColor(0, 127), QColor(150, 204, 0));
  // Painting twice gives the same picture.
  FarbverlaufZeichnen(&w);
  EXPECT_EQ(w.palette().brush(QPalette::Window).textureImage(), bild);
}

TEST_F(KnopfTest, LangeBeschriftungBrichtUm) {
  Knopf k;
  k.setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  k.CaptionSetzen("Analysenwerte eintragen");
  k.resize(400, 60);
  k.show();
  EXPECT_EQ(k.text(), "Analysenwerte eintragen");
  k.resize(k.fontMetrics().horizontalAdvance("Analysenwerte eintragen") / 2 + 30, 60);
  EXPECT_EQ(k.text(), "Analysenwerte\neintragen");
  EXPECT_EQ(k.Caption(), "Analysenwerte eintragen");
  // a caption given with setText() is kept through later resizes
  k.setText("Weiter");
  k.resize(80, 60);
  EXPECT_EQ(k.text(), "Weiter");
  EXPECT_EQ(k.Caption(), "Weiter");
  // a word too wide for the button is left out, not cut, and comes back with the room
  k.resize(k.fontMetrics().horizontalAdvance("Weiter") / 2, 60);
  EXPECT_EQ(k.text(), "");
  EXPECT_EQ(k.Caption(), "Weiter");
  k.resize(80, 60);
  EXPECT_EQ(k.text(), "Weiter");
}

// Disabled text on a painted window, in its boxes and on a disabled button keeps a contrast
// of 4.5 : 1 against whatever it stands on, for the default scheme and a dark one.
TEST_F(KnopfTest, DeaktivierterTextBleibtLesbar) {
  for (const QColor& haupt : {QColor(150, 204, 0), QColor(40, 60, 110)}) {
    Einst().intRot = static_cast<qint16>(haupt.red());
    Einst().intGruen = static_cast<qint16>(haupt.green());
    Einst().intBlau = static_cast<qint16>(haupt.blue());
    HelleFarbeAbleiten();
    QWidget seite;
    seite.resize(400, 300);
    FarbverlaufZeichnen(&seite);
    const QPalette p = seite.palette();
    const QImage bild = p.brush(QPalette::Window).texture().toImage();
    for (int y = 0; y < bild.height(); y += 5)
      EXPECT_GE(Kontrast(p.color(QPalette::Disabled, QPalette::WindowText), bild.pixelColor(0, y)), 4.5)
          << haupt.name().toStdString() << " " << y;
    EXPECT_GE(Kontrast(p.color(QPalette::Disabled, QPalette::Text), p.color(QPalette::Disabled, QPalette::Base)), 4.5);
    Knopf k;
    k.BackColorSetzen(haupt);
    EXPECT_TRUE(k.styleSheet().contains(":disabled { color: " + LesbaresGrau({haupt}).name()));
  }
}
