#include "shell/ui/mdiZentral.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QProcess>
#include <QStatusBar>
#include <QTimer>

#include "calc/Berechnungszustand.h"
#include "data/Datenaktualisierung.h"
#include "data/DatenaktualisierungBilder.h"
#include "data/Datenbank.h"
#include "data/DatenbankSicherung.h"
#include "data/Einstellungen.h"
#include "data/Programmordner.h"
#include "data/SystemEinstellungen.h"
#include "data/Wiederherstellung.h"
#include "data/ui/MeldungsFenster.h"
#include "data/ui/frmMaerkte.h"
#include "layout/Layoutzustand.h"
#include "layout/Twips.h"
#include "layout/ui/Bildlaufleiste.h"
#include "layout/ui/Doppelklick.h"
#include "platform/Dialoge.h"
#include "platform/Eingabesperre.h"
#include "platform/Signale.h"
#include "platform/Uhr.h"
#include "shell/Fensterregeln.h"
#include "shell/Menuetexte.h"
#include "shell/Seitentabelle.h"
#include "shell/lexikon/Verknuepfungen.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"
#include "shell/ui/Seitenfokus.h"

Q_LOGGING_CATEGORY(lcStart, "kep.start", QtWarningMsg)

namespace {
StartDienste& dienste() {
  static StartDienste d;
  return d;
}
QString& statusText() {
  static QString t;
  return t;
}
}  // namespace

void StartDiensteSetzen(StartDienste d) { dienste() = std::move(d); }

namespace {
// While an update runs the panel says that the program takes no input; the text asked for
// meanwhile shows once it has ended.
void statusZeigen() {
  if (auto* haupt = qobject_cast<mdiZentral*>(GeladenesFormular("mdiZentral")))
    if (haupt->stbPanel1)
      haupt->stbPanel1->setText(AktualisierungLaeuft() ? kAktualisierungHinweis : statusText());
}
}  // namespace

void StatusTextSetzen(const QString& text) {
  statusText() = text;
  statusZeigen();
}

QString StatusText() { return statusText(); }

mdiZentral::mdiZentral(QWidget* parent) : QMainWindow(parent) {
  // Before the load: the locale's date pattern and decimal separator.
  SystemEinstellungenLesen();
  DoppelklickRegelEinrichten();
  BildlaufleistenRegelEinrichten();
  FormularAnmelden("mdiZentral", this);
  setWindowTitle(kProgrammTitel);
  seitenflaeche = new QWidget(this);
  seitenflaeche->setObjectName("Seitenflaeche");
  setCentralWidget(seitenflaeche);
  FormularGastgeberSetzen(seitenflaeche, this);
  SeitenfokusEinrichten(seitenflaeche);

  stbZentral = new QStatusBar(this);
  stbZentral->setObjectName("stbZentral");
  stbZentral->setSizeGripEnabled(true);
  stbPanel1 = new QLabel(stbZentral);
  stbPanel1->setObjectName("stbPanel1");
  stbPanel1->installEventFilter(this);
  stbZentral->addWidget(stbPanel1, 1);
  setStatusBar(stbZentral);
  AktualisierungsBeobachterSetzen(statusZeigen);

  timResize = new QTimer(this);
  timResize->setObjectName("timResize");
  timResize->setSingleShot(true);
  timResize->setTimerType(Qt::PreciseTimer);
  connect(timResize, &QTimer::timeout, this, &mdiZentral::timResize_Timer);
}

mdiZentral::~mdiZentral() = default;

int mdiZentral::Fensterzustand() const {
  if (isMinimized()) return 1;
  if (isMaximized()) return 2;
  return 0;
}

float mdiZentral::HoeheTwips() const {
  const QRect r = isVisible() ? frameGeometry() : geometry();
  return static_cast<float>(TwipsAusPixel(r.height()));
}

float mdiZentral::BreiteTwips() const {
  const QRect r = isVisible() ? frameGeometry() : geometry();
  return static_cast<float>(TwipsAusPixel(r.width()));
}

