// Interpretation sentences of a soil analysis.
#include <QLocale>

#include "PlotsHilfe.h"
#include "TestUmgebung.h"
#include "plots/AnalysenBewertung.h"

namespace {
// Checks word for word which German sentences AnalysenWerteBewerten returns for humus, phosphate,
// potassium, magnesium and pH. The input is brace-initialised in a fixed order: soil type, humus
// class, index of the humus sentence, then phosphate, potassium, magnesium and pH as typed text
// with a decimal comma. The table tests place these values around the class borders and also leave
// out soil type, humus class or number, which can make a sentence disappear. Expected texts come
// from the constants and the helper below, so a change of wording has to be made here as well.
class BewertungTest : public TestUmgebung {};

// The comparison is exact, so the order counts: line feed first, then carriage return.
const QString N = QStringLiteral("\n\r");
const QString rechtNiedrig = "Der pH-Wert ihres Bodens recht niedrig.";
const QString wenigNiedrig = "Der pH-Wert ihres Bodens ein wenig zu niedrig.";
const QString optimal = "Der pH-Wert ihres Bodens ist optimal.";
const QString wenigHoch = "Der pH-Wert ihres Bodens ein wenig zu hoch.";
const QString rechtHoch = "Der pH-Wert ihres Bodens recht hoch.";

// k runs from 0 (undersupplied) to 4 (oversupplied) and indexes the array unchecked, so the caller
// has to filter out -1 first.
QString Klasse(int k, const QString& stoff) {
  const QString s[] = {"Ihr Boden ist mit %1 unterversorgt.", "Ihr Boden ist schwach mit %1 versorgt.",
                       "Ihr Boden ist optimal mit %1 versorgt.", "Ihr Boden ist hoch mit %1 versorgt.",
                       "Ihr Boden ist stark mit %1 überversorgt."};
  return s[k].arg(stoff);
}
}  // namespace

TEST_F(BewertungTest, BeispielMittlererBoden) {
  // 20,5 is rounded half to even to 20, the upper end of the optimal phosphate class, while 21 for
  // potassium already counts as high.
  BewertungsEingabe e{1, 2, 1, "20,5", "21", "12", "5,7"};
  Bewertung b = AnalysenWerteBewerten(e);
  EXPECT_EQ(b.humus, QString("Der Humusgehalt Ihres Bodens ist gut."));
  EXPECT_EQ(b.phosphat, "Ihr Boden ist optimal mit Phosphat versorgt.");
  EXPECT_EQ(b.kalium, "Ihr Boden ist hoch mit Kalium versorgt.");
  EXPECT_EQ(b.magnesium, "Ihr Boden ist optimal mit Magnesium versorgt.");
  EXPECT_EQ(b.ph, "Der pH-Wert ihres Bodens ein wenig zu niedrig.\n\rOptimal wäre ein Bereich von 5,8 bis 6,5.");
  e.pH = "6,8";
  EXPECT_EQ(AnalysenWerteBewerten(e).ph,
            "Der pH-Wert ihres Bodens ein wenig zu hoch.\n\r Optimal wäre ein Bereich von 5,8 bis 6,5.");
}

TEST_F(BewertungTest, NaehrstoffKlassen) {
  struct Fall {
    qint16 boden;
    float os;
    const char* p2o5;
    const char* k2o;
    const char* mg;
    int p, k, m;  // expected class, -1 = no sentence
  };
  // For soil 1 with humus class 2 the phosphate class changes between 4 and 5, 9 and 10, 20 and
  // 21, 30 and 31. Rounding half to even comes first: 9,5 becomes 10 and 20,5 becomes 20, so both
  // land in class 2. Phosphate needs no soil type, which is why the row with soil 4 keeps its
  // phosphate sentence and loses the other two.
  const Fall faelle[] = {
      {1, 2, "4", "", "", 0, -1, -1},      {1, 2, "5", "", "", 1, -1, -1},
      {1, 2, "9", "", "", 1, -1, -1},      {1, 2, "10", "", "", 2, -1, -1},
      {1, 2, "20", "", "", 2, -1, -1},     {1, 2, "21", "", "", 3, -1, -1},
      {1, 2, "30", "", "", 3, -1, -1},     {1, 2, "31", "", "", 4, -1, -1},
      {1, 2, "9,5", "", "", 2, -1, -1},    {1, 2, "20,5", "", "", 2, -1, -1},
      {1, 2, "10,5", "", "", 2, -1, -1},   {4, 2, "22", "22", "22", 3, -1, -1},  // no soil type
      {1, 5, "22", "", "", 4, -1, -1},     {1, 5, "21", "", "", 3, -1, -1},
      {2, 5, "", "7", "", -1, 1, -1},      {2, 5, "", "26", "", -1, 4, -1},     // organic: light bounds
      {2, 2, "", "7", "", -1, 1, -1},      {2, 2, "", "26", "", -1, 3, -1},
      {0, 2, "", "4", "", -1, 1, -1},      {1, 2, "", "31", "", -1, 4, -1},
      {0, 1, "", "", "11", -1, -1, 3},     {1, 1, "", "", "11", -1, -1, 2},
      {1, 1, "", "", "49", -1, -1, 3},     {0, 1, "", "", "50", -1, -1, 4},
      {2, 1, "", "", "50", -1, -1, 4},     {1, 1, "", "", "nicht bestimmt", -1, -1, -1},
      {1, 0, "5", "5", "", 1, 1, -1},      // no humus class: the non-organic rows
      // not a number: no sentence; beyond 16 bits: the highest class
      {1, 2, ",", "abc", "x", -1, -1, -1}, {1, 2, "40000", "99999", "40000", 4, 4, 4},
      // beyond any whole number: still the highest class, not the lowest
      {1, 2, "100000000000000000000", "1000000000000000000000", "99999999999999999999", 4, 4, 4},
  };
  for (const Fall& f : faelle) {
    const Bewertung b = AnalysenWerteBewerten({f.boden, f.os, -1, f.p2o5, f.k2o, f.mg, ""});
    // -1 has to be caught before Klasse is called, which would otherwise read in front of its
    // array.
    const auto erwartet = [](int k, const char* s) { return k < 0 ? QString() : Klasse(k, s); };
    EXPECT_EQ(b.phosphat, erwartet(f.p, "Phosphat")) << f.p2o5;
    EXPECT_EQ(b.kalium, erwartet(f.k, "Kalium")) << f.k2o;
    EXPECT_EQ(b.magnesium, erwartet(f.m, "Magnesium")) << f.mg;
    EXPECT_FALSE(b.humus.has_value());
  }
}

