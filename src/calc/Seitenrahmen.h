// The frame a wizard page is laid out in: main menu, breadcrumb and title strip, with the
// menu buttons the page's buttons line up with. All in twips, from the page room.
#pragma once
#include "layout/Twips.h"

struct Seitenrahmen {
  double seitenHoehe = 0, seitenBreite = 0;  // usable page room
  double T = 0;                              // height of the main menu
  double Tt = 0;                             // height of the title strip
  double Tb = 0;                             // height of the breadcrumb
  double w1 = 0;                             // width of menu button 1
  double l7 = 0, w7 = 0;                     // left and width of menu button 7
  double LT1 = 0, HT1 = 0;                   // left and height of the title strip's first picture
};

Seitenrahmen SeitenrahmenBerechnen(double seitenHoehe, double seitenBreite);

// The page itself: under the title strip (overlapping it by 10 twips), down to the foot of
// the page room, as wide as the room.
TwipsRechteck AssistentSeitenRechteck(const Seitenrahmen& r);

// Buttons of a wizard page: cancel at the left of menu button 7, three quarters of its
// width, back and next side by side a quarter of its height below it. `hoehe` is the
// cancel button's height, which the pages compute each in their own way.
struct AssistentKnoepfe {
  TwipsRechteck cmbAbbruch, cmbBack, cmbNext;
};
AssistentKnoepfe AssistentKnoepfeBerechnen(const Seitenrahmen& r, double seitenTop, double hoehe);
