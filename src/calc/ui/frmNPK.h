// The wizard's plot page: the plots that have an analysis, the newest analysis of the chosen
// plot, the compost advice and Next into the crop page.
#pragma once
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTreeWidget;
class Knopf;

class frmNPK : public QWidget {
  Q_OBJECT
 public:
  frmNPK();

  QLabel* lblTitel = nullptr;
  QTreeWidget* trvNPK = nullptr;
  QPlainTextEdit* txtNPK = nullptr;
  std::array<QLineEdit*, 6> txtWert{};  // the humus box's property "Tag" holds the class
  std::array<QLabel*, 6> lblWert{};
  std::array<QLabel*, 4> lblEinheit{};
  Knopf* cmbKompost = nullptr;
  Knopf* cmbWeiter = nullptr;

 public Q_SLOTS:
  void Form_Load();
  void trvNPK_Click();
  void cmbWeiter_MouseUp();
  void cmbKompost_Click();
  void lblWert_Click(int index);

 protected:
  bool eventFilter(QObject* ziel, QEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  // Shows the plot's newest analysis; false when it has none.
  bool AnalyseZeigen(const QString& flaechenNr, const QString& name, bool beimLaden);
  void KnoepfeFreigeben(bool frei);
};

// The page's layout block.
void FlaechenSeiteGestalten(QWidget* w);
