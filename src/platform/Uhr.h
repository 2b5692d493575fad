// The one clock of the program; tests fix it.
#pragma once
#include <QDateTime>

QDateTime Jetzt();
QDate Heute();
void UhrFestsetzen(const QDateTime& zeit);  // invalid = back to the system clock
