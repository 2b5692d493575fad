/*
 * Builds a labelled substitute for a window name and, where the name belongs to a page, gives it a
 * page's load behaviour. PlatzhalterErzeugen asks the page table which kind is needed: a hit
 * yields a PlatzhalterSeite, a miss a plain QDialog. The page keeps only its window name, so
 * Form_Load looks the page up again.
 */
#include "shell/ui/Platzhalter.h"

#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "shell/Seitentabelle.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Gestalten.h"
#include "shell/ui/Navigation.h"

PlatzhalterSeite::PlatzhalterSeite(const QString& fenstername, QWidget* parent)
    : QWidget(parent), fenster_(fenstername) {}

void PlatzhalterSeite::Form_Load() {
  FormulareGestalten(fenster_);
  // The soil-analysis page and the wizard pages show the breadcrumb at their step.
  static const QStringList mitBrotkrume = {"Analysenwerte", "NPK",   "NPK1", "NPK2",
                                           "NPK2b",         "NPK3", "NPK4"};
  const auto seite = SeiteZumFenster(fenster_);
  if (seite && mitBrotkrume.contains(seite->schluessel)) {
    Formular("frmBrotkrume")->show();
    BrotkrumeAktualisieren(seite->schluessel);
  }
}

QWidget* PlatzhalterErzeugen(const QString& fenstername) {
  const auto seite = SeiteZumFenster(fenstername);
  // The casts give both branches one common type, which the conditional needs because neither
  // class derives from the other.
  QWidget* w = seite ? static_cast<QWidget*>(new PlatzhalterSeite(fenstername))
                     : static_cast<QWidget*>(new QDialog);
  w->setProperty("platzhalter", true);
  auto* rahmen = new QVBoxLayout(w);
  auto* titel = new QLabel(seite ? seite->beschreibung : fenstername, w);
  titel->setObjectName("lblPlatzhalterTitel");
  QFont f = titel->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  titel->setFont(f);
  titel->setAlignment(Qt::AlignCenter);
  auto* text = new QLabel(
      seite ? QStringLiteral("Seite „%1“ (Fenster %2) – diese Seite ist noch in Arbeit.")
                  .arg(seite->schluessel, fenstername)
            : QStringLiteral("Fenster %1 – dieses Fenster ist noch in Arbeit.").arg(fenstername),
      w);
  text->setObjectName("lblPlatzhalter");
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  // The spare height is split 2 to 3, so the text sits a little above the middle: of 500 spare
  // pixels 200 go on top.
  rahmen->addStretch(2);
  rahmen->addWidget(titel);
  rahmen->addWidget(text);
  rahmen->addStretch(3);
  // Only the dialog gets a caption and a size here; a page is laid out when its Form_Load runs.
  if (!seite) {
    w->setWindowTitle(fenstername);
    w->resize(360, 160);
  }
  return w;
}
