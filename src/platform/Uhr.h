// The one clock of the program; tests fix it.
#pragma once
#include <QDateTime>
#include <functional>

QDateTime Jetzt();
QDate Heute();
void UhrFestsetzen(const QDateTime& zeit);  // invalid = back to the system clock
// A clock of the test's own, asked at every reading (empty = back to the system clock).
void UhrSetzen(std::function<QDateTime()> uhr);
