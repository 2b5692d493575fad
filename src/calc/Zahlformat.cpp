#include "calc/Zahlformat.h"

#include "data/Zahlen.h"
#include "platform/Gebietsschema.h"

QString MusterText(double wert, int nachkommastellen) {
  double gerundet = RundenGerade(wert, nachkommastellen);
  if (gerundet == 0) gerundet = 0;  // no "-0,0"
  QString s = Gebietsschema().toString(gerundet, 'f', nachkommastellen);
  s.remove(Gebietsschema().groupSeparator());
  return s;
}
