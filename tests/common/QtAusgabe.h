// Readable failure output for Qt texts: GoogleTest would otherwise print their bytes.
#pragma once
#include <QString>
#include <QStringList>
#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) {
  *os << "{";
  for (const auto& s : l) *os << " \"" << s.toStdString() << "\"";
  *os << " }";
}
