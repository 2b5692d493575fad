// The update's progress window: its design, its texts during a run, its OK button.
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include "EchteEingabe.h"
#include "ErsatzOeffner.h"
#include "ServerTestUmgebung.h"
#include "data/Einstellungen.h"
#include "data/ServerZugang.h"
#include "data/ui/frmUpdate.h"
#include "platform/Dialoge.h"

namespace {
void warten(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
}
}  // namespace

class frmUpdateOhneServer : public TestUmgebung {};

TEST_F(frmUpdateOhneServer, EntwurfInTwips) {
  Einst().intRot = 150;
  Einst().intGruen = 204;
  Einst().intBlau = 0;
  HelleFarbeAbleiten();
  frmUpdate f;
  EXPECT_EQ(f.windowTitle(), " Datenbank Update");
  EXPECT_EQ(f.width(), 293);   // 4395 twips
  EXPECT_EQ(f.height(), 200);  // OK top + two button heights
  EXPECT_EQ(f.ancKopieren->geometry(), QRect(18, 8, 257, 41));
  EXPECT_EQ(f.lblUpdate->geometry(), QRect(18, 90, 257, 41));
  EXPECT_EQ(f.cmdOK->geometry(), QRect(226, 134, 49, 33));
  EXPECT_TRUE(f.cmdOK->isHidden());
  EXPECT_EQ(f.palette().color(QPalette::Window), QColor(182, 236, 32));
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST_F(frmUpdateOhneServer, WarteanzeigeSpieltDenGeoeffnetenClip) {
  Warteanzeige w;
  w.resize(257, 41);
  EXPECT_FALSE(w.laeuft());
  w.Oeffnen(kClipLaden);
  EXPECT_EQ(w.art(), Warteanzeige::Art::Laden);
  w.Oeffnen(kClipVerbinden);
  EXPECT_EQ(w.art(), Warteanzeige::Art::Verbinden);
  EXPECT_TRUE(w.laeuft());
  warten(300);
  EXPECT_GT(w.schritt(), 0);
  const QImage bild = w.grab().toImage();  // paints without trouble
  EXPECT_FALSE(bild.isNull());
}

// Every closing text the update can end with shows whole in its window on a real screen:
// each line of the text lies inside the part of the text box that shows, the box inside
// the window and clear of the OK button, the window with its frame inside the screen's work
// area. Only a text taller than the whole work area scrolls, to its last line. The download
// page of the notice of a newer version opens with a click, and from the keyboard.
TEST_F(frmUpdateOhneServer, SchlusstextGanzSichtbar) {
  if (!EchteEingabe::Verfuegbar()) GTEST_SKIP() << EchteEingabe::Grund().toStdString();
  Einst().intRot = 150;
  Einst().intGruen = 204;
  Einst().intBlau = 0;
  HelleFarbeAbleiten();
  const QString neuer = VersionsHinweis(1, 3, 0, 2, 0, 0);
  ASSERT_TRUE(neuer.contains(kDownloadSeite));
  QStringList bilder, vieleBilder;
  for (int i = 1; i <= 12; ++i)
    bilder << QString("Lexikonbild Bild_%1.jpg (Vollbild, größer als 32 MB)").arg(i);
  for (int i = 1; i <= 400; ++i)
    vieleBilder << QString("Lexikonbild Gartenbild_%1.jpg (Vorschau, auf dem Server nicht vorhanden)").arg(i);
  const struct {
    const char* name;
    QString text;  // without the ending of the newer version
    bool rollt;    // taller than the work area
  } faelle[] = {
      {"alles übernommen", "Alle Daten wurden aktualisiert.", false},
      {"Gartenmärkte", "Nicht aktualisiert werden konnten: Gartenmärkte (Maerkte: Feld Name in Zeile 4 "
                       "ist länger als 50 Zeichen).", false},
      {"Düngemittel", "Nicht aktualisiert werden konnten: Düngemittel (korlamduengerid: Feld N in "
                      "Zeile 7 ist keine Zahl (\"zwölf\")).", false},
      {"Kalkdünger", "Nicht aktualisiert werden konnten: Kalkdünger (korlamkalkid ist leer).", false},
      {"Kulturen", "Nicht aktualisiert werden konnten: Kulturen (kulturid: Feld Tage in Zeile 12 ist "
                   "keine mögliche Kulturdauer (0)).", false},
      {"Organische Substanzen", "Nicht aktualisiert werden konnten: Organische Substanzen.", false},
      {"Lexikon", "Nicht aktualisiert werden konnten: Lexikon (lexikonbilder: ungültiger Dateiname "
                  "../../Programme/Daten/Kep.VEK).", false},
      {"alle Blöcke", "Nicht aktualisiert werden konnten: Gartenmärkte, Düngemittel, Kalkdünger "
                      "(korlamkalkid ist leer), Kulturen, Organische Substanzen, Lexikon.", false},
      {"Bilder", "Nicht übernommen: " + bilder.join(", ") + ". Alle übrigen Daten wurden aktualisiert.",
       false},
      {"Block und Bild ohne Leerzeichen",
       "Nicht aktualisiert werden konnten: Kalkdünger (korlamkalkid ist leer). Nicht übernommen: "
       "Lexikonbild " + QString(120, QChar('x')) + ".jpg (Vollbild, größer als 32 MB).", false},
      {"sehr viele Bilder", "Nicht übernommen: " + vieleBilder.join(", ") + ".", true},
  };
  QWidget haupt;  // the main window it is centred on
  haupt.setWindowTitle("Kep - Beetrat");
  haupt.showMaximized();
  ASSERT_TRUE(EchteEingabe::WartenBis([&] { return haupt.isVisible(); }));
  int bild = 0;
  for (const auto& fall : faelle) {
    for (const bool mitHinweis : {false, true}) {
      const QString text = fall.text + (mitHinweis ? neuer : QStringLiteral(" "));
      SCOPED_TRACE(std::string(fall.name) + (mitHinweis ? ", mit neuer Version" : ""));
      auto* f = new frmUpdate(&haupt);
      f->show();
      ASSERT_TRUE(EchteEingabe::WartenBis([&] { return f->frameGeometry().top() < f->geometry().top(); }));
      const QRect frei = f->screen()->availableGeometry();
      if (mitHinweis) {
        // moved by the user into the corner: growing, it stays on the screen
        f->move(frei.right() + 1 - f->frameGeometry().width(), frei.bottom() + 1 - f->frameGeometry().height());
        ASSERT_TRUE(EchteEingabe::WartenBis([&] { return f->frameGeometry().bottom() == frei.bottom(); }));
      }
      f->TextSetzen(text);
      f->cmdOK->show();
      QTest::qWait(200);  // the window manager places the grown window
      EXPECT_EQ(f->Text(), text);
      // on a busy machine it takes longer
      EXPECT_TRUE(EchteEingabe::WartenBis([&] { return frei.contains(f->frameGeometry()); }))
          << "Fenster außerhalb des Arbeitsbereichs";
      EXPECT_TRUE(f->rect().contains(f->lblUpdate->geometry()));
      EXPECT_TRUE(f->rect().contains(f->cmdOK->geometry()));
      EXPECT_FALSE(f->lblUpdate->geometry().intersects(f->cmdOK->geometry()));
      // each line of the text inside the shown part of the box
      QTextDocument* doc = f->lblUpdate->document();
      const QRect sicht = f->lblUpdate->viewport()->rect();
      QScrollBar* rollen = f->lblUpdate->verticalScrollBar();
      EXPECT_EQ(rollen->isVisible(), fall.rollt);
      int zeilen = 0, versteckt = 0;
      for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QPointF oben = doc->documentLayout()->blockBoundingRect(b).topLeft();
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
          const QRectF z = b.layout()->lineAt(i).naturalTextRect().translated(oben);
          ++zeilen;
          if (!QRectF(sicht).adjusted(0, 0, 0, fall.rollt ? rollen->maximum() : 0).contains(z)) ++versteckt;
        }
      }
      EXPECT_GT(zeilen, 0);
      EXPECT_EQ(versteckt, 0) << zeilen << " Zeilen, Textfeld " << sicht.width() << "x" << sicht.height();
      if (mitHinweis) {
        // the link where it shows, clicked with the mouse
        f->lblUpdate->verticalScrollBar()->setValue(rollen->maximum());
        QTextCursor c = doc->find(kDownloadSeite);
        ASSERT_FALSE(c.isNull());
        c.setPosition(c.selectionStart() + 5);
        const QPoint punkt = f->lblUpdate->cursorRect(c).center();
        EXPECT_EQ(f->lblUpdate->anchorAt(punkt), kDownloadSeite);
        ErsatzOeffner oeffner(0);
        ASSERT_TRUE(EchteEingabe::Klick(f->lblUpdate->viewport(), punkt));
        EXPECT_TRUE(ErsatzOeffner::Abwarten());
        EXPECT_EQ(oeffner.Aufrufe(), QStringList{kDownloadSeite});
      }
      if (mitHinweis && &fall == &faelle[0]) {
        // and from the keyboard: back from the OK button to the text, Tab to the link, Return
        ASSERT_TRUE(EchteEingabe::Aktivieren(f));
        f->cmdOK->setFocus(Qt::TabFocusReason);
        ErsatzOeffner oeffner(0);
        ASSERT_TRUE(EchteEingabe::Taste("shift+Tab"));
        ASSERT_TRUE(EchteEingabe::Taste("Tab"));
        EXPECT_EQ(f->lblUpdate->textCursor().selectedText(), kDownloadSeite);
        ASSERT_TRUE(EchteEingabe::Taste("Return"));
        EXPECT_TRUE(ErsatzOeffner::Abwarten());
        EXPECT_EQ(oeffner.Aufrufe(), QStringList{kDownloadSeite});
        EXPECT_TRUE(f->isVisible());
      }
      if (!qEnvironmentVariableIsEmpty("KEP_BILDSCHIRMFOTOS"))
        QProcess::execute("import", {"-window", "root", QString("%1/update-%2.png")
                                                            .arg(qEnvironmentVariable("KEP_BILDSCHIRMFOTOS"))
                                                            .arg(++bild)});
      delete f;
    }
  }
}

