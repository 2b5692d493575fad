/*
 * Shows the logo and the about text, then opens the page named by the page key in Einst(). Timer,
 * double click and outside callers all end in frmIntro::ProgrammStarten, which hides the intro,
 * lets seiteOeffnen show menu and page, and unloads the intro at the end. The layout pass started
 * by Form_Load places the labels and draws the logo.
 */
#include "shell/ui/frmIntro.h"

#include <QFile>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <exception>

#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "platform/Dialoge.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"

const QString kIntroText = QStringLiteral(
    "Beetrat entstand im Forschungsprojekt 'Bedarfsgerechte Düngung im Haus- und "
    "Kleingarten' an der Hochschule Weidenau mit Förderung durch das Landesministerium für "
    "Umwelt, Ernährung und Ländlichen Raum. In Zusammenarbeit mit der Gartenakademie "
    "Lindenhof und dem Landesverband für Obstbau, Garten und Landschaft.");

frmIntro::frmIntro(QWidget* parent) : QWidget(parent) {
  const QString tipp = QStringLiteral("Programm durch Doppelklick starten");
  picIntro = new QLabel(this);
  picIntro->setObjectName("picIntro");
  picIntro->setToolTip(tipp);
  picIntro->setAlignment(Qt::AlignCenter);
  picIntro->installEventFilter(this);
  shpRahmen = new QFrame(this);
  shpRahmen->setObjectName("shpRahmen");
  shpRahmen->setFrameShape(QFrame::Box);
  shpRahmen->setStyleSheet("QFrame#shpRahmen { border: 1px solid #3c3c3c; background: transparent; }");
  // The frame covers the logo; without this attribute it would take the double clicks meant for
  // picIntro.
  shpRahmen->setAttribute(Qt::WA_TransparentForMouseEvents);
  lblIntro = new QLabel(this);
  lblIntro->setObjectName("lblIntro");
  lblIntro->setToolTip(tipp);
  lblIntro->setWordWrap(true);
  lblIntro->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lblIntro->installEventFilter(this);
  timIntro = new QTimer(this);
  timIntro->setObjectName("timIntro");
  timIntro->setInterval(10000);
  timIntro->setSingleShot(true);
  connect(timIntro, &QTimer::timeout, this, &frmIntro::ProgrammStarten);
  // Lets the page take the keyboard by click or Tab, which keyPressEvent needs to see F1.
  setFocusPolicy(Qt::StrongFocus);
}

void frmIntro::Form_Load() {
  FormulareGestalten(objectName());
  // With the ID "0000" the timer stays off, and the page waits for a double click or for
  // timIntroEinschalten.
  if (Einst().strMarktID != "0000") timIntro->start();
}

void frmIntro::timIntroEinschalten() { timIntro->start(); }

void frmIntro::LogoZeichnen() {
  const QSize groesse = picIntro->size();
  QPixmap bild;
  const QString datei = LayoutZustand().strBilderPfad + "Logo_Korlam.gif";
  if (QFile::exists(datei)) bild.load(datei);
  // A null picture means the file is missing or could not be read, so the drawn logo takes over.
  // The :: is needed because the bare name would find this method, which takes no size.
  if (bild.isNull()) bild = ::LogoZeichnen(groesse);
  picIntro->setPixmap(bild.scaled(groesse, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void frmIntro::mouseDoubleClickEvent(QMouseEvent*) { ProgrammStarten(); }

bool frmIntro::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonDblClick && (o == picIntro || o == lblIntro)) {
    ProgrammStarten();
    // Ends the event here; passed on to the page, it would start the program a second time through
    // mouseDoubleClickEvent.
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void frmIntro::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) HilfeAufrufen("frmIntro");
  else QWidget::keyPressEvent(e);
}

namespace {
// Opens the page of a key; false when it failed.
bool seiteOeffnen(QString& schluessel) {
  // An exception becomes a plain false, which lets ProgrammStarten make its second try.
  try {
    auto menueZeigen = [] {
      Formular("frmToolbar")->show();
      Shell().blnMenueAktiv = true;
    };
    if (schluessel == "Kein" || schluessel == "Analysenwerte") {
      menueZeigen();
      SeiteZeigen("Analysenwerte");
    } else if (schluessel == "NPK" || schluessel == "NPK2" || schluessel == "NPK2b" ||
               schluessel == "NPK3" || schluessel == "NPK4") {
      menueZeigen();
      SeiteZeigen("NPK");
      // The parameter refers to the key in Einst(), so the stored key follows the page really
      // opened: "NPK3" opens the NPK page and becomes "NPK".
      schluessel = "NPK";
    } else if (schluessel == "Lexikon") {
      menueZeigen();
      SeiteZeigen("Lexikon");
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}
}  // namespace

void frmIntro::ProgrammStarten() {
  // After a double click the timer may still be running, and its timeout could call this method
  // again.
  timIntro->stop();
  auto& e = Einst();
  bool geoeffnet = false;
  // When the page cannot be opened, one more try on the soil-analysis page; when that
  // fails too, the main window stays without a page rather than trying for ever.
  for (int versuch = 0; versuch < 2 && !geoeffnet; ++versuch) {
    hide();
    if (versuch == 1) {
      // Clears away what the failed try left loaded. The intro is spared because its own method is
      // still running.
      for (const QString& name : GeladeneFormulare())
        if (name != "mdiZentral" && name != "frmToolbar" && name != "frmBrotkrume" &&
            name != "frmIntro")
          FormularEntladen(name);
      // This key leads seiteOeffnen to the soil-analysis page.
      e.strFensterZeigen = "Kein";
    }
    geoeffnet = seiteOeffnen(e.strFensterZeigen);
  }
  // Must come before TitelSetzen, which leaves the caption alone while the intro is loaded. The
  // lines after it use no member of the intro, which is on its way out.
  FormularEntladen("frmIntro");
  TitelSetzen();
  if (!geoeffnet)
    MeldungZeigen("Die Startseite konnte nicht geöffnet werden. Bitte wählen Sie eine Seite "
                  "im Hauptmenü.",
                  kProgrammTitel, MeldungSymbol::Warnung);
}

void ProgrammStarten() {
  if (auto* intro = Formular<frmIntro>("frmIntro")) intro->ProgrammStarten();
}
