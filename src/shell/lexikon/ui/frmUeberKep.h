// The about box: title, version line (opens the licence), acknowledgements, mail button and
// the sponsor's web address.
#pragma once
#include <QDialog>
#include <QList>

class Knopf;
class QLabel;

class frmUeberKep : public QDialog {
  Q_OBJECT
 public:
  explicit frmUeberKep(QWidget* parent = nullptr);

  QLabel* lblTitel = nullptr;
  QLabel* lblVersion = nullptr;
  QLabel* lblProjektleitung = nullptr;
  QLabel* lblAutorenVerzeichni = nullptr;
  QLabel* lblMitarbeiter = nullptr;
  QList<QLabel*> lblAutoren;
  QLabel* Label1 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* lblInternet = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* Image2 = nullptr;
  Knopf* cmbEmail = nullptr;
  Knopf* cmbOK = nullptr;

 public Q_SLOTS:
  void Form_Load();
  void Form_Unload();
  void cmbOK_Click();
  void cmbEmail_Click();
  void lblInternet_Click();
  void lblVersion_Click();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
};

// Sponsor's customer-care address and web address (content of the about box).
extern const QString kKundendienstEmail;
extern const QString kSponsorInternet;
// "Version 1.0.0": the running program's version.
QString VersionsZeile();
