#include "data/ui/ZahlFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>

#include "data/Fehler.h"

ZahlFilter::ZahlFilter(QObject* parent)
    : ZahlFilter(Regel{ZahlEingabePruefen, IstZahlImGebietsschema}, parent) {}

ZahlFilter::ZahlFilter(Regel regel, QObject* parent) : QObject(parent), regel_(std::move(regel)) {}

void ZahlFilter::Anbringen(QLineEdit* feld) {
  feld->installEventFilter(new ZahlFilter(feld));
  feld->setContextMenuPolicy(Qt::NoContextMenu);  // paste only through the guarded key
}

void ZahlFilter::Anbringen(QLineEdit* feld, Regel regel) {
  feld->installEventFilter(new ZahlFilter(std::move(regel), feld));
  feld->setContextMenuPolicy(Qt::NoContextMenu);
}

namespace {
// Text after inserting `neu` at the caret, replacing the selection.
QString nachEinfuegen(const QLineEdit* feld, const QString& neu) {
  QString t = feld->text();
  int pos = feld->cursorPosition();
  if (feld->hasSelectedText()) {
    pos = feld->selectionStart();
    t.remove(pos, feld->selectedText().size());
  }
  return t.insert(pos, neu);
}
}  // namespace

bool ZahlFilter::eventFilter(QObject* ziel, QEvent* ereignis) {
  auto* feld = qobject_cast<QLineEdit*>(ziel);
  if (!feld || ereignis->type() != QEvent::KeyPress) return QObject::eventFilter(ziel, ereignis);
  auto* k = static_cast<QKeyEvent*>(ereignis);
  if (k->matches(QKeySequence::Paste)) {
    const QString neu = QApplication::clipboard()->text().trimmed();
    const QString ergebnis = nachEinfuegen(feld, neu);
    if (!neu.isEmpty() && regel_.gueltig(ergebnis)) feld->insert(neu);
    else Signalton();
    return true;
  }
  // navigation and editing keys without text pass
  if (k->text().isEmpty() || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Left ||
      k->key() == Qt::Key_Right || k->key() == Qt::Key_Home || k->key() == Qt::Key_End ||
      k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
    return false;
  const int taste = k->key() == Qt::Key_Backspace ? 8 : k->text().at(0).unicode();
  const int ergebnis = regel_.taste(taste, feld->text());
  if (ergebnis == 0) return true;
  if (ergebnis == 8) return false;
  if (ergebnis != taste) {
    feld->insert(QString(QChar(ergebnis)));
    return true;
  }
  return false;
}
