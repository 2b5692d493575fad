// Comparing a computed rectangle in twips with the figures worked out by hand.
#pragma once
#include <gtest/gtest.h>

#include "layout/Twips.h"

inline void erwarteRechteck(const TwipsRechteck& r, double l, double t, double w, double h) {
  EXPECT_NEAR(r.left, l, 0.01);
  EXPECT_NEAR(r.top, t, 0.01);
  EXPECT_NEAR(r.width, w, 0.01);
  EXPECT_NEAR(r.height, h, 0.01);
}
