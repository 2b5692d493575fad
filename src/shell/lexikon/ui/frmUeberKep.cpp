/*
 * Builds the about dialog from labels and buttons at fixed pixel positions, and turns clicks and
 * keys into a few actions. The constructor creates and places the widgets; Form_Load later adds
 * the icon, window title, button pictures and colours, and enters the dialog's name in the shared
 * shell state, which Form_Unload takes out again. The version and web address are plain labels, so
 * their mouse clicks come through the event filter, while the two buttons report through their own
 * signal. Mouse and keyboard end in the same click methods, so a change there covers both.
 */
#include "shell/lexikon/ui/frmUeberKep.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Knopf.h"
#include "layout/ui/Tastenwahl.h"
#include "shell/Shellzustand.h"
#include "shell/lexikon/Hilfe.h"
#include "shell/lexikon/Verknuepfungen.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Formulare.h"

// A const at namespace scope is normally private to its source file; the extern declarations in
// the header are what let other files link to these two, so that include must stay.
const QString kKundendienstEmail = QStringLiteral("kundendienst@korlam.example");
const QString kSponsorInternet = QStringLiteral("www.korlam.example");

// The version set on the application object wins, and KEP_VERSION steps in when that is empty. The
// macro has to expand to a string literal, because QStringLiteral builds its data at compile time.
QString VersionsZeile() {
  QString v = QCoreApplication::applicationVersion();
  if (v.isEmpty()) v = QStringLiteral(KEP_VERSION);
  return QStringLiteral("Version ") + v;
}

namespace {
// The parent owns the returned label, so callers need not delete it. Word wrap is on for each
// label made here: text wider than r continues on a new line, and lines that do not fit the height
// of r are cut off, so a longer text needs a taller rectangle.
QLabel* text(QWidget* eltern, const QString& name, const QString& inhalt, QRect r,
             Qt::Alignment ausrichtung = Qt::AlignLeft | Qt::AlignTop, int punkte = 9,
             bool fett = false) {
  auto* l = new QLabel(inhalt, eltern);
  l->setObjectName(name);
  l->setGeometry(r);
  l->setAlignment(ausrichtung);
  l->setWordWrap(true);
  QFont f = l->font();
  f.setPointSize(punkte);
  f.setBold(fett);
  l->setFont(f);
  return l;
}

// Spans x = 16 to 322, the same margins as the full-width labels.
QFrame* linie(QWidget* eltern, int y) {
  auto* l = new QFrame(eltern);
  l->setFrameShape(QFrame::HLine);
  l->setFrameShadow(QFrame::Plain);
  l->setStyleSheet(QStringLiteral("color: rgba(0,0,0,90);"));
  l->setGeometry(16, y, 306, 1);
  return l;
}

// The sponsor's mark: a leaf on a round badge with its name.
QPixmap sponsorZeichen(QSize g) {
  // Everything is measured from the height d, so the mark scales with the label. At 96 × 30 the
  // badge is 30 × 30, the name starts at x = 36 with 60 pixels left for it, and the font is 13
  // pixels high (13.5 cut to an int).
  QPixmap p(g);
  p.fill(Qt::transparent);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  const int d = g.height();
  m.setBrush(QColor(40, 120, 40));
  m.setPen(Qt::NoPen);
  m.drawEllipse(QRect(0, 0, d, d));
  m.setBrush(QColor(190, 230, 120));
  // Two curves form the closed leaf: the first runs from the lower left to the tip at the upper
  // right, the second returns to the starting point. The coordinates are fractions of d, which
  // keeps the leaf inside the badge at any size.
  QPainterPath blatt;
  blatt.moveTo(d * 0.25, d * 0.75);
  blatt.cubicTo(d * 0.2, d * 0.3, d * 0.6, d * 0.2, d * 0.78, d * 0.22);
  blatt.cubicTo(d * 0.8, d * 0.5, d * 0.6, d * 0.8, d * 0.25, d * 0.75);
  m.drawPath(blatt);
  QFont f = m.font();
  f.setBold(true);
  f.setPixelSize(int(d * 0.45));
  m.setFont(f);
  m.setPen(QColor(40, 90, 30));
  m.drawText(QRect(d + 6, 0, g.width() - d - 6, d), Qt::AlignVCenter | Qt::AlignLeft,
             QStringLiteral("Korlam"));
  return p;
}
}  // namespace

