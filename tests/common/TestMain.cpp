// Runs the GoogleTest cases inside a QApplication (offscreen under ctest).
#include <gtest/gtest.h>

#include <QApplication>

#include "EchteEingabe.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  EchteEingabe::Abgleich abgleich;
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
