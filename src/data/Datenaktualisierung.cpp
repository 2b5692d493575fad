#include "data/Datenaktualisierung.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <cmath>
#include <functional>
#include <optional>

#include "data/DatenaktualisierungBilder.h"
#include "data/Datenbank.h"
#include "data/Einstellungen.h"
#include "data/Fehler.h"
#include "data/Programmordner.h"
#include "data/Schema.h"
#include "data/ServerZugang.h"
#include "data/Transaktion.h"
#include "platform/Dialoge.h"
#include "platform/Eingabesperre.h"
#include "platform/Signale.h"
#include "platform/Uhr.h"

namespace {
bool& laeuft() {
  static bool l = false;
  return l;
}

std::function<void()>& beobachter() {
  static std::function<void()> b;
  return b;
}

struct Sperre {
  Sperre() {
    laeuft() = true;
    if (beobachter()) beobachter()();
  }
  ~Sperre() {
    laeuft() = false;
    if (beobachter()) beobachter()();
  }
};

using Zeilen = QList<QList<QVariant>>;

// Why a block failed: server data refused (named in the final text) or a technical error
// (in the log only).
struct BlockFehler {
  QString text;
  bool abgelehnt = false;
  bool lokal = false;  // the reference database refused to be written: the user must know
  QStringList ausgelassen;  // what the block refused while it took the rest, each with why
  bool ablehnen(const QString& grund) {
    text = grund;
    abgelehnt = true;
    return false;
  }
};

struct EntfernteTabelle {
  QSqlRecord kopf;
  Zeilen zeilen;
};

// Reads a remote query whole, so that nothing local is touched before it has arrived.
bool entferntLesen(const QString& sql, EntfernteTabelle& t, QString& fehler) {
  QSqlQuery q(cnServer(kDBUpdate));
  q.setForwardOnly(true);
  if (!q.exec(sql)) {
    fehler = q.lastError().text();
    return false;
  }
  t.kopf = q.record();
  const int n = t.kopf.count();
  while (q.next()) {
    QList<QVariant> z;
    z.reserve(n);
    for (int i = 0; i < n; ++i) z << q.value(i);
    t.zeilen << z;
  }
  if (q.lastError().isValid()) {
    fehler = q.lastError().text();
    return false;
  }
  return true;
}

// Dates as the local tables keep them: ISO text without fraction or zone.
QVariant lokalerWert(const QVariant& v) {
  if (v.isNull()) return QVariant();
  switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime().toString("yyyy-MM-ddTHH:mm:ss");
    case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
    default: return v;
  }
}

bool ausfuehren(QSqlQuery& q, const QString& sql, QString& fehler) {
  if (q.exec(sql)) return true;
  fehler = SchreibfehlerText(cnKep(), q.lastError());
  return false;
}

QStringList spaltenNamen(const QSqlRecord& r) {
  QStringList l;
  for (int i = 0; i < r.count(); ++i) l << r.fieldName(i);
  return l;
}

// The copy goes by position: a field out of place would land in the wrong column.
QString positionPruefen(const QString& tabelle, const QString& entfernt, const QSqlRecord& kopf) {
  const QSqlRecord lokal = cnKep().record(tabelle);
  const int n = kopf.count();
  if (lokal.isEmpty() || n > lokal.count())
    return QString("%1 hat %2 Felder, die lokale Tabelle %3").arg(entfernt).arg(n).arg(lokal.count());
  for (int i = 0; i < n; ++i) {
    if (kopf.fieldName(i).compare(lokal.fieldName(i), Qt::CaseInsensitive) != 0)
      return QString("%1: Feld %2 heißt %3 statt %4")
          .arg(entfernt).arg(i + 1).arg(kopf.fieldName(i), lokal.fieldName(i));
  }
  return {};
}

