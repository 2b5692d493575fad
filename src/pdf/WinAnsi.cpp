/*
 * Turns Unicode text into Windows-1252 bytes for the PDF writer: WinAnsiText composes accents and
 * joins surrogate pairs, then ByteFuer looks up what is not ASCII, and WinAnsiAusDatei sends file
 * bytes along the same path when they are valid UTF-8.
 */
#include "pdf/WinAnsi.h"

#include <QStringDecoder>

namespace {
// Bytes 0x80 to 0x9F; 0 where Windows-1252 has no character.
constexpr char16_t kObererBlock[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ByteFuer(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return char(c);
  for (int i = 0; i < 32; ++i)
    if (kObererBlock[i] != 0 && kObererBlock[i] == c) return char(0x80 + i);
  return '?';
}
}  // namespace

QByteArray WinAnsiText(const QString& text) {
  // Decomposed umlauts (a + combining diaeresis) have a byte only when composed; plain
  // Latin text needs no composing.
  bool zusammensetzen = false;
  for (QChar c : text)
    if (c.unicode() >= 0x300) zusammensetzen = true;
  const QString t = zusammensetzen ? text.normalized(QString::NormalizationForm_C) : text;
  // One byte per UTF-16 unit is the upper bound, since a surrogate pair yields a single byte; the
  // final truncate cuts off the surplus.
  QByteArray aus(t.size(), Qt::Uninitialized);
  char* ziel = aus.data();
  for (qsizetype i = 0; i < t.size(); ++i) {
    char32_t c = t[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < t.size() && t[i + 1].isLowSurrogate()) {
      c = QChar::surrogateToUcs4(char16_t(c), t[i + 1].unicode());
      ++i;
    }
    *ziel++ = c < 0x80 ? char(c) : ByteFuer(c);
  }
  aus.truncate(ziel - aus.data());
  return aus;
}

QByteArray WinAnsiAusDatei(const QByteArray& inhalt) {
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(inhalt);
  // A single broken sequence is enough to hand the whole input back unchanged.
  if (utf8.hasError()) return inhalt;
  return WinAnsiText(text);
}