// At 15 twips to the pixel the designed area gives 5070 / 15 = 338 and 7125 / 15 = 475. The size
// is fixed because the children have absolute positions and no layout would move them.
frmUeberKep::frmUeberKep(QWidget* parent) : QDialog(parent) {
  // designed client area 5070 × 7125 twips
  setFixedSize(338, 475);
  setModal(false);
  // Without tracking, the dialog would receive mouse moves only while a button is held down.
  setMouseTracking(true);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(16, 36, 306, 68);
  // drawn large and scaled down; the wide format leaves room for the logo's second line
  Image1->setPixmap(LogoZeichnen(Image1->size() * 4));
  // Shrinks the 1224 × 272 pixmap to the 306 × 68 label; without this the label would show just a
  // section of it.
  Image1->setScaledContents(true);

  lblTitel = text(this, "lblTitel", QStringLiteral("Ziraderivuzi Beetrat"), QRect(16, 124, 306, 28),
                  Qt::AlignHCenter | Qt::AlignVCenter, 15, true);
  lblVersion = text(this, "lblVersion", VersionsZeile(), QRect(16, 152, 306, 20),
                    Qt::AlignHCenter | Qt::AlignVCenter, 9);
  lblVersion->setCursor(Qt::PointingHandCursor);
  lblVersion->setToolTip(QStringLiteral("Lizenz anzeigen (GNU General Public License)"));
  // A QLabel has no clicked signal, so eventFilter picks up the mouse release.
  lblVersion->installEventFilter(this);
  linie(this, 180);

  lblProjektleitung = text(this, "lblProjektleitung", QStringLiteral("Projektleitung:"),
                           QRect(16, 190, 118, 18), Qt::AlignLeft | Qt::AlignTop, 9, true);
  lblAutorenVerzeichni = text(this, "lblAutorenVerzeichni", QStringLiteral("Programmierung:"),
                              QRect(16, 212, 118, 18), Qt::AlignLeft | Qt::AlignTop, 9, true);
  lblMitarbeiter = text(this, "lblMitarbeiter", QStringLiteral("Mitarbeit:"),
                        QRect(16, 234, 118, 18), Qt::AlignLeft | Qt::AlignTop, 9, true);
  // the names begin a gap after the widest caption, however wide the font sets it
  int spalte = 0;
  for (QLabel* l : {lblProjektleitung, lblAutorenVerzeichni, lblMitarbeiter})
    spalte = std::max(spalte, l->fontMetrics().horizontalAdvance(l->text()) + 8);
  // Captions and names must share the same column width. If the widest caption measures 112
  // pixels, spalte is 120, so the names start at x = 136 and are 186 wide, ending at 322 like the
  // rules. A caption left narrower than its text would wrap and lose its second line.
  for (QLabel* l : {lblProjektleitung, lblAutorenVerzeichni, lblMitarbeiter})
    l->resize(spalte, l->height());
  const QStringList namen = {QStringLiteral("Beetrat-Projektteam"),
                             QStringLiteral("Beetrat-Entwicklerteam"),
                             QStringLiteral("Gärtnerinnen und Gärtner")};
  // The 22 pixel step puts the names at y = 190, 212 and 234, level with the three captions; a
  // further name needs a caption and room above the rule at 260.
  for (int i = 0; i < namen.size(); ++i)
    lblAutoren << text(this, QStringLiteral("lblAutoren%1").arg(i), namen.at(i),
                       QRect(16 + spalte, 190 + 22 * i, 306 - spalte, 18));
  linie(this, 260);

  Label1 = text(this, "Label1",
                QStringLiteral("Mit freundlicher Unterstützung\nder Korlam Gartenmärkte"),
                QRect(16, 268, 212, 36));
  Image2 = new QLabel(this);
  Image2->setObjectName("Image2");
  Image2->setGeometry(228, 270, 96, 30);
  Image2->setPixmap(sponsorZeichen(Image2->size()));
  Label3 = text(this, "Label3",
                QStringLiteral("Das Programm entstand in einem Forschungsprojekt zur "
                               "bedarfsgerechten Düngung im Haus- und Kleingarten, gefördert "
                               "aus öffentlichen Mitteln. Allen Beteiligten danken wir herzlich."),
                QRect(16, 310, 306, 64), Qt::AlignLeft | Qt::AlignTop, 8);
  linie(this, 380);

  lblInternet = text(this, "lblInternet", kSponsorInternet, QRect(16, 390, 306, 20),
                     Qt::AlignHCenter | Qt::AlignVCenter, 9);
  lblInternet->setStyleSheet(QStringLiteral("color: #0000ff; text-decoration: underline;"));
  lblInternet->setCursor(Qt::PointingHandCursor);
  lblInternet->setToolTip(QStringLiteral("Homepage von Korlam"));
  lblInternet->installEventFilter(this);

  cmbEmail = new Knopf(this);
  cmbEmail->setObjectName("cmbEmail");
  cmbEmail->setGeometry(104, 420, 56, 44);
  cmbEmail->setToolTip(QStringLiteral("E-Mail an den Kundendienst von Korlam"));
  // MouseUp reports every button it is emitted for, so the handler filters for the left one.
  // Passing this as context ends the connection with the dialog.
  connect(cmbEmail, &Knopf::MouseUp, this, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) cmbEmail_Click();
  });
  cmbOK = new Knopf(this);
  cmbOK->setObjectName("cmbOK");
  cmbOK->setGeometry(178, 420, 56, 44);
  cmbOK->setToolTip(QStringLiteral("Fenster schließen"));
  connect(cmbOK, &Knopf::MouseUp, this, [this](Qt::MouseButton b) {
    if (b == Qt::LeftButton) cmbOK_Click();
  });
  // the licence and the homepage open from the keyboard too, in reading order
  MitTasteWaehlbar(lblVersion, [this] { lblVersion_Click(); });
  MitTasteWaehlbar(lblInternet, [this] { lblInternet_Click(); });
  HoverRegelEinrichten(this);
}

