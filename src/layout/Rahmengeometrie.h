// Geometry of the frame around every page (main menu, breadcrumb, title strip) and of the
// intro page, in twips, from the page room. The windows apply these numbers in one place.
#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "layout/Twips.h"

// Main menu: Top 0, height = page height / 10, width = page width.
TwipsRechteck MenueRechteck(double seitenHoehe, double seitenBreite);
// Button i (1..7) of the menu: 0.95 of the menu height, width = menu width / 7.02, the row
// shifted right by one hundredth of a button.
TwipsRechteck MenueKnopfRechteck(int i, const TwipsRechteck& menue);

// Captions of picture buttons, in pixels. A caption stands in one line where it fits the
// room the button leaves it, else in two lines broken at the blank nearest its middle; the
// picture takes the height the caption leaves.
inline constexpr int kKnopfTextRand = 12;  // frame, padding and a margin against eliding
inline constexpr int kMenueBildEntwurf = 32;  // designed size of the main menu's pictures
QString CaptionUmbrechen(const QString& text);
// Side of the square picture above a caption `textHoehe` high (0: no caption).
int KnopfBildSeite(int breite, int hoehe, int textHoehe);
// Height of a caption of `zeilen` lines whose line is `zeilenHoehe` high.
int KnopfTextHoehe(int zeilen, int zeilenHoehe);

// Font size of the main menu's captions: the largest, at most `grundPunkte`, at which each
// caption stands unelided in one or two lines and leaves every picture its designed size.
// `breite(punkte, text)` and `zeilenHoehe(punkte)` measure the bold font (pixels). Where no
// size fits, the smallest tried (6 points).
int MenueSchriftWaehlen(int knopfBreite, int knopfHoehe, int grundPunkte,
                        const QStringList& captions,
                        const std::function<int(int, const QString&)>& breite,
                        const std::function<int(int)>& zeilenHoehe);

// Breadcrumb under the menu: half the menu's height, the menu's width.
TwipsRechteck BrotkrumeRechteck(const TwipsRechteck& menue);
// Title strip under the breadcrumb: the menu's height, the page width.
TwipsRechteck TitelRechteck(const TwipsRechteck& menue, double seitenBreite);

// Steps 0..5 of the breadcrumb: a square picture, its label beside it, and the separating
// line at 95 % of the strip's height. The picture size follows the designed picture height
// (not the one of the last pass), so repeated passes give the same size.
struct BrotkrumenSchritt {
  TwipsRechteck bild;
  TwipsRechteck text;
};
inline constexpr double kBrotkrumeBildHoeheEntwurf = 240;  // designed picture height
std::array<BrotkrumenSchritt, 6> BrotkrumenGeometrie(const TwipsRechteck& streifen,
                                                     double innenBreite);
double BrotkrumenLinieY(const TwipsRechteck& streifen);

// Items 1..3 of the title strip (index 0 = item 1): picture and label.
struct TitelEintrag {
  TwipsRechteck bild;
  TwipsRechteck text;
};
inline constexpr double kTitelBildHoeheEntwurf = 480;  // designed picture height
std::array<TitelEintrag, 3> TitelGeometrie(const TwipsRechteck& streifen, double innenBreite);

// Intro page: the page fills the page room; the logo keeps the ratio 25 : 10.6 and is
// three quarters of the page's height (wide page) or width; the text below it.
struct IntroGeometrie {
  TwipsRechteck seite;
  TwipsRechteck logo;
  TwipsRechteck text;
};
IntroGeometrie IntroBerechnen(double seitenHoehe, double seitenBreite);