bool mdiZentral::Starten() {
  auto& e = Einst();
  blnLaden = true;
  ArbeitsbereichErmitteln();
  EinstellungenLaden();
  DatenbankPfadeSetzen();
  e.strProgrammID = InstallationsIdFestlegen(e.strProgrammID);
  // a restore cut off by a kill or a power cut is finished (or undone) before anything opens
  if (!UnterbrocheneWiederherstellungAbschliessen() || !ProgrammDBOeffnen() || !DatenDBOeffnen()) {
    // the message is shown; the shutdown must not back up or save anything
    beendet_ = startGescheitert_ = true;
    DatenbankenSchliessen();
    return false;
  }
  // an update killed while it changed the glossary's pictures is finished or undone
  AbgebrocheneAktualisierungAbschliessen();
  // A garden centre the reference data no longer list counts as none: before the intro
  // loads, so that it waits for the new choice as at the first start.
  const bool marktNichtGelistet = NichtGelisteteMarktwahlAufheben(cnKep());
  if (e.strDatenAufServer == "Wahr" && dienste().ServerDBVerbinden)
    dienste().ServerDBVerbinden("kep_datenerfassung");

  const auto& a = LayoutZustand();
  const FensterLage lage = StartLageBegrenzen(
      {e.sngFensterTop, e.sngFensterLeft, e.sngFensterHoehe, e.sngFensterBreite},
      a.sngArbeitsHoehe, a.sngArbeitsBreite);
  e.sngFensterTop = lage.top;
  e.sngFensterLeft = lage.left;
  e.sngFensterHoehe = lage.hoehe;
  e.sngFensterBreite = lage.breite;
  // The stored bounds are the normal-state bounds; a maximised window returns to them.
  move(PixelAusTwips(lage.left), PixelAusTwips(lage.top));
  resize(std::max(1, PixelAusTwips(lage.breite)), std::max(1, PixelAusTwips(lage.hoehe)));
  aussenSoll_ = QSizeF(lage.breite, lage.hoehe);
  const int zustand = e.strFensterAnsicht.trimmed().toInt();
  if (zustand == 2) showMaximized();
  else if (zustand == 1) showMinimized();
  else showNormal();
  blnLaden = false;
  rahmenAusgleichen();
  // The resizes of showing the window came while loading; the first one counts now.
  groesseRegeln();
  if (!timResize->isActive()) timResize->start(ResizeIntervall(windowTitle()));

  e.strLexikonAnzeige = "Einleitung";
  FormulareGestalten(objectName());
  Formular("frmIntro")->show();
  if (marktNichtGelistet && !DialogeBeendet()) MarktNichtGelistetMelden(QString());
  if (e.strMarktID == "0000" && !DialogeBeendet()) {
    QPointer<frmMaerkte> maerkte = new frmMaerkte(this);
    FormularAnmelden("frmMaerkte", maerkte);
    qCInfo(lcStart, "Gartenmarktwahl offen");
    maerkte->exec();
  }
  if (DialogeBeendet()) return false;
  StatusTextSetzen(kWebHinweis);
  setWindowTitle(kProgrammTitel);
  if (e.strUpdatebeiStart == "Wahr" && e.datLetztesUpdate.date() < Heute() &&
      dienste().DatenAktualisieren)
    dienste().DatenAktualisieren();
  BerechnungZuruecksetzen(0);
  return !DialogeBeendet();
}

void mdiZentral::BeendenAnfordern() {
  OffeneDialogeBeenden();
  // The shutdown follows in Ausfuehren once the handler at work (a transfer, an upload, a
  // message box) has returned to the main loop; during the start-up, once Starten has.
}

int mdiZentral::Ausfuehren() {
  const int code = Hauptschleife();
  close();
  return code != 0 ? code : Endcode();
}

int mdiZentral::Endcode() const { return startGescheitert_ || schlussUnbestaetigt_ ? 1 : 0; }

void mdiZentral::groesseRegeln() {
  if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
  auto& e = Einst();
  const auto& a = LayoutZustand();
  const FensterMasse ist{HoeheTwips(), BreiteTwips()};
  const FensterMasse soll = GroesseRegeln(ist, a.sngArbeitsHoehe, a.sngArbeitsBreite);
  e.sngFensterHoehe = soll.hoehe;
  e.sngFensterBreite = soll.breite;
  if (!(soll == ist)) {
    const QRect aussen = isVisible() ? frameGeometry() : geometry();
    const int randBreite = aussen.width() - width();
    const int randHoehe = aussen.height() - height();
    resize(PixelAusTwips(soll.breite) - randBreite, PixelAusTwips(soll.hoehe) - randHoehe);
  }
}

