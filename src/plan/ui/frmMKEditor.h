// The mixed-culture planner page: crops are dragged from the tree onto a field that stands
// for one year and arranged there as coloured bars; the plan is saved for the current plot
// and the wizard goes on to green manure.
#pragma once
#include <QPoint>
#include <QVector>
#include <QWidget>
#include <array>

#include "plan/BalkenGeometrie.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;
class Knopf;
class Balkenfeld;
class MKFeldBild;

class frmMKEditor : public QWidget {
  Q_OBJECT
 public:
  frmMKEditor();
  ~frmMKEditor() override;

  QLabel* lblName = nullptr;
  Knopf* cmdLoeschen = nullptr;
  Knopf* cmdSpeichern = nullptr;
  Knopf* cmdAbbruch = nullptr;
  Knopf* cmdBack = nullptr;
  Knopf* cmdNext = nullptr;
  QTreeWidget* trvKulturen = nullptr;
  MKFeldBild* pcbFeld = nullptr;
  std::array<QLabel*, 12> lblMonat{};
  std::array<QLabel*, 24> lblTeil{};
  // element 0 is the hidden template; bars are never removed, only hidden
  QVector<Balkenfeld*> txtKulturen;

  bool blnGeaendert = false;  // changed since the page was loaded
  int intBalken = 0;          // bar the mouse last moved over

  // Key of the open plan (empty while it was never saved).
  QString lblNameTag() const;
  void lblNameTagSetzen(const QString& mkid);

  // The field as the layout laid it out (twips).
  MKFeld Feld() const;
  void FeldSetzen(const MKFeld& feld) { feld_ = feld; }

 public Q_SLOTS:
  void Form_Load();
  void ZeichnungEinlesen();
  void BalkenEinfaerben(const QString& farbe, int index);
  void BalkenLoeschen();
  void MischkulturEintragen(const QString& mkid);
  void MischkulturDrucken();

  void cmdSpeichern_Click();
  void cmdLoeschen_Click();
  void cmdNext_Click();
  void cmdBack_MouseUp();
  void cmdAbbruch_Click();
  // A crop of the tree dropped at (x, y) twips of the field.
  void pcbFeld_DragDrop(double x, double y);
  void pcbFeld_MouseDown(Qt::MouseButton knopf);
  void txtKulturen_DblClick(int index);

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  bool MischkulturSpeichern(bool neu);
  Balkenfeld* BalkenLaden();
  bool baumEreignis(QMouseEvent* m);
  bool balkenEreignis(int index, QMouseEvent* m);
  void ziehenBeenden();

  MKFeld feld_;
  // dragging a crop from the tree
  bool blnZiehenBereit = false;
  QTreeWidgetItem* kandidat_ = nullptr;
  bool ziehen_ = false;
  // moving a bar
  bool schieben_ = false;
  bool verschoben_ = false;
  QPoint griff_;
};

// The bar colours of the page's tree nodes: the first node with this text gets the colour.
void KnotenFarbeSetzen(QTreeWidget* baum, const QString& text, qint32 farbe);
