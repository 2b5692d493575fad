// Sending the user's soil analyses and Nmin values to the data-collection database
// "kep_datenerfassung". The pages call these with their values; the functions show the
// messages of the failures themselves and say how it went. While one sends, the user's input
// is dropped and a close request on any window ends the program (platform/Eingabesperre).
#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

enum class UploadErgebnis {
  Gesendet,
  NichtErreichbar,  // message "Um die Daten zu übertragen, ..." shown
  KeineVerbindung,  // message "SQL-DB" shown (the Nmin upload stays silent)
  Fehlgeschlagen,   // a statement failed; nothing of it stayed on the server
  Leer,             // empty Nmin box, or no analysis linked to a plot: nothing (more) to send
  Ungueltig,        // the Nmin text is no number in the 16-bit range
};

// One analysis as the page holds it after its save.
struct AnalyseWerte {
  QString strProgrammID;
  QString strFlaechenNr;
  QString strAnalysenNr;
  int intHumus = 0;  // sngOS, the humus class 1 to 5 (goes into the column Stickstoff)
  std::optional<double> P2O5, K2O, Mg, pH;  // Mg empty = not determined (-1)
  QDate datDatum;
  int intNutzung = 0;
  int intBodenart = 0;
  QDateTime datLetzteAenderung;  // invalid = now
};

// A value box of the analysis page as a number: empty or "nicht bestimmt" give nothing.
std::optional<double> AnalysenZahlLesen(const QString& text);

// Updates the row of this installation, plot and analysis, or adds it.
UploadErgebnis AnalyseHochladen(const AnalyseWerte& w);

// The stored analysis with the use of its plot, as the send button sends it after the save.
std::optional<AnalyseWerte> AnalyseAusDatenbank(const QString& strProgrammID,
                                                const QString& strFlaechenNr,
                                                const QString& strAnalysenNr);
// The send button's upload after a successful save: the stored numbers, never box texts.
UploadErgebnis AnalyseSenden(const QString& strProgrammID, const QString& strFlaechenNr,
                             const QString& strAnalysenNr);

struct NminWerte {
  QString strProgrammID;
  QString strFlaechenNr;
  QString strNmin;  // text of txtNmin
  int intEinheit = 0;  // list index of comNmin
  QDate datDatum;      // selected day of calStart
  int intNutzung = 0;
  int intKompost = 0;
};

// The value sent for a Nmin text: rounded half to even ("12,5" -> 12, "13,5" -> 14).
std::optional<qint16> NminWertLesen(const QString& text);

// Updates the row of this installation, plot and day, or adds it. In this order: the
// reachability test (its message when it fails, then on), the connection (KeineVerbindung
// without a message: the caller stores the value locally), then Leer for an empty box.
UploadErgebnis NminHochladen(const NminWerte& w);

// Remembers what the crop page sent, so that its Next sends again only a changed value.
struct NminSendestand {
  bool blnNminGesendet = false;
  NminWerte gesendet;
  void Merken(const NminWerte& w) {
    blnNminGesendet = true;
    gesendet = w;
  }
  bool NochZuSenden(const NminWerte& w) const {
    return !blnNminGesendet || w.strNmin.trimmed() != gesendet.strNmin.trimmed() ||
           w.intEinheit != gesendet.intEinheit || w.datDatum != gesendet.datDatum ||
           w.strFlaechenNr != gesendet.strFlaechenNr;
  }
};

// The full upload of the settings window: every plot with local Nmin rows gets exactly
// them on the server, every linked analysis its local state. Each phase is one
// transaction; the success message comes only when both succeeded and an analysis was
// sent (Leer without one; a link row without its analysis fails the analyses phase).
UploadErgebnis DatenSenden(const QString& strProgrammID);
