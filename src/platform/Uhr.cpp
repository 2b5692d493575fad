#include "platform/Uhr.h"

namespace {
QDateTime& fest() {
  static QDateTime t;
  return t;
}
}  // namespace

QDateTime Jetzt() {
  if (fest().isValid()) return fest();
  QDateTime t = QDateTime::currentDateTime();
  return t;
}
QDate Heute() { return Jetzt().date(); }
void UhrFestsetzen(const QDateTime& zeit) { fest() = zeit; }
