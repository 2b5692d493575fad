#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "TestUmgebung.h"
#include "data/ui/ZahlFilter.h"
#include "platform/Dialoge.h"

class ZahlFilterTest : public TestUmgebung {};

TEST_F(ZahlFilterTest, TippenUndEinfuegen) {
  QLineEdit feld;
  ZahlFilter::Anbringen(&feld);
  QTest::keyClicks(&feld, "2.5");
  EXPECT_EQ(feld.text(), "2,5");
  QTest::keyClicks(&feld, ",x-");
  EXPECT_EQ(feld.text(), "2,5");
  QTest::keyClick(&feld, Qt::Key_Backspace);
  EXPECT_EQ(feld.text(), "2,");
  feld.clear();
  QApplication::clipboard()->setText("12,75");
  QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), "12,75");
  QApplication::clipboard()->setText("zwölf");
  QTest::keyClick(&feld, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(feld.text(), "12,75");
}
