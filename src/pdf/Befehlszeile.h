// One line of page content built without heap work: numbers in the writer's format
// (at most three decimals, halves upwards), words, and the closing CR.
#pragma once
#include <QByteArray>
#include <cmath>
#include <string_view>

class Befehlszeile {
 public:
  // The number followed by a blank.
  Befehlszeile& Zahl(float x) {
    n_ += ZahlSchreiben(puffer_ + n_, x);
    puffer_[n_++] = ' ';
    return *this;
  }
  Befehlszeile& Wort(std::string_view wort) {
    for (char c : wort) puffer_[n_++] = c;
    return *this;
  }
  const char* Daten() const { return puffer_; }
  qsizetype Laenge() const { return n_; }

  // Writes x rounded to three decimals (trailing zeros and point dropped); at most 21 chars.
  static int ZahlSchreiben(char* ziel, float x) {
    const double gerundet = std::floor(double(x) * 1000.0 + 0.5);
    if (!std::isfinite(gerundet) || std::fabs(gerundet) > 9e17) {
      *ziel = '0';
      return 1;
    }
    long long n = static_cast<long long>(gerundet);
    char* p = ziel;
    if (n < 0) {
      *p++ = '-';
      n = -n;
    }
    char ziffern[24];
    int z = 0;
    long long ganz = n / 1000;
    do {
      ziffern[z++] = char('0' + ganz % 10);
      ganz /= 10;
    } while (ganz != 0);
    while (z > 0) *p++ = ziffern[--z];
    int rest = int(n % 1000);
    if (rest != 0) {
      *p++ = '.';
      int teiler = 100;
      while (rest != 0) {
        *p++ = char('0' + rest / teiler);
        rest %= teiler;
        teiler /= 10;
      }
    }
    return int(p - ziel);
  }

 private:
  char puffer_[256];
  qsizetype n_ = 0;
};
