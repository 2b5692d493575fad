#include "data/Farbwahl.h"

#include "data/Einstellungen.h"

const std::array<qint32, kPalettenZellen>& PalettenFarben() {
  static const std::array<qint32, kPalettenZellen> farben = [] {
    const int rgb[kPalettenZellen][3] = {
        {150, 204, 0},   {49, 162, 83},   {78, 177, 63},   {166, 230, 82},  {126, 182, 26},
        {165, 182, 246}, {214, 214, 255}, {234, 131, 55},  {235, 197, 41},  {245, 227, 5},
        {252, 249, 131}, {247, 235, 168}, {254, 253, 197}, {255, 255, 220}, {128, 128, 128},
        {122, 122, 122}, {144, 144, 144}, {166, 166, 166}, {188, 188, 188}, {233, 233, 233},
        {255, 255, 255}};
    std::array<qint32, kPalettenZellen> f{};
    for (int i = 0; i < kPalettenZellen; ++i) f[i] = FarbWert(rgb[i][0], rgb[i][1], rgb[i][2]);
    return f;
  }();
  return farben;
}

void FarbeZerlegen(qint32 farbe) {
  // C++ division and remainder truncate toward zero, as the stored values expect.
  qint32 blau = farbe / 65536;
  farbe %= 65536;
  const qint32 gruen = farbe / 256;
  farbe %= 256;
  // No colour made of channels lies above 0xFFFFFF; a value that does must not run the
  // light shade past the 16-bit range.
  if (blau > 255) blau = 255;
  auto& e = Einst();
  e.intBlau = static_cast<qint16>(blau < 0 ? 0 : blau);
  e.intGruen = static_cast<qint16>(gruen < 0 ? 0 : gruen);
  e.intRot = static_cast<qint16>(farbe < 0 ? 0 : farbe);
  HelleFarbeAbleiten();
}