class frmUpdateTest : public ServerTestUmgebung {
 protected:
  void SetUp() override {
    ServerTestUmgebung::SetUp();
    if (IsSkipped()) return;
    DatenbankenAnlegen();
    Einst().datLetztesUpdate = QDate(2026, 5, 1).startOfDay();
    opt_.pausenFaktor = 0;
  }
  void TearDown() override {
    if (UpdateFenster()) delete UpdateFenster();
    ServerTestUmgebung::TearDown();
  }
  // Server data changed at `wann`; of the blocks only the lime one runs (it always does).
  void Updatemanager(const QDateTime& wann) {
    const QDateTime alt(QDate(2020, 1, 1), QTime(0, 0));
    Entfernt(kDBUpdate, "INSERT INTO updatemanager VALUES (?, ?, ?, ?, ?, ?, 1, 0, 0)",
             {wann, alt, alt, alt, alt, alt});
    Entfernt(kDBUpdate, "INSERT INTO korlamkalkid VALUES ('Ka5', 'Korlam', 'Kohlensaurer Kalk', 85, 10, "
                        "'01.04.2026 08:00:00', '010420260800004321')");
  }
  AktualisierungsOptionen opt_;
};

TEST_F(frmUpdateTest, NichtsZuTunOhneOKKnopf) {
  Updatemanager(QDateTime(QDate(2026, 4, 30), QTime(12, 0)));
  DatenAktualisieren(opt_);
  ASSERT_TRUE(UpdateFenster());
  EXPECT_TRUE(UpdateFenster()->isVisible());
  EXPECT_EQ(UpdateFenster()->Text(), "Es müssen keine Daten aktualisiert werden.");
  EXPECT_TRUE(UpdateFenster()->cmdOK->isHidden());
  EXPECT_TRUE(ServerVerbunden(kDBUpdate));  // the close box leaves the connection as it is
  UpdateFenster()->close();
  warten(50);
  EXPECT_FALSE(UpdateFenster());
  EXPECT_TRUE(ServerVerbunden(kDBUpdate));
}