void mdiZentral::rahmenAusgleichen() {
  if (!aussenSoll_ || !isVisible() ||
      (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)))
    return;
  const QSize rahmen = frameGeometry().size() - size();
  if (rahmen.width() <= 0 && rahmen.height() <= 0) return;  // no frame (yet)
  const FensterMasse innen = InnenMasse(
      {static_cast<float>(aussenSoll_->height()), static_cast<float>(aussenSoll_->width())},
      {static_cast<float>(TwipsAusPixel(rahmen.height())), static_cast<float>(TwipsAusPixel(rahmen.width()))});
  aussenSoll_.reset();
  resize(std::max(1, PixelAusTwips(innen.breite)), std::max(1, PixelAusTwips(innen.hoehe)));
}

void mdiZentral::moveEvent(QMoveEvent* ereignis) {
  QMainWindow::moveEvent(ereignis);
  if (!blnLaden && !beendet_) rahmenAusgleichen();
}

void mdiZentral::resizeEvent(QResizeEvent* ereignis) {
  QMainWindow::resizeEvent(ereignis);
  if (blnLaden || beendet_) return;
  rahmenAusgleichen();
  groesseRegeln();
  if (timResize->isActive()) return;  // a running countdown is left alone
  timResize->start(ResizeIntervall(windowTitle()));
}

void mdiZentral::changeEvent(QEvent* ereignis) {
  QMainWindow::changeEvent(ereignis);
  if (ereignis->type() == QEvent::WindowStateChange && !blnLaden && !beendet_ &&
      !timResize->isActive())
    timResize->start(ResizeIntervall(windowTitle()));
}

void mdiZentral::timResize_Timer() {
  if (isMinimized()) {
    timResize->start();  // ticks again until the window is restored
    return;
  }
  FormulareGestalten(objectName());
  auto& e = Einst();
  const auto& a = LayoutZustand();
  const FensterMasse raum =
      SeitenRaum(isMaximized(), HoeheTwips(), BreiteTwips(), a.sngArbeitsHoehe, a.sngArbeitsBreite);
  e.sngSeitenHoehe = raum.hoehe;
  e.sngSeitenBreite = raum.breite;
  if (const auto seite = SeiteZumSchluessel(e.strFensterZeigen)) FormulareGestalten(seite->fenster);
  timResize->stop();
}

void mdiZentral::stbZentral_PanelClick() {
  if (stbPanel1->text() == kWebHinweis) {
    setCursor(Qt::ForbiddenCursor);
    InternetSeiteOeffnen(kWebAdresse);
  }
  QCoreApplication::processEvents();
  unsetCursor();
}

bool mdiZentral::eventFilter(QObject* o, QEvent* ereignis) {
  if (o == stbPanel1 && ereignis->type() == QEvent::MouseButtonRelease) stbZentral_PanelClick();
  return QMainWindow::eventFilter(o, ereignis);
}

void mdiZentral::closeEvent(QCloseEvent* ereignis) {
  // The shutdown never runs under a handler still at work: closed while work runs (the
  // input lock holds), the end is asked for as by a signal, and Ausfuehren shuts down once
  // the work has returned.
  if (!beendet_ && EingabenGesperrt()) {
    ereignis->ignore();
    BeendenAnfordern();
    return;
  }
  beenden();
  ereignis->accept();
}

void mdiZentral::beenden() {
  if (beendet_) return;
  beendet_ = true;
  // a save below that fails while a signal keeps its message from the user ends the program
  // with an exit status that says so (its message is in the log)
  const int unbestaetigt = UnbestaetigteWarnungen();
  timResize->stop();
  auto& e = Einst();
  e.strProgrammVerz = ProgrammOrdner();
  e.strVersion = QStringLiteral("%1.%2.%3")
                     .arg(KEP_VERSION_MAJOR)
                     .arg(KEP_VERSION_MINOR)
                     .arg(KEP_VERSION_PATCH);
  DatenbankenSichern();
  e.strFensterAnsicht = QString::number(Fensterzustand());
  const QRect aussen = frameGeometry();
  EinstellungenSpeichern(static_cast<float>(TwipsAusPixel(aussen.top())),
                         static_cast<float>(TwipsAusPixel(aussen.left())));
  FormulareEntladen();
  for (const char* name : {"frmToolbar", "frmBrotkrume", "frmTitel"}) FormularEntladen(name);
  DatenbankenSchliessen();
  schlussUnbestaetigt_ = UnbestaetigteWarnungen() > unbestaetigt;
  // From here on nothing may stop the shutdown.
  DokumenteEntfernen();
  const QDir daten(ProgrammPfad("Daten"));
  const QString skript = daten.filePath("mysql_stop.sh");
  if (QFile::exists(skript)) QProcess::startDetached("/bin/sh", {skript}, daten.path());
}
