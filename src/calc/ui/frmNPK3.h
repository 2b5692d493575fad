// The fertiliser page of the wizard: what the crop still needs, the catalogue sorted into
// suitability classes (or the lime products once only lime is needed), and the products
// chosen so far with their amounts.
#pragma once
#include <QWidget>
#include <array>
#include <optional>

#include "calc/DuengerZufuhr.h"

class QFrame;
class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class Knopf;

class frmNPK3 : public QWidget {
  Q_OBJECT
 public:
  frmNPK3();

  std::array<QTreeWidget*, 3> trvDuenger{};  // 1 catalogue, 2 chosen products
  QLineEdit* txtMenge = nullptr;             // amount of the last choice, g/m²
  QLabel* lblMenge = nullptr;
  QLabel* lblBedarf = nullptr;
  std::array<QLabel*, 5> lblVersorgung{};  // 1..4
  QLabel* lblDuenger = nullptr;
  Knopf* cmbReset = nullptr;
  Knopf* cmbZurueck = nullptr;
  Knopf* cmbWeiter = nullptr;
  Knopf* cmbAbbruch = nullptr;
  QFrame* linTrennung = nullptr;

  // What the catalogue menus act on. Kept apart from the pending choice (strDuengerNr) and
  // the chosen lime (strKalkNr): a product only right-clicked is never chosen by it.
  QString strMenueDuengerNr;
  QString strMenueKlasse;  // class of its group in the catalogue
  QString strMenueKalkNr;

 public Q_SLOTS:
  void Form_Load();
  // `ort`: where a menu opened from the keyboard shows (else at the pointer)
  void trvDuenger_MouseUp(int index, Qt::MouseButton knopf, std::optional<QPoint> ort = std::nullopt);
  void cmbReset_Click();
  void cmbWeiter_MouseUp();
  void cmbZurueck_MouseUp();
  void cmbAbbruch_MouseUp();
  void lblBedarf_Click();

  void Hornduenger(const QString& duengerNr);
  void KalkDuengerEintragen(const QString& kalkNr);
  void KeineDuengungMelden();

  // Rebuilds the catalogue for the current rests and dosing method.
  void KatalogAufbauen();
  // The four status lines.
  void MeldungenAnzeigen();
  // Takes a product into the chosen list with the amount for its class; false when it has
  // no catalogue row or the amount was refused. The list and its rows never part.
  bool DuengerUebernehmen(const QString& duengerNr, const QString& klasse, const QString& text,
                          const QString& bild);
  // A product that is gone or changed leaves the chosen list; the rests follow.
  void GewaehltenDuengerEntfernen(const QString& duengerNr);
  void GewaehltenKalkEntfernen(const QString& kalkNr);

 Q_SIGNALS:
  void KatalogAufgebaut();

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 public:
  // The amount sentence, fitted into its room (MengeEinpassen).
  void MengeZeigen(const QString& satz);
  void MengeEinpassen();
  int mengeHoehe_ = 0;         // designed height of the sentence, pixels
  qreal mengeSchrift_ = 0;     // and its designed font size

 private:
  // Enters a lime as chosen; `satz`: its sentence goes to the amount line, else only when it
  // joins the list anew (entered again by the catalogue after another choice).
  void KalkEintragen(const QString& kalkNr, bool satz);
  void ListeAbgleichen(const QStringList& entfernt);
  void NeuBerechnen();
  // The amount box: the last fertiliser's amount; the sentence: the last entry of the list,
  // the lime's when it stands last, or nothing.
  void LetzteMengeAnzeigen();
  // After the list changed: its tree, the amount line, the rests, the catalogue and the
  // status lines, then the note on what left the list.
  void NeuAnzeigen(const DuengerZufuhrErgebnis& e);
  void ErstenKatalogKnotenWaehlen();
  QTreeWidgetItem* KnotenHinzufuegen(QTreeWidget* baum, QTreeWidgetItem* eltern, const QString& key,
                                     const QString& text, const QString& tag, const QString& bild);

  // Next leads on though a need stays open that nothing in the catalogue serves.
  bool offenOhneAuswahl_ = false;
  // the release that ends a double-click chooses nothing: the first click's choice has
  // rebuilt the tree, and another product now lies under the pointer
  bool doppelklick_ = false;
};

// The page's block of the layout pass.
void DuengerSeiteGestalten(QWidget* seite);