void frmUeberKep::Form_Load() {
  Shell().strFensterOffen = QStringLiteral("frmUeberKep");
  setWindowIcon(QIcon(imlIconBild(QStringLiteral("Info"))));
  setWindowTitle(QStringLiteral("Über Beetrat..."));
  cmbEmail->BildSetzen(QStringLiteral("eMail"));
  cmbOK->BildSetzen(QStringLiteral("OK"));
  cmbEmail->BackColorSetzen(Hauptfarbe());
  cmbOK->BackColorSetzen(Hauptfarbe());
  FarbverlaufZeichnen(this);
}

// The entry is cleared only while it still holds this dialog's name; if another window has entered
// its own since, that one must stay.
void frmUeberKep::Form_Unload() {
  // the menu's help button asks for the page's topic again
  if (Shell().strFensterOffen == QLatin1String("frmUeberKep")) Shell().strFensterOffen.clear();
}

void frmUeberKep::cmbOK_Click() { FormularEntladen(QStringLiteral("frmUeberKep")); }

void frmUeberKep::cmbEmail_Click() { EmailSenden(kKundendienstEmail); }

void frmUeberKep::lblInternet_Click() { InternetSeiteOeffnen(kSponsorInternet); }

// raise() matters when the licence window is already open: show() changes nothing then, and it
// could stay hidden behind this dialog.
void frmUeberKep::lblVersion_Click() {
  QWidget* lizenz = Formular(QStringLiteral("frmGPL"));
  lizenz->show();
  lizenz->raise();
}

// Escape is caught before QDialog sees it, because QDialog would answer with reject(), which
// merely hides the dialog instead of unloading it as the OK button does. Other keys keep their
// usual dialog behaviour.
void frmUeberKep::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) {
    HilfeAufrufen(QStringLiteral("frmUeberKep"));
    return;
  }
  if (e->key() == Qt::Key_Escape) {
    cmbOK_Click();
    return;
  }
  QDialog::keyPressEvent(e);
}

// The type is tested before the cast, since only a mouse event may be read as QMouseEvent.
// Returning true ends the handling of a click on either label; other events go on to the base
// class.
bool frmUeberKep::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    if (o == lblVersion) {
      lblVersion_Click();
      return true;
    }
    if (o == lblInternet) {
      lblInternet_Click();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}
