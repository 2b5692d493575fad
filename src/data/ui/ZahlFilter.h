// Key filter of numeric line edits: typed characters go through ZahlEingabePruefen, a
// pasted text through the same rule as a whole (ZahlEinfuegenPruefen), each judged where it
// lands (over the selection, at the caret); editing shortcuts,
// arrows and Esc work as in every other text box. A box with rules of its own (the backup
// interval) passes its key rule and its check of the whole text instead.
#pragma once
#include <QObject>
#include <QString>
#include <functional>
#include <utility>

class QLineEdit;

// The part of a box that a typed or pasted text replaces: the selection, else the caret
// alone ([von, bis) with von == bis).
std::pair<int, int> EingabeBereich(const QLineEdit* feld);

class ZahlFilter : public QObject {
  Q_OBJECT
 public:
  struct Regel {
    std::function<int(int taste, const QString& text)> taste;  // key code to use, 0 swallows
    std::function<bool(const QString& text)> gueltig;          // may the box hold this text
  };
  explicit ZahlFilter(QObject* parent = nullptr);
  ZahlFilter(Regel regel, QObject* parent);
  static ZahlFilter* Anbringen(QLineEdit* feld);
  static ZahlFilter* Anbringen(QLineEdit* feld, Regel regel);

 Q_SIGNALS:
  // A pasted text was taken into the box.
  void Eingefuegt();

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;

 private:
  static ZahlFilter* anbringen(QLineEdit* feld, ZahlFilter* filter);
  bool einfuegen(QLineEdit* feld, const QString& text);
  Regel regel_;
  bool zahlRegel_ = false;  // the number rule of typed keys, which also maps separators
};
