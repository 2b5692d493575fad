// The help viewer: shows the HTML topics of the help folder in a window of its own, beside
// the program and not waited for.
#pragma once
#include <QWidget>

class QTextBrowser;
class QToolButton;

class frmHilfe : public QWidget {
  Q_OBJECT
 public:
  explicit frmHilfe(QWidget* parent = nullptr);
  QTextBrowser* txtHilfe = nullptr;
  QToolButton* cmdZurueck = nullptr;
  QToolButton* cmdVor = nullptr;
  QToolButton* cmdInhalt = nullptr;

  // Opens a topic file; a missing file shows a short notice inside the viewer.
  void ThemaZeigen(const QString& datei);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void linkFolgen(const QUrl& ziel);
};

// The one viewer (created on first use, owned by the main window).
frmHilfe* HilfeFenster(bool anlegen = true);
