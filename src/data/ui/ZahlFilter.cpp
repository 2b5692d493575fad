#include "data/ui/ZahlFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "data/Fehler.h"
#include "platform/Dialoge.h"

ZahlFilter::ZahlFilter(QObject* parent)
    : ZahlFilter(Regel{[](int taste, const QString& text) { return ZahlEingabePruefen(taste, text); },
                       IstZahlImGebietsschema},
                 parent) {
  zahlRegel_ = true;
}

ZahlFilter::ZahlFilter(Regel regel, QObject* parent) : QObject(parent), regel_(std::move(regel)) {}

ZahlFilter* ZahlFilter::anbringen(QLineEdit* feld, ZahlFilter* filter) {
  feld->installEventFilter(filter);
  // every way in goes through the filter: no context-menu paste, no dropped text
  feld->setContextMenuPolicy(Qt::NoContextMenu);
  feld->setAcceptDrops(false);
  return filter;
}

ZahlFilter* ZahlFilter::Anbringen(QLineEdit* feld) { return anbringen(feld, new ZahlFilter(feld)); }

ZahlFilter* ZahlFilter::Anbringen(QLineEdit* feld, Regel regel) {
  return anbringen(feld, new ZahlFilter(std::move(regel), feld));
}

std::pair<int, int> EingabeBereich(const QLineEdit* feld) {
  const int von = feld->hasSelectedText() ? feld->selectionStart() : feld->cursorPosition();
  const int bis = feld->hasSelectedText() ? von + static_cast<int>(feld->selectedText().size()) : von;
  return {von, bis};
}

bool ZahlFilter::einfuegen(QLineEdit* feld, const QString& text) {
  const auto [von, bis] = EingabeBereich(feld);
  std::optional<QString> neu;
  if (zahlRegel_) {
    neu = ZahlEinfuegenPruefen(feld->text(), von, bis, text);
  } else {
    const QString t = text.trimmed();
    if (!t.isEmpty() && regel_.gueltig(QString(feld->text()).replace(von, bis - von, t))) neu = t;
    else Signalton();
  }
  if (!neu) return false;
  feld->insert(*neu);
  Q_EMIT Eingefuegt();
  return true;
}

bool ZahlFilter::eventFilter(QObject* ziel, QEvent* ereignis) {
  auto* feld = qobject_cast<QLineEdit*>(ziel);
  if (!feld || feld->isReadOnly()) return QObject::eventFilter(ziel, ereignis);
  // the middle button pastes the mouse selection on X11: the same rule as any paste
  if (ereignis->type() == QEvent::MouseButtonPress || ereignis->type() == QEvent::MouseButtonRelease) {
    auto* m = static_cast<QMouseEvent*>(ereignis);
    if (m->button() != Qt::MiddleButton) return false;
    if (ereignis->type() == QEvent::MouseButtonRelease && QApplication::clipboard()->supportsSelection()) {
      feld->setCursorPosition(feld->cursorPositionAt(m->position().toPoint()));
      einfuegen(feld, QApplication::clipboard()->text(QClipboard::Selection));
    }
    return true;
  }
  if (ereignis->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(ereignis);
  if (k->matches(QKeySequence::Paste)) {
    einfuegen(feld, QApplication::clipboard()->text());
    return true;
  }
  // Shortcuts (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+Z, ...) and keys without a character (arrows,
  // Home, End, Delete, Tab, function keys) are the box's own; Esc belongs to the window.
  const Qt::KeyboardModifiers befehl = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
  if ((k->modifiers() & befehl) || k->text().isEmpty() || k->key() == Qt::Key_Escape ||
      k->key() == Qt::Key_Delete || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
    return false;
  const int taste = k->key() == Qt::Key_Backspace ? 8 : k->text().at(0).unicode();
  // a digit typed over "nicht bestimmt" replaces it: the key is judged where it lands
  const auto [von, bis] = EingabeBereich(feld);
  const int ergebnis = zahlRegel_ ? ZahlEingabePruefen(taste, feld->text(), von, bis)
                                  : regel_.taste(taste, feld->text());
  if (ergebnis == 0) return true;
  if (ergebnis == 8) return false;
  if (ergebnis != taste) {
    feld->insert(QString(QChar(ergebnis)));
    return true;
  }
  return false;
}
