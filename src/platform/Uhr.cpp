/*
 * Answers each reading of the date and time from one replaceable function, falling back to the
 * system clock while none is set.
 */
#include "platform/Uhr.h"

namespace {
std::function<QDateTime()>& uhr() {
  static std::function<QDateTime()> u;
  return u;
}
}  // namespace

QDateTime Jetzt() {
  if (uhr()) return uhr()();
  return QDateTime::currentDateTime();
}
QDate Heute() { return Jetzt().date(); }
void UhrFestsetzen(const QDateTime& zeit) {
  if (zeit.isValid()) uhr() = [zeit] { return zeit; };
  else uhr() = nullptr;
}
void UhrSetzen(std::function<QDateTime()> u) { uhr() = std::move(u); }
