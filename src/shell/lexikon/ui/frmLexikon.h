// The glossary window: term box with incremental search, term list, chapter text with its
// links, Back through the chapters seen, and the strip of preview pictures.
#pragma once
#include <QList>
#include <QWidget>
#include <array>

#include "shell/lexikon/LexikonBilder.h"

class KapitelDokument;
class Knopf;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QScrollBar;
class QTextBrowser;

class frmLexikon : public QWidget {
  Q_OBJECT
 public:
  explicit frmLexikon(QWidget* parent = nullptr);

  QLineEdit* rtfBegriff = nullptr;
  QListWidget* lstBegriff = nullptr;
  Knopf* cmdZurueck = nullptr;
  QLabel* lblUeberschrift = nullptr;
  QTextBrowser* rtfLexikon = nullptr;
  KapitelDokument* dokLexikon = nullptr;  // rtfLexikon's document
  QString rtfLexikonTag;  // the term last shown; the layout shows it again after a resize
  QList<LexikonBild> imlBilderLexikon;
  std::array<QLabel*, kBildPlaetze + 1> imgLexikon{};  // 1..10
  QScrollBar* vscBilder = nullptr;
  QFrame* shpBilder = nullptr;

  // Tag of a preview slot: the picture's file name ("Unsichtbar" after the layout reset).
  QString SlotTag(int i) const;
  // Position of the character under a point of the text's viewport, or -1.
  int ZeichenUnterPunkt(const QPoint& p) const;
  bool ZeigerGesetzt() const { return blnZeigerGesetzt_; }

 public Q_SLOTS:
  void Form_Load();
  void Form_Unload();
  void Form_MouseMove();
  void lblUeberschrift_MouseMove();
  void cmdZurueck_Click();
  void cmdZurueck_MouseMove();
  void lstBegriff_Click();
  void rtfBegriff_Change();
  void rtfBegriff_KeyDown(int taste);
  void rtfBegriff_KeyPress(int zeichen);
  void rtfLexikon_Click(const QPoint& p);
  void rtfLexikon_MouseMove(const QPoint& p);
  void imgLexikon_Click(int i);
  void imgLexikon_MouseMove(int i);
  void vscBilder_Change();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void SuchbegriffAnzeigen();
  void vollbildZeigen();
  bool VollbildSchliessen();  // false when no picture view is open
  bool blnZeigerGesetzt_ = false;
  bool imAendern_ = false;
};

// Shows the chapter whose key equals `begriff` in the loaded glossary window; the layout
// pass calls it with blnHistorie false so that a resize adds no history entry.
void LexikonKapitelAnzeigen(const QString& begriff, bool blnHistorie);
// Slots 1..intBilderAnzahl show consecutive pictures from `start`, wrapping around.
void LexikonBilderAnordnen(int start);
// The glossary's block of the layout pass.
void LexikonGestalten(QWidget* fenster);
