// Key filter of numeric line edits: typed keys go through ZahlEingabePruefen, and pasted
// text is only taken when the result is still a number. A box with rules of its own (the
// backup interval) passes its key rule and its check of the whole text instead.
#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

class ZahlFilter : public QObject {
  Q_OBJECT
 public:
  struct Regel {
    std::function<int(int taste, const QString& text)> taste;  // key code to use, 0 swallows
    std::function<bool(const QString& text)> gueltig;          // may the box hold this text
  };
  explicit ZahlFilter(QObject* parent = nullptr);
  ZahlFilter(Regel regel, QObject* parent);
  static void Anbringen(QLineEdit* feld);
  static void Anbringen(QLineEdit* feld, Regel regel);

 protected:
  bool eventFilter(QObject* ziel, QEvent* ereignis) override;

 private:
  Regel regel_;
};
