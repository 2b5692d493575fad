// The progress window of the reference-data update, and DatenAktualisieren, which shows
// it and runs the update. Modeless over the main window; only one update at a time.
#pragma once
#include <QTextBrowser>
#include <QWidget>

#include "data/Datenaktualisierung.h"
#include "data/ui/Warteanzeige.h"
#include "layout/ui/Knopf.h"

class frmUpdate : public QWidget {
  Q_OBJECT
 public:
  explicit frmUpdate(QWidget* besitzer = nullptr);

  Warteanzeige* ancKopieren = nullptr;
  // The status text, read-only; the whole text shows (the window grows with it, up to the
  // screen, beyond that it scrolls), and the download page in the notice of a newer version
  // is a link.
  QTextBrowser* lblUpdate = nullptr;
  Knopf* cmdOK = nullptr;

  // Shows the text exactly as it stands and fits the window to it.
  void TextSetzen(const QString& text);
  QString Text() const;

 public Q_SLOTS:
  void cmdOK_Click();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void Form_Load();
  void anordnen();
};

// The shared window (made on first use); nullptr when none is open.
frmUpdate* UpdateFenster();

// Shows frmUpdate and runs the update. A second call while one runs brings the window to
// the front and does nothing else.
AktualisierungsBericht DatenAktualisieren(const AktualisierungsOptionen& optionen = {});
