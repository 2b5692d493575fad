/*
 * Shows a small window with a title, a text, an optional class picture and a "Mehr..." link into
 * the glossary. The constructor fills in default texts and hides the picture; the functions at the
 * end load a new window, replace what they need and then show it with SchwebendZeigen. Following
 * the link closes the window and opens the glossary at the topic held in tag_.
 */
#include "calc/ui/frmDuengerInfo.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "calc/DuengerInfo.h"
#include "calc/ui/Lexikonverweis.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Klartext.h"
#include "shell/ui/Bilder.h"
#include "shell/ui/Formulare.h"

namespace {
const QString kName = QStringLiteral("frmDuengerInfo");
}

frmDuengerInfo::frmDuengerInfo() : SchwebeDialog(kName) {
  setWindowTitle(kDuengerInfoCaption);
  auto* spalte = new QVBoxLayout(this);
  spalte->setContentsMargins(16, 14, 16, 12);
  spalte->setSpacing(10);
  auto* kopf = new QHBoxLayout;
  kopf->setSpacing(10);
  imgAmpel = new QLabel(this);
  imgAmpel->setObjectName("imgAmpel");
  imgAmpel->setFixedSize(32, 32);
  imgAmpel->hide();  // only a product's class has a picture
  lblTitel = NurText(new QLabel(kDuengerInfoTitel, this));
  lblTitel->setObjectName("lblTitel");
  lblTitel->setWordWrap(true);
  QFont fett = lblTitel->font();
  fett.setBold(true);
  lblTitel->setFont(fett);
  kopf->addWidget(imgAmpel, 0, Qt::AlignTop);
  kopf->addWidget(lblTitel, 1);
  lblText = NurText(new QLabel(kDuengerInfoText, this));
  lblText->setObjectName("lblText");
  lblText->setWordWrap(true);
  lblText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Lets the user mark and copy the text with the mouse.
  lblText->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblMehr = new QLabel(QStringLiteral("Mehr..."), this);
  lblMehr->setObjectName("lblMehr");
  lblMehr->setCursor(Qt::PointingHandCursor);
  lblMehr->setStyleSheet(QStringLiteral("color: #0b3d91; text-decoration: underline;"));
  // Labels take no keyboard focus by default; with it, Tab reaches the link and eventFilter can
  // react to Enter and Space.
  lblMehr->setFocusPolicy(Qt::TabFocus);
  lblMehr->installEventFilter(this);
  spalte->addLayout(kopf);
  spalte->addWidget(lblText);
  spalte->addWidget(lblMehr, 0, Qt::AlignRight);
  // With the width fixed, the height of the wrapped texts is determined, and SchwebendZeigen fits
  // the window to it.
  setFixedWidth(440);
}

void frmDuengerInfo::Form_Load() { FarbverlaufZeichnen(this); }

void frmDuengerInfo::BildSetzen(const QString& klasse) {
  const QPixmap bild = imlIconBild(klasse, 32);
  imgAmpel->setPixmap(bild.scaled(imgAmpel->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
  // A class without a picture yields a null pixmap; the label is then hidden and leaves no gap
  // beside the title.
  imgAmpel->setVisible(!bild.isNull());
  setWindowIcon(QIcon(bild));
}

void frmDuengerInfo::lblMehr_Click() {
  // Copied first, because tag_ belongs to the window that the next line unloads.
  const QString thema = tag_;
  FormularEntladen(objectName());
  LexikonZeigen(thema);
}

bool frmDuengerInfo::eventFilter(QObject* ziel, QEvent* e) {
  if (ziel == lblMehr) {
    if (e->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
      lblMehr_Click();
      return true;
    }
    // The keyboard counterpart of the click. The keys are consumed, so Enter does not also reach
    // the dialog's own handling.
    if (e->type() == QEvent::KeyPress) {
      const int taste = static_cast<QKeyEvent*>(e)->key();
      if (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Space) {
        lblMehr_Click();
        return true;
      }
    }
  }
  return SchwebeDialog::eventFilter(ziel, e);
}

frmDuengerInfo* DuengerInfoNeuLaden() {
  // Unloading first guarantees the constructor's defaults, so no picture or text of the product
  // shown before remains. The result can be null, which the callers check.
  FormularEntladen(kName);
  return Formular<frmDuengerInfo>(kName);
}

void DuengerInfoZeigen(const QString& caption, const QString& titel, const QString& text,
                       const QString& lexikon) {
  frmDuengerInfo* f = DuengerInfoNeuLaden();
  if (!f) return;
  // The contents are set before SchwebendZeigen, which sizes the window by its texts and caption.
  // No picture is set here, so it stays hidden.
  f->lblTitel->setText(titel);
  f->lblText->setText(text);
  f->setWindowTitle(NurTextTitel(caption));
  f->TagSetzen(lexikon);
  SchwebendZeigen(f);
}

void DuengerUngeeignetMelden() {
  frmDuengerInfo* f = DuengerInfoNeuLaden();
  if (!f) return;
  // Only caption, picture and glossary topic are set; title and text keep the defaults from the
  // constructor.
  f->setWindowTitle(QStringLiteral(
      "Der von Ihnen eingegebene Dünger ist auf Grund seiner Nährstoffgehalte im Vergleich zum "
      "Bedarf der Pflanzen ungeeignet. Die Anwendung würde dazu führen, dass mehr Nährstoffe "
      "ausgebracht würden, als Ihre Pflanzen benötigen. Nutzen sie bitte einen anderen Dünger"));
  f->BildSetzen(QStringLiteral("Rot"));
  f->TagSetzen(QStringLiteral("AuswahlDuenger"));
  SchwebendZeigen(f);
}
