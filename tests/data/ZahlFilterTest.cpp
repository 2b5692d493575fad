#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "TestUmgebung.h"
#include "data/ui/MeldungsFenster.h"
#include "data/ui/ZahlFilter.h"
#include "platform/Dialoge.h"

class ZahlFilterTest : public TestUmgebung {};

TEST_F(ZahlFilterTest, TippenUndEinfuegen) {
  QLineEdit feld;
  ZahlFilter::Anbringen(&feld);
  QTest::keyClicks(&feld, "2.5");
  EXPECT_EQ(feld.text(), "2,5");
  QTest::keyClicks(&feld, ",x-");
  EXPECT_EQ(feld.text(), "2,5");
  QTest::keyClick(&feld, Qt::Key_Backspace);
  EXPECT_EQ(feld.text(), "2,");
  feld.clear();
  QApplication::clipboard()->setText("12,75");
  QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), "12,75");
  QApplication::clipboard()->setText("zwölf");
  QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), "12,75");
}

// The editing shortcuts are the box's own: Ctrl+A and typing replaces the text, copy, cut
// and undo work, the arrows move the caret, and none of them beeps.
TEST_F(ZahlFilterTest, TastenkuerzelWieInJedemTextfeld) {
  QLineEdit feld;
  ZahlFilter::Anbringen(&feld);
  QTest::keyClicks(&feld, "123");
  QTest::keyClick(&feld, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(feld.selectedText(), "123");
  QTest::keyClicks(&feld, "45");
  EXPECT_EQ(feld.text(), "45");
  QTest::keyClick(&feld, Qt::Key_Left);
  QTest::keyClicks(&feld, "9");
  EXPECT_EQ(feld.text(), "495");
  QTest::keyClick(&feld, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), "45");
  QTest::keyClick(&feld, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&feld, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "45");
  QTest::keyClick(&feld, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), "");
  QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), "45");
  QTest::keyClick(&feld, Qt::Key_Home);
  QTest::keyClick(&feld, Qt::Key_Delete);
  EXPECT_EQ(feld.text(), "5");
  EXPECT_EQ(SignaltonAnzahl(), 0);
  QTest::keyClicks(&feld, "a");  // a typed letter still beeps and stays out
  EXPECT_EQ(feld.text(), "5");
  EXPECT_EQ(SignaltonAnzahl(), 1);
}

// A typed key is judged where it lands: over the selection or at the caret, as it will
// stand in the box, not appended behind the old text.
TEST_F(ZahlFilterTest, TasteZaehltDortWoSieLandet) {
  struct Fall {
    const char* vorher;
    int von, bis;  // selection, or the caret where both are equal
    const char* getippt;
    const char* nachher;
  };
  const Fall faelle[] = {
      {"nicht bestimmt", 0, 14, "8", "8"},  // a stored Mg "not determined" typed over
      {"12,5", 2, 4, ",", "12,"},          // the decimals typed over by a new separator
      {"2,5", 1, 2, ".", "2,5"},           // the separator typed over by itself
      {"2,5", 0, 3, "7", "7"},
      {"25", 1, 1, ",", "2,5"},
      {"2,5", 1, 1, ",", "2,5"},           // a second separator stays out
      {"2,5", 0, 3, "x", "2,5"},
  };
  for (const Fall& f : faelle) {
    QLineEdit feld;
    ZahlFilter::Anbringen(&feld);
    feld.setText(f.vorher);
    if (f.bis > f.von) feld.setSelection(f.von, f.bis - f.von);
    else feld.setCursorPosition(f.von);
    QTest::keyClicks(&feld, f.getippt);
    EXPECT_EQ(feld.text(), QString::fromUtf8(f.nachher)) << f.vorher << " + " << f.getippt;
  }
}

