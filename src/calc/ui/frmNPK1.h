// The wizard's crop page: the crop tree with the plot's mixed-culture plans, the start of
// cultivation, the Nmin value with its record and upload, the bed size, and Next to green
// manure, to compost and manure or to the mixed-culture planner.
#pragma once
#include <QDate>
#include <QWidget>
#include <array>

#include "calc/KulturSeite.h"
#include "data/Datenuebertragung.h"

class QCalendarWidget;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QToolButton;
class Knopf;

class frmNPK1 : public QWidget {
  Q_OBJECT
 public:
  frmNPK1();

  QLabel* lblTitel = nullptr;
  QTreeWidget* trvNPK = nullptr;
  QPlainTextEdit* txtNPK = nullptr;
  QFrame* shpCal = nullptr;
  QCalendarWidget* calStart = nullptr;
  QLabel* lblCal = nullptr;
  QLabel* lblDatum = nullptr;
  // the month buttons keep the frame's light colour: no hover rule for them
  QToolButton* cmbPrevious = nullptr;
  QToolButton* cmbForward = nullptr;
  std::array<QLabel*, 2> lblNmin{};
  QLineEdit* txtNmin = nullptr;
  QComboBox* comNmin = nullptr;
  Knopf* cmbSenden = nullptr;
  QLabel* lblFlaeche = nullptr;
  QLineEdit* txtFlaeche = nullptr;
  QLabel* lblQM = nullptr;
  QLineEdit* txtLaenge = nullptr;
  QLineEdit* txtBreite = nullptr;
  QLabel* imgBeet = nullptr;
  Knopf* cmbNext = nullptr;
  Knopf* cmbBack = nullptr;
  Knopf* cmbAbbruch = nullptr;

  // Whether the value of this visit has reached the server (and is unchanged since).
  bool blnNminGesendet() const;
  bool blnErsteGestaltung = true;  // the layout sets the calendar and empties Nmin only once

 public Q_SLOTS:
  void Form_Load();
  // True for a permanent crop or when none is chosen; sets the page for it.
  bool DauerKultur();
  // Stores the typed value for the calendar's day; false (with a message) when it cannot.
  bool NminSpeichern();
  void NminEinlesen(const QDate& datum);
  void NminUebertragen();

  void trvNPK_Click();
  void calStart_Click();
  void cmbPrevious_Click();
  void cmbForward_Click();
  void comNmin_Click();
  void txtFlaeche_LostFocus();
  void lblNmin_Click();
  void cmbSenden_Click();
  void cmbNext_MouseUp();
  // False, with the message naming the box and the cursor in it, for measures no plot has.
  bool MasseImBereich(float flaeche, float laenge, float breite);
  void cmbBack_MouseUp();
  void cmbAbbruch_Click();

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void FlaechenMasseEinlesen();
  void KulturWiederherstellen();
  void GruppenZeigen(const KulturSeitenGruppen& g);
  void KalenderSetzen(const QDate& datum);
  void NminDesTagesZeigen(const QDate& tag);
  QString Beschreibung(QTreeWidgetItem* knoten) const;
  NminWerte NminWerteDerSeite() const;

  NminSendestand sendestand_;
};

// The page's layout block.
void KulturSeiteGestalten(QWidget* w);
