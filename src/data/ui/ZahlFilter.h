// Key filter of numeric line edits: typed characters go through ZahlEingabePruefen, a
// pasted text through the same rule as a whole (ZahlEinfuegenPruefen); editing shortcuts,
// arrows and Esc work as in every other text box.
#pragma once
#include <QObject>

class QLineEdit;

class ZahlFilter : public QObject {
  Q_OBJECT
 public:
  explicit ZahlFilter(QObject* parent = nullptr);
  static ZahlFilter* Anbringen(QLineEdit* feld);

 Q_SIGNALS:
  // A pasted text was taken into the box.
  void Eingefuegt();

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;

 private:
  bool einfuegen(QLineEdit* feld, const QString& text);
};