// A pasted text follows the rule of typed keys as a whole: its separators become the
// locale's, anything a key could not bring in refuses it, and the result must be a number.
TEST_F(ZahlFilterTest, EinfuegenNachDerRegelDerTasten) {
  struct Fall {
    const char* vorher;
    int von, bis;  // selection
    const char* eingefuegt;
    const char* nachher;  // nullptr: refused
  };
  const Fall faelle[] = {
      {"", 0, 0, "12.5", "12,5"},     {"", 0, 0, " 7 ", "7"},       {"12", 1, 1, ",5", "1,52"},
      {"12,5", 0, 4, "3", "3"},       {"12,5", 0, 0, ",", nullptr}, {"", 0, 0, "1.234,5", nullptr},
      {"", 0, 0, "-5", nullptr},      {"", 0, 0, "1e5", nullptr},   {"", 0, 0, "", nullptr},
      {"2,5", 3, 3, "1,2", nullptr},
  };
  for (const Fall& f : faelle) {
    QLineEdit feld;
    auto* filter = ZahlFilter::Anbringen(&feld);
    int eingefuegt = 0;
    QObject::connect(filter, &ZahlFilter::Eingefuegt, [&] { ++eingefuegt; });
    feld.setText(f.vorher);
    if (f.bis > f.von) feld.setSelection(f.von, f.bis - f.von);
    else feld.setCursorPosition(f.von);
    const int toene = SignaltonAnzahl();
    QApplication::clipboard()->setText(QString::fromUtf8(f.eingefuegt));
    QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(feld.text(), QString::fromUtf8(f.nachher ? f.nachher : f.vorher)) << f.eingefuegt;
    EXPECT_EQ(eingefuegt, f.nachher ? 1 : 0) << f.eingefuegt;
    EXPECT_EQ(SignaltonAnzahl() - toene, f.nachher ? 0 : 1) << f.eingefuegt;
  }
}

// The real message box: Enter presses the default the question names, Esc and the close
// button the answer that leaves everything as it is, also one the box shows no button for.
TEST_F(ZahlFilterTest, MeldungsfensterStandardUndEsc) {
  MeldungsFensterEinrichten();
  constexpr Qt::Key kSchliessen = Qt::Key_unknown;  // the close button instead of a key
  struct Fall {
    MeldungKnoepfe knoepfe;
    std::optional<MeldungAntwort> vorgabe;
    Qt::Key taste;
    MeldungAntwort antwort;
    std::optional<MeldungAntwort> ohneWahl = std::nullopt;
  };
  const Fall faelle[] = {
      {MeldungKnoepfe::JaNein, MeldungAntwort::Nein, Qt::Key_Return, MeldungAntwort::Nein},
      {MeldungKnoepfe::JaNein, std::nullopt, Qt::Key_Return, MeldungAntwort::Ja},
      {MeldungKnoepfe::JaNeinAbbrechen, MeldungAntwort::Abbrechen, Qt::Key_Return, MeldungAntwort::Abbrechen},
      {MeldungKnoepfe::JaNein, std::nullopt, Qt::Key_Escape, MeldungAntwort::Nein},
      {MeldungKnoepfe::JaNeinAbbrechen, std::nullopt, Qt::Key_Escape, MeldungAntwort::Abbrechen},
      {MeldungKnoepfe::JaNein, MeldungAntwort::Nein, Qt::Key_Escape, MeldungAntwort::Abbrechen,
       MeldungAntwort::Abbrechen},
      {MeldungKnoepfe::JaNein, MeldungAntwort::Nein, kSchliessen, MeldungAntwort::Abbrechen,
       MeldungAntwort::Abbrechen},
      {MeldungKnoepfe::JaNein, MeldungAntwort::Nein, Qt::Key_Return, MeldungAntwort::Nein,
       MeldungAntwort::Abbrechen},
  };
  for (const Fall& f : faelle) {
    int sichtbareKnoepfe = 0;
    QTimer::singleShot(0, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_TRUE(box);
      for (const QAbstractButton* k : box->findChildren<QAbstractButton*>())
        sichtbareKnoepfe += k->isVisible();
      if (f.taste == kSchliessen)
        box->close();
      else
        QTest::keyClick(box, f.taste);
    });
    Meldung m{"Löschen?", "Test", MeldungSymbol::Frage, f.knoepfe, f.vorgabe};
    m.ohneWahl = f.ohneWahl;
    EXPECT_EQ(MeldungZeigen(m), f.antwort);
    EXPECT_EQ(sichtbareKnoepfe, f.knoepfe == MeldungKnoepfe::JaNein ? 2 : 3);
  }
  MeldungsAnzeigeSetzen(nullptr);
}