TEST_F(frmUpdateTest, OKGibtDieVerbindungFreiUndSchliesst) {
  Updatemanager(QDateTime(QDate(2026, 5, 2), QTime(12, 0)));
  ServerDBVerbinden(kDBDatenerfassung);  // data sending opened its own connection at start
  opt_.pausenFaktor = 0.2;
  std::optional<AktualisierungsBericht> zweiter;
  QTimer::singleShot(50, [&] { zweiter = DatenAktualisieren(opt_); });
  const auto b = DatenAktualisieren(opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::Aktualisiert);
  ASSERT_TRUE(zweiter.has_value());
  EXPECT_EQ(zweiter->ergebnis, AktualisierungsErgebnis::Laeuft);
  ASSERT_TRUE(UpdateFenster());
  EXPECT_EQ(UpdateFenster()->Text(), "Alle Daten wurden aktualisiert. ");
  EXPECT_FALSE(UpdateFenster()->cmdOK->isHidden());
  QTest::mouseClick(UpdateFenster()->cmdOK, Qt::LeftButton);
  warten(50);
  EXPECT_FALSE(UpdateFenster());
  EXPECT_FALSE(ServerVerbunden(kDBUpdate));
  EXPECT_TRUE(ServerVerbunden(kDBDatenerfassung));  // the other database keeps its connection
}

