// Key filter of numeric line edits: typed keys go through ZahlEingabePruefen, and pasted
// text is only taken when the result is still a number.
#pragma once
#include <QObject>

class QLineEdit;

class ZahlFilter : public QObject {
  Q_OBJECT
 public:
  explicit ZahlFilter(QObject* parent = nullptr);
  static void Anbringen(QLineEdit* feld);

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;
};