QString entfernteTabelle(const QString& sql) {
  static const QRegularExpression von(QStringLiteral("\\bFROM\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
  return von.match(sql).captured(1).toLower();  // remote names are lower case
}

// Field i of each remote row into field i of a new local row.
bool nachPositionEinfuegen(const QString& tabelle, const EntfernteTabelle& t, QString& fehler) {
  const QSqlRecord lokal = cnKep().record(tabelle);
  const int n = t.kopf.count();
  fehler = positionPruefen(tabelle, tabelle, t.kopf);
  if (!fehler.isEmpty()) return false;
  QStringList namen, platz;
  for (int i = 0; i < n; ++i) {
    namen << lokal.fieldName(i);
    platz << "?";
  }
  QSqlQuery q(cnKep());
  if (!q.prepare(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(tabelle, namen.join(", "), platz.join(", ")))) {
    fehler = SchreibfehlerText(cnKep(), q.lastError());
    return false;
  }
  for (const auto& z : t.zeilen) {
    for (int i = 0; i < n; ++i) q.bindValue(i, lokalerWert(z.at(i)));
    if (!q.exec()) {
      fehler = SchreibfehlerText(cnKep(), q.lastError());
      return false;
    }
  }
  return true;
}

// The company's rows as the server picks them (its text comparison ignores case and
// trailing blanks): whatever one update brought in, the next one must find again.
const QString kFirmenzeile = QStringLiteral("RTRIM(Eingabe) = 'Korlam' COLLATE NOCASE");

// Keys from 1000 without gaps: the catalogue rows first in server order, then the user's.
bool neuNummerieren(const QString& tabelle, const QString& feld, const QString& praefix, QString& fehler) {
  QSqlQuery liste(cnKep());
  if (!ausfuehren(liste, QString("SELECT rowid FROM %1 ORDER BY CASE WHEN %2 "
                                 "THEN 0 ELSE 1 END, rowid").arg(tabelle, kFirmenzeile), fehler))
    return false;
  QList<qlonglong> zeilen;
  while (liste.next()) zeilen << liste.value(0).toLongLong();
  QSqlQuery q(cnKep());
  q.prepare(QString("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(tabelle, feld));
  int zaehler = 1000;
  for (qlonglong r : zeilen) {
    q.bindValue(0, praefix + QString::number(zaehler++));
    q.bindValue(1, r);
    if (!q.exec()) {
      fehler = SchreibfehlerText(cnKep(), q.lastError());
      return false;
    }
  }
  return true;
}

struct Kopie {
  QString entfernt;  // remote query
  QString loeschen;  // local deletion
  QString tabelle;   // local table
  QString schluessel, praefix;  // renumbering afterwards, when set
};

// A remote table read whole and checked before anything local changes.
bool entferntHolen(const QString& sql, const QString& lokal, bool nachPosition, EntfernteTabelle& t,
                   BlockFehler& f) {
  if (!entferntLesen(sql, t, f.text)) return false;
  const QString name = entfernteTabelle(sql);
  QString grund = nachPosition ? positionPruefen(lokal, name, t.kopf) : QString();
  if (grund.isEmpty()) grund = ServerZeilenPruefen(lokal, name, spaltenNamen(t.kopf), t.zeilen);
  return grund.isEmpty() || f.ablehnen(grund);
}

// A block: every remote table read and checked first, then all local changes in one
// transaction.
bool blockKopieren(const QList<Kopie>& kopien, BlockFehler& f) {
  QString& fehler = f.text;
  QList<EntfernteTabelle> daten;
  for (const auto& k : kopien) {
    EntfernteTabelle t;
    if (!entferntHolen(k.entfernt, k.tabelle, true, t, f)) return false;
    daten << t;
  }
  // what arrives after a request to end the program is not written any more
  if (EndeAngefordert()) return false;
  f.lokal = true;  // from here on only the local file can fail
  Transaktion tr(cnKep());
  if (!tr.gestartet()) {
    fehler = tr.fehler();
    return false;
  }
  for (int i = 0; i < kopien.size(); ++i) {
    const auto& k = kopien.at(i);
    QSqlQuery q(cnKep());
    if (!ausfuehren(q, k.loeschen, fehler)) return false;
    if (!nachPositionEinfuegen(k.tabelle, daten.at(i), fehler)) return false;
    if (!k.schluessel.isEmpty() && !neuNummerieren(k.tabelle, k.schluessel, k.praefix, fehler))
      return false;
  }
  if (!tr.festschreiben()) {
    fehler = tr.fehler();
    return false;
  }
  return true;
}

// A block runs unless its date lies before the last update; no date does not skip.
bool blockFaellig(const QSqlRecord& um, const QString& spalte) {
  const QVariant v = um.value(spalte);
  if (v.isNull() || !v.toDateTime().isValid()) return true;
  return !(v.toDateTime() < Einst().datLetztesUpdate);
}

void protokoll(const QString& block, const QString& fehler) {
  qWarning("Aktualisierung %s: %s", qPrintable(block), qPrintable(fehler));
}

// --- glossary ----------------------------------------------------------------------------

QString textLesen(const QString& pfad, bool* ok) {
  QFile f(pfad);
  *ok = f.open(QIODevice::ReadOnly);
  if (!*ok) return {};
  QString t = QString::fromUtf8(f.readAll());
  t.replace("\r\n", "\n");  // the text transfer brings the server's line ends
  return t;
}

bool lexikonAktualisieren(AktualisierungsAnzeige& anzeige, double pause, BlockFehler& f) {
  QString& fehler = f.text;
  anzeige.Status("Lexikon wird aktualisiert....");
  AktualisierungsPause(0.5 * pause);

  EntfernteTabelle kapitel, index, begriffe, bilder;
  if (!entferntHolen("SELECT * FROM lexikon", "Lexikon", false, kapitel, f) ||
      !entferntHolen("SELECT * FROM lexikonkapitel", "LexikonKapitel", true, index, f) ||
      !entferntHolen("SELECT * FROM lexikonsuchbegriff", "LexikonSuchbegriff", true, begriffe, f) ||
      !entferntHolen("SELECT * FROM lexikonbilder", "LexikonBilder", false, bilder, f))
    return false;
  const int kNr = kapitel.kopf.indexOf("KapitelNr"), kZeit = kapitel.kopf.indexOf("LetzteAenderung");
  const int bNr = bilder.kopf.indexOf("BilderNr"), bDatei = bilder.kopf.indexOf("BildDatei"),
            bQuelle = bilder.kopf.indexOf("Quelle"), bVerweis = bilder.kopf.indexOf("Verweis"),
            bFolge = bilder.kopf.indexOf("Reihenfolge");
  if (kNr < 0 || kZeit < 0 || bNr < 0 || bDatei < 0 || bQuelle < 0 || bVerweis < 0 || bFolge < 0)
    return f.ablehnen("Spalten von lexikon oder lexikonbilder fehlen");
  for (const auto& z : bilder.zeilen) {
    if (!DateinameSicher(z.at(bDatei).toString()))
      return f.ablehnen("lexikonbilder: ungültiger Dateiname " + z.at(bDatei).toString());
  }

  // Everything arrives in a staging folder first; the picture folders change only at the end.
  Bilderwechsel wechsel;
  if (!wechsel.bereit()) {
    fehler = wechsel.fehler();
    f.lokal = true;  // for the user to clear: the next update would meet it again
    return false;
  }
  QList<QString> texte;
  {
    FtpSitzung ftp;
    if (!ftp.offen()) {
      fehler = "keine FTP-Sitzung";
      return false;
    }
    for (const auto& z : kapitel.zeilen) {
      const QString datei = z.at(kNr).toString() + ".txt";
      const QString lokal = wechsel.ablage(datei);
      if (!ftp.FTPDateiTextHolen("/Kep/Lexikon", datei, lokal)) {
        fehler = datei + ": " + ftp.letzterFehler() + " " + ftp.FTPAntwortLesen();
        return false;
      }
      QCoreApplication::processEvents();
      bool ok = false;
      texte << textLesen(lokal, &ok);
      QFile::remove(lokal);
      if (!ok) {
        fehler = datei + " kann nicht gelesen werden";
        return false;
      }
    }
    anzeige.Status("Bilder im Lexikon werden aktualisiert....");
    AktualisierungsPause(0.5 * pause);
    for (const auto& z : bilder.zeilen) {
      AktualisierungsPause(0.1 * pause);
      const QString datei = z.at(bDatei).toString();
      for (const char* art : {"Vollbild", "Vorschau"}) {
        const QString ordner = QString::fromLatin1(art);
        if (!ftp.FTPDateiBinaerHolen("/Kep/" + ordner, datei, wechsel.neu(ordner, datei))) {
          const QString grund = ordner + "/" + datei + ": " + ftp.letzterFehler() + " " + ftp.FTPAntwortLesen();
          // a picture that is not there keeps its row without the file; a session that
          // broke off fails the block, so that the old pictures stay
          if (!ftp.dateiNichtAngekommen()) {
            fehler = grund;
            return false;
          }
          protokoll("Lexikon", grund);
          // one that did not come is named, missing or too large: the user would wait for it
          // in vain, and the next update tries it again
          f.ausgelassen << "Lexikonbild " + datei + " (" + ordner + ", " +
                               (ftp.dateiZuGross() ? ftp.letzterFehler()
                                                   : QStringLiteral("auf dem Server nicht vorhanden")) +
                               ")";
        }
      }
    }
  }

  if (EndeAngefordert()) return false;  // the staging folder goes with `wechsel`
  // the picture folders change with the tables: only a commit of our own may follow
  std::optional<Transaktion> transaktion(std::in_place, cnKep());
  Transaktion& tr = *transaktion;
  if (!tr.eigene()) {
    f.lokal = !tr.gestartet();
    fehler = tr.gestartet() ? "keine eigene Transaktion" : tr.fehler();
    return false;
  }
  f.lokal = true;  // from here on only the local file and folders can fail
  QSqlQuery q(cnKep());
  for (const char* t : {"Lexikon", "LexikonKapitel", "LexikonSuchbegriff", "LexikonBilder"})
    if (!ausfuehren(q, QString("DELETE FROM %1").arg(QLatin1String(t)), fehler)) return false;
  q.prepare("INSERT INTO Lexikon (KapitelNr, Kapitel, LetzteAenderung) VALUES (?, ?, ?)");
  for (int i = 0; i < kapitel.zeilen.size(); ++i) {
    q.bindValue(0, kapitel.zeilen.at(i).at(kNr));
    q.bindValue(1, texte.at(i));
    q.bindValue(2, lokalerWert(kapitel.zeilen.at(i).at(kZeit)));
    if (!q.exec()) {
      fehler = SchreibfehlerText(cnKep(), q.lastError());
      return false;
    }
  }
  if (!nachPositionEinfuegen("LexikonKapitel", index, fehler) ||
      !nachPositionEinfuegen("LexikonSuchbegriff", begriffe, fehler))
    return false;
  const QString jetzt = Jetzt().toString("yyyy-MM-ddTHH:mm:ss");
  q.prepare("INSERT INTO LexikonBilder (BilderNr, BildDatei, Quelle, Verweis, Reihenfolge, "
            "LetzteAenderung) VALUES (?, ?, ?, ?, ?, ?)");
  for (const auto& z : bilder.zeilen) {
    q.bindValue(0, z.at(bNr));
    q.bindValue(1, z.at(bDatei));
    q.bindValue(2, z.at(bQuelle));
    q.bindValue(3, z.at(bVerweis));
    q.bindValue(4, z.at(bFolge));
    q.bindValue(5, jetzt);
    if (!q.exec()) {
      fehler = SchreibfehlerText(cnKep(), q.lastError());
      return false;
    }
  }
  QStringList genannt;
  for (const auto& z : bilder.zeilen) genannt << z.at(bDatei).toString();
  if (!wechsel.vorbereiten(genannt, LexikonStand(cnKep()), &fehler)) return false;
  f.ausgelassen << wechsel.hinweise();
  // the tables decide: whatever happens from here, abschliessen() (or, after a kill, the
  // next start) brings the picture folders to the state the tables hold
  bool gelungen = wechsel.einsetzen(&fehler);
  if (gelungen && !tr.festschreiben()) {
    fehler = tr.fehler();
    gelungen = false;
  }
  transaktion.reset();  // not committed: rolled back here
  QString grund;
  if (!wechsel.abschliessen(&grund)) {
    protokoll("Lexikon", grund);
    if (gelungen) fehler = grund;
    return false;
  }
  return gelungen;
}

// How many characters a text column holds, after its type in the schema.
qsizetype textBreite(const QString& typ) {
  static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                          QRegularExpression::CaseInsensitiveOption);
  if (const auto m = varchar.match(typ); m.hasMatch()) return m.captured(1).toLongLong();
  if (typ.compare("MEDIUMTEXT", Qt::CaseInsensitive) == 0) return 16777215;
  return 65535;  // TEXT
}

bool istDatum(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate().isValid();
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().isValid();
  QString s = v.toString().trimmed();
  if (s.size() > 10 && s.at(10) == ' ') s[10] = 'T';
  return QDate::fromString(s, Qt::ISODate).isValid() || QDateTime::fromString(s, Qt::ISODateWithMs).isValid();
}

// The reason a value cannot go into the column, or nothing.
QString wertPruefen(const SpaltenDef& s, bool schluessel, const QVariant& v) {
  const bool leer = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
  if (leer && schluessel) return QStringLiteral("ist leer");
  if (v.isNull()) return {};
  const bool zahl = s.sqlite == "INTEGER" || s.sqlite == "REAL";
  if (zahl) {
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return "ist keine Zahl (\"" + v.toString().left(40) + "\")";
    if (s.sqlite == "REAL") return {};
    const bool klein = s.mariadb.startsWith("SMALLINT", Qt::CaseInsensitive);
    const double grenze = klein ? 32767.0 : 2147483647.0;
    if (d != std::floor(d) || d > grenze || d < -grenze - 1)
      return "ist keine ganze Zahl im erlaubten Bereich (" + v.toString().left(40) + ")";
    return {};
  }
  if (s.mariadb == "DATE" || s.mariadb == "DATETIME")
    return istDatum(v) ? QString() : "ist kein Datum (\"" + v.toString().left(40) + "\")";
  const qsizetype breite = textBreite(s.mariadb);
  if (v.toString().toUcs4().size() > breite) return QString("ist länger als %1 Zeichen").arg(breite);
  return {};
}

// A crop (a row under a group row: what the crop tree offers and the calculation reads)
// lasts at least a day; without that, its dressings fall before its start. Group rows and
// the single crops under a crop carry no duration of their own.
QString kulturdauerPruefen(const QString& entfernt, const QStringList& spalten,
                           const QList<QVariantList>& zeilen) {
  auto spalte = [&](const char* name) {
    for (int i = 0; i < spalten.size(); ++i)
      if (spalten.at(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
    return -1;
  };
  const int nr = spalte("KulturNr"), tage = spalte("Tage"), gruppe = spalte("GruppierungNr"),
            punkt = spalte("Gliederungspunkt");
  if (nr < 0 || tage < 0 || gruppe < 0 || punkt < 0) return {};
  QSet<QString> gruppen;
  for (const auto& z : zeilen)
    if (z.value(punkt).toBool()) gruppen << z.value(nr).toString().trimmed();
  for (int i = 0; i < zeilen.size(); ++i) {
    const QVariantList& z = zeilen.at(i);
    if (z.value(punkt).toBool() || !gruppen.contains("Ku" + z.value(gruppe).toString().trimmed()))
      continue;
    const QVariant t = z.value(tage);
    if (t.isNull() || t.toDouble() < 1)
      return QString("%1: Feld %2 in Zeile %3 ist keine mögliche Kulturdauer (%4)")
          .arg(entfernt, spalten.at(tage)).arg(i + 1).arg(t.isNull() ? "leer" : t.toString());
  }
  return {};
}
}  // namespace

QString ServerZeilenPruefen(const QString& lokaleTabelle, const QString& entfernt,
                            const QStringList& spalten, const QList<QVariantList>& zeilen) {
  const TabellenDef* def = SchemaTabelle(SchemaDB::Kep, lokaleTabelle);
  if (!def) return entfernt + " ist keine bekannte Tabelle";
  // an empty table would empty the local one: the server's copy is broken, not the catalogue
  if (zeilen.isEmpty()) return entfernt + " ist leer";
  for (int i = 0; i < spalten.size(); ++i) {
    const SpaltenDef* s = nullptr;
    for (const auto& kandidat : def->spalten)
      if (kandidat.name.compare(spalten.at(i), Qt::CaseInsensitive) == 0) s = &kandidat;
    if (!s) continue;
    const bool schluessel = s->notNull || def->primaerschluessel.contains(s->name, Qt::CaseInsensitive);
    for (int z = 0; z < zeilen.size(); ++z) {
      const QString grund = wertPruefen(*s, schluessel, zeilen.at(z).value(i));
      if (!grund.isEmpty()) return QString("%1: Feld %2 in Zeile %3 %4").arg(entfernt, spalten.at(i)).arg(z + 1).arg(grund);
    }
  }
  if (def->name.compare("KulturID", Qt::CaseInsensitive) == 0)
    return kulturdauerPruefen(entfernt, spalten, zeilen);
  return {};
}

bool AktualisierungLaeuft() { return laeuft(); }

void AktualisierungsBeobachterSetzen(std::function<void()> b) { beobachter() = std::move(b); }

void AktualisierungsPause(double sekunden) {
  if (DialogeBeendet()) return;  // the program is ending: nobody reads the texts any more
  QElapsedTimer uhr;
  uhr.start();
  const qint64 ms = static_cast<qint64>(sekunden * 1000);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (uhr.elapsed() < ms) QThread::msleep(qMin<qint64>(10, ms - uhr.elapsed()));
  } while (uhr.elapsed() < ms);
}

QString VersionsHinweis(int major, int minor, int revision, const QVariant& sMajor,
                        const QVariant& sMinor, const QVariant& sRevision) {
  const QString hinweis = " Und zudem steht eine aktuellere Programmversion zum Download unter " +
                          kDownloadSeite + " bereit.";
  bool ok1 = false, ok2 = false, ok3 = false;
  const int a = sMajor.toInt(&ok1), b = sMinor.toInt(&ok2), c = sRevision.toInt(&ok3);
  if (!ok1) return " ";
  if (a > major) return hinweis;
  if (a < major || !ok2) return " ";
  if (b > minor) return hinweis;
  if (b < minor || !ok3) return " ";
  return c > revision ? hinweis : " ";
}

AktualisierungsBericht DatenAktualisierenMit(AktualisierungsAnzeige& anzeige,
                                             const AktualisierungsOptionen& opt) {
  AktualisierungsBericht bericht;
  if (laeuft()) return bericht;
  Sperre sperre;
  // from the first step to the last nothing the user does may change the page, unload the
  // window the update was started from, start it again or replace the databases under it;
  // a close request ends the program
  const Eingabesperre eingaben;
  const double pause = qMax(0.0, opt.pausenFaktor);
  // the program is ending: what changed stays, nothing more is done or shown
  // (the window stays until the update has returned: the caller closes it then)
  auto beendet = [&] {
    bericht.ergebnis = AktualisierungsErgebnis::Beendet;
    return bericht;
  };
  if (EndeAngefordert()) return beendet();

  if (Server().strServer.isEmpty()) ServerAdresseSetzen();
  if (ServerErreichbarkeitPruefen(Server().strServer) < 0) {
    MeldungZeigen("Um die Daten zu aktualisieren, benötigen Sie eine aktive Internetverbindung",
                  "Beetrat - Daten aktualisieren");
    bericht.ergebnis = AktualisierungsErgebnis::NichtErreichbar;
    return bericht;
  }
  bool frisch = false;
  if (!ServerVerbunden(kDBUpdate)) {
    ServerDBVerbinden(kDBUpdate);
    frisch = true;
  }
  if (EndeAngefordert()) return beendet();
  if (!ServerVerbunden(kDBUpdate)) {
    FehlerMelden("SQL-DB");
    bericht.ergebnis = AktualisierungsErgebnis::KeineVerbindung;
    return bericht;
  }
  anzeige.Zeigen();
  anzeige.Clip(kClipVerbinden);
  anzeige.Status("Update-Server wird kontaktiert....");
  // always on a fresh connection: an old one may have timed out on the server
  if (!frisch) ServerDBVerbinden(kDBUpdate);
  if (EndeAngefordert()) return beendet();
  if (!ServerVerbunden(kDBUpdate)) {
    anzeige.Schliessen();
    bericht.ergebnis = AktualisierungsErgebnis::Abgebrochen;
    return bericht;
  }
  AktualisierungsPause(1.0 * pause);

  QSqlRecord um;
  {
    QSqlQuery q(cnServer(kDBUpdate));
    q.setForwardOnly(true);
    if (!q.exec("SELECT * FROM updatemanager") || !q.next() || EndeAngefordert()) {
      protokoll("updatemanager", q.lastError().text());
      if (EndeAngefordert()) return beendet();
      bericht.ergebnis = AktualisierungsErgebnis::ServerDatenFehlen;
      bericht.endText = "Die Daten konnten nicht vom Update-Server gelesen werden.";
      anzeige.Clip(kClipVerbinden);
      anzeige.Status(bericht.endText);
      anzeige.OKZeigen();
      return bericht;
    }
    um = q.record();
  }
  const QVariant gesamt = um.value("LetzteAenderung");
  if (!gesamt.isNull() && gesamt.toDateTime().isValid() &&
      gesamt.toDateTime() < Einst().datLetztesUpdate) {
    bericht.ergebnis = AktualisierungsErgebnis::KeineAenderung;
    bericht.endText = "Es müssen keine Daten aktualisiert werden.";
    anzeige.Clip(kClipVerbinden);
    anzeige.Status(bericht.endText);
    return bericht;
  }

  QStringList genannt;  // the failed blocks as the final text names them
  QString lokalerGrund;  // why the reference database took nothing, said once
  auto block = [&](const QString& name, const std::function<bool(BlockFehler&)>& arbeit) {
    if (EndeAngefordert()) return;
    BlockFehler f;
    if (!arbeit(f)) {
      protokoll(name, f.text);
      bericht.fehlgeschlagen << name;
      genannt << (f.abgelehnt ? name + " (" + f.text + ")" : name);
      if (f.lokal && lokalerGrund.isEmpty()) lokalerGrund = f.text;
    } else {
      bericht.ausgelassen << f.ausgelassen;
    }
  };
  auto status = [&](const QString& text) {
    anzeige.Status(text);
    AktualisierungsPause(0.5 * pause);
  };

  if (blockFaellig(um, "Maerkte"))
    block("Gartenmärkte", [](BlockFehler& f) {
      return blockKopieren({{"SELECT * FROM Maerkte", "DELETE FROM Maerkte", "Maerkte", {}, {}}}, f);
    });
  if (blockFaellig(um, "KorlamDuengerID")) {
    anzeige.Clip(kClipLaden);
    status("Daten über Düngemittel werden aktualisiert....");
    block("Düngemittel", [](BlockFehler& f) {
      return blockKopieren({{"SELECT * FROM korlamduengerid WHERE Eingabe = 'Korlam'",
                             "DELETE FROM duengerid WHERE " + kFirmenzeile, "DuengerID",
                             "DuengerNr", "Du"}},
                           f);
    });
  }
  block("Kalkdünger", [](BlockFehler& f) {
    return blockKopieren({{"SELECT * FROM korlamkalkid", "DELETE FROM KalkID WHERE " + kFirmenzeile,
                           "KalkID", "KalkNr", "Ka"}},
                         f);
  });
  if (blockFaellig(um, "KulturID")) {
    status("Daten über Kulturen werden aktualisiert....");
    block("Kulturen", [](BlockFehler& f) {
      return blockKopieren({{"SELECT * FROM kulturid", "DELETE FROM KulturID", "KulturID", {}, {}},
                            {"SELECT * FROM reihenabstand", "DELETE FROM Reihenabstand",
                             "Reihenabstand", {}, {}},
                            {"SELECT * FROM mkfarben", "DELETE FROM MKFarben", "MKFarben", {}, {}}},
                           f);
    });
  }
  if (blockFaellig(um, "orgsubID")) {
    status("Daten über Organische Substanzen werden aktualisiert....");
    block("Organische Substanzen", [](BlockFehler& f) {
      return blockKopieren({{"SELECT * FROM orgsubid", "DELETE FROM OrgSubID", "OrgSubID", {}, {}}}, f);
    });
  }
  if (blockFaellig(um, "lexikon"))
    block("Lexikon", [&](BlockFehler& f) { return lexikonAktualisieren(anzeige, pause, f); });

  if (EndeAngefordert()) return beendet();
  const QString suffix = VersionsHinweis(opt.major, opt.minor, opt.revision, um.value("DateiMajor"),
                                         um.value("DateiMinor"), um.value("DateiVersion"));
  if (bericht.fehlgeschlagen.isEmpty() && bericht.ausgelassen.isEmpty()) {
    // only a complete run counts: a failed block, or one that left something out, is tried
    // again next time
    // the time counts for the rest of this run: a second update today compares with it;
    // its day is saved at once, as a restore's earlier day is, so that a kill before the
    // shutdown does not bring the earlier day (and the whole update) back
    Einst().datLetztesUpdate = Jetzt();
    LetztesUpdateSpeichern();
    bericht.ergebnis = AktualisierungsErgebnis::Aktualisiert;
    bericht.endText = "Alle Daten wurden aktualisiert." + suffix;
  } else {
    bericht.ergebnis = AktualisierungsErgebnis::Teilweise;
    QStringList saetze;
    if (!genannt.isEmpty())
      saetze << "Nicht aktualisiert werden konnten: " + genannt.join(", ") + ".";
    if (!bericht.ausgelassen.isEmpty())
      saetze << "Nicht übernommen: " + bericht.ausgelassen.join(", ") + ".";
    if (genannt.isEmpty()) saetze << "Alle übrigen Daten wurden aktualisiert.";
    bericht.endText = saetze.join(' ') + suffix;
    // a full disk or a lock is for the user to clear: another update would meet it again
    if (!lokalerGrund.isEmpty())
      MeldungZeigen(
          "Die Daten des Update-Servers konnten nicht gespeichert werden.\n" + lokalerGrund,
          "Beetrat - Daten aktualisieren", MeldungSymbol::Warnung);
  }
  anzeige.Clip(kClipVerbinden);
  anzeige.Status(bericht.endText);
  anzeige.OKZeigen();
  return bericht;
}