// The ended window from the keyboard: Esc closes it as its OK button or, without one, as its
// close box; Enter presses the OK button and does nothing where there is none.
TEST_F(frmUpdateTest, TastaturSchliesstDasBeendeteFenster) {
  struct Fall {
    const char* name;
    bool aktualisiert;  // else nothing to do: no OK button
    Qt::Key taste;
    bool offen;         // window still open afterwards
    bool verbunden;     // update connection kept
  };
  const Fall faelle[] = {
      {"nichts zu tun, Esc", false, Qt::Key_Escape, false, true},
      {"nichts zu tun, Enter", false, Qt::Key_Return, true, true},
      {"aktualisiert, Esc", true, Qt::Key_Escape, false, false},
      {"aktualisiert, Enter", true, Qt::Key_Return, false, false},
      {"aktualisiert, Enter am Ziffernblock", true, Qt::Key_Enter, false, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Entfernt(kDBUpdate, "DELETE FROM updatemanager");
    Entfernt(kDBUpdate, "DELETE FROM korlamkalkid");
    Einst().datLetztesUpdate = QDate(2026, 5, 1).startOfDay();
    // server data newer or older than the last update
    Updatemanager(QDateTime(f.aktualisiert ? QDate(2026, 5, 2) : QDate(2026, 4, 30), QTime(12, 0)));
    DatenAktualisieren(opt_);
    ASSERT_TRUE(UpdateFenster());
    ASSERT_EQ(UpdateFenster()->cmdOK->isHidden(), !f.aktualisiert);
    QTest::keyClick(UpdateFenster(), f.taste);
    warten(50);
    EXPECT_EQ(UpdateFenster() != nullptr, f.offen);
    EXPECT_EQ(ServerVerbunden(kDBUpdate), f.verbunden);
    if (UpdateFenster()) UpdateFenster()->close();
    warten(20);
    ServerVerbindungTrennen(kDBUpdate);
  }
}

TEST_F(frmUpdateTest, OhneServerKeinFenster) {
  Server().intDBPort = FreierPort();
  const auto b = DatenAktualisieren(opt_);
  EXPECT_EQ(b.ergebnis, AktualisierungsErgebnis::NichtErreichbar);
  warten(20);
  EXPECT_FALSE(UpdateFenster() && UpdateFenster()->isVisible());
  ASSERT_EQ(GezeigteMeldungen().size(), 1);
}
