// The main window: hosts the main menu, the breadcrumb, the title strip and one page at a
// time; starts the program (Starten) and shuts it down (on close).
#pragma once
#include <QMainWindow>
#include <functional>
#include <optional>

class QLabel;
class QTimer;

// Services of other subsystems that the start-up calls; the server exchange installs them
// in main.cpp. Unset ones are skipped.
struct StartDienste {
  std::function<void(const QString& datenbank)> ServerDBVerbinden;
  std::function<void()> DatenAktualisieren;
};
void StartDiensteSetzen(StartDienste dienste);

// Status-bar text (panel 1) of the main window.
void StatusTextSetzen(const QString& text);
QString StatusText();

class mdiZentral : public QMainWindow {
  Q_OBJECT
 public:
  explicit mdiZentral(QWidget* parent = nullptr);
  ~mdiZentral() override;

  QStatusBar* stbZentral = nullptr;
  QLabel* stbPanel1 = nullptr;
  QTimer* timResize = nullptr;
  QWidget* seitenflaeche = nullptr;  // the area that holds the pages
  bool blnLaden = false;

  // The start-up sequence; returns when the first page (or the intro) is up. False when the
  // program must end: a database out of reach (nothing is touched then) or a request to end.
  bool Starten();
  // After a successful Starten: the main loop until the program is asked to end, then the
  // orderly shutdown, under no handler. Returns the exit code (Endcode).
  int Ausfuehren();
  // The exit code once the window is closed: 1 when the start failed, or when a save of the
  // shutdown failed while the request to end kept its message from the user (it is in the
  // log); else 0.
  int Endcode() const;
  // SIGTERM and the like (and a close request while work runs): every modal loop ends, a
  // running transfer stops, and the main loop is left once the handler at work has
  // returned; Ausfuehren then shuts down (during the start-up, Starten's caller does).
  void BeendenAnfordern();
  // Window state as the settings store it: 0 normal, 1 minimised, 2 maximised.
  int Fensterzustand() const;
  // Outer size and position in twips.
  float HoeheTwips() const;
  float BreiteTwips() const;

 public Q_SLOTS:
  void timResize_Timer();
  void stbZentral_PanelClick();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void groesseRegeln();
  // The stored size is the outer size: once the window manager has put its frame around the
  // window, the client is made that much smaller, once.
  void rahmenAusgleichen();
  std::optional<QSizeF> aussenSoll_;  // twips: width, height
  void beenden();
  bool beendet_ = false;
  bool startGescheitert_ = false;
  bool schlussUnbestaetigt_ = false;  // a warning of the shutdown went to the log unseen
};