TEST_F(BewertungTest, PhKlassen) {
  const QString b58 = "Optimal wäre ein Bereich von 5,8 bis 6,3.";
  struct Fall {
    qint16 boden;
    float os;
    const char* ph;
    QString satz;
  };
  // A value that is too low is followed by the line break and the optimal range; one that is too
  // high has an extra blank between the two. In humus class 5 the sentence stands alone, without a
  // range. The pH is rounded to one decimal before it is classed, so 5,74 counts as 5,7 and is
  // still too low.
  const Fall faelle[] = {
      {0, 1, "4,8", rechtNiedrig + N + b58},
      {0, 1, "5,7", wenigNiedrig + N + b58},
      {0, 1, "5,8", optimal},
      {0, 1, "6,3", optimal},
      {0, 1, "6,4", wenigHoch + N + " " + b58},
      {0, 1, "6,8", rechtHoch + N + " " + b58},
      {0, 1, "5,75", optimal},                 // one decimal first: 5,8
      {0, 1, "5,74", wenigNiedrig + N + b58},
      {0, 3, "5", optimal},
      {0, 3, "4,9", wenigNiedrig + N + "Optimal wäre ein Bereich von 5 bis 5,5."},
      {1, 1, "7,1", wenigHoch + N + " Optimal wäre ein Bereich von 6,3 bis 7."},
      {1, 4, "4", rechtNiedrig + N + "Optimal wäre ein Bereich von 5 bis 5,7."},
      {2, 2, "7,3", rechtHoch + N + " Optimal wäre ein Bereich von 5,9 bis 6,7."},
      {2, 4, "5,0", wenigNiedrig + N + "Optimal wäre ein Bereich von 5,1 bis 5,9."},
      {2, 5, "4,2", rechtNiedrig},
      {2, 5, "4,3", optimal},
      {0, 5, "4,4", optimal},
      {1, 5, "4,35", optimal},
      {1, 5, "4,5", rechtHoch},
      {1, 0, "6,0", QString()},                // no humus class chosen
      {4, 2, "6,0", QString()},                // no soil type chosen
      {1, 2, ",", QString()},                  // no number
      {1, 2, "100000000000000000000", rechtHoch + N + " Optimal wäre ein Bereich von 5,8 bis 6,5."},
      {1, 5, "100000000000000000000", rechtHoch},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(AnalysenWerteBewerten({f.boden, f.os, -1, "", "", "", f.ph}).ph, f.satz)
        << f.boden << "/" << f.os << "/" << f.ph;
}

TEST_F(BewertungTest, HumusSaetze) {
  const char* saetze[] = {"Der Humusgehalt Ihres Bodens ist niedrig.", "Der Humusgehalt Ihres Bodens ist gut.",
                          "Der Humusgehalt Ihres Bodens ist hoch", "Der Humusgehalt Ihres Bodens ist sehr hoch",
                          "Bei ihrem boden handelt es sich um einen organischen Boden."};
  // The cast to float is needed because braces reject an implicit conversion from a non-constant
  // int. Soil 4 shows that the humus sentence depends on no soil type.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(AnalysenWerteBewerten({4, float(i + 1), i, "", "", "", ""}).humus, QString(saetze[i]));
  EXPECT_FALSE(AnalysenWerteBewerten({4, 0, -1, "", "", "", ""}).humus.has_value());
}
