#include "shell/ui/Gestalten.h"

#include <QHash>
#include <QMainWindow>
#include <QStatusBar>
#include <QWidget>
#include <exception>

#include "data/Einstellungen.h"
#include "layout/Layoutzustand.h"
#include "layout/Rahmengeometrie.h"
#include "layout/ui/Farbverlauf.h"
#include "layout/ui/Geometrie.h"
#include "shell/Seitentabelle.h"
#include "shell/ui/Formulare.h"
#include "shell/ui/Navigation.h"

namespace {
QHash<QString, LayoutBlock>& bloecke() {
  static QHash<QString, LayoutBlock> b;
  return b;
}

// A page that nobody has built yet fills the page room under the frame.
void platzhalterGestalten(QWidget* seite) {
  const auto& e = Einst();
  const TwipsRechteck menue = MenueRechteck(e.sngSeitenHoehe, e.sngSeitenBreite);
  double status = 0;
  if (auto* haupt = qobject_cast<QMainWindow*>(Hauptfenster()))
    if (haupt->statusBar()) status = TwipsAusPixel(haupt->statusBar()->height());
  // where every page lies: under the breadcrumb, the title strip over its top
  TwipsSetzen(seite, {0, menue.height * 1.5, e.sngSeitenBreite,
                      std::max(0.0, e.sngSeitenHoehe - menue.height - 1.5 * status)});
  FarbverlaufZeichnen(seite);
}
}  // namespace

double StatusleisteTwips() {
  if (auto* haupt = qobject_cast<QMainWindow*>(Hauptfenster()))
    if (haupt->statusBar() && haupt->statusBar()->isVisible())
      return TwipsAusPixel(haupt->statusBar()->height());
  return 0;
}

void LayoutBlockRegistrieren(const QString& formName, LayoutBlock block) {
  bloecke().insert(formName, std::move(block));
}

void FormularGestalten(const QString& formName) {
  QWidget* w = GeladenesFormular(formName);
  QWidget* haupt = Hauptfenster();
  if (!w || (haupt && haupt->isMinimized())) return;
  try {
    if (auto it = bloecke().constFind(formName); it != bloecke().constEnd()) (*it)(w);
  } catch (const std::exception&) {
  }
}

void FormulareGestalten(const QString&) {
  QWidget* haupt = Hauptfenster();
  if (haupt && haupt->isMinimized()) return;
  if (haupt) {
    const QSize aussen = haupt->isVisible() ? haupt->frameGeometry().size() : haupt->size();
    LayoutZustand().intSchriftGroesse =
        SchriftGroesseBerechnen(TwipsAusPixel(aussen.height()), TwipsAusPixel(aussen.width()));
  }
  for (const QString& name : GeladeneFormulare()) {
    QWidget* w = GeladenesFormular(name);
    if (!w) continue;
    try {
      if (auto it = bloecke().constFind(name); it != bloecke().constEnd()) {
        (*it)(w);
      } else if (w->property("platzhalter").toBool() && SeiteZumFenster(name)) {
        platzhalterGestalten(w);
      }
    } catch (const std::exception&) {
      // A block that fails leaves its window as it is; the others are laid out all the same.
    }
  }
  // The blocks of the breadcrumb and the title strip raise them over the page; the glossary
  // lies over both, or they would hide its heading and its Back button.
  if (QWidget* lexikon = GeladenesFormular(QStringLiteral("frmLexikon"));
      lexikon && lexikon->isVisible())
    lexikon->raise();
  TitelSetzen();
}
