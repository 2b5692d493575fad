#include "data/DatenaktualisierungBilder.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <cerrno>

#include "data/Datenbank.h"
#include "data/Journal.h"
#include "data/Programmordner.h"
#include "platform/Dateien.h"

// Each picture moves by renames only: the file it replaces (or the one that goes) first to
// "alt/" in the staging folder, then the new one from "neu/" into its place. Going on or
// going back is therefore possible from every state a kill can leave, without room on the
// disk. Which of the two is right only the database knows: the journal carries the
// fingerprint the glossary tables have after the update, and the tables have it exactly when
// the update's commit went through. Going back must also survive a kill of its own: a
// picture moved back from "alt/" looks like a new one without a predecessor, so the journal
// names the pictures that had one before the first rename.

namespace {

const QStringList kBildOrdner = {QStringLiteral("Vollbild"), QStringLiteral("Vorschau")};
const QString kTabellenUnlesbar =
    QStringLiteral("Die Lexikontabellen der Programmdatenbank sind nicht lesbar.");

QString buehne(const QString& relativ) { return AktualisierungsBuehne() + "/" + relativ; }
QString journalPfad() { return buehne("journal"); }
QString neuPfad(const QString& rel) { return buehne("neu/" + rel); }
QString altPfad(const QString& rel) { return buehne("alt/" + rel); }
QString bildPfad(const QString& rel) { return ProgrammPfad("Lexikon/Bilder/" + rel); }

// There, also as a link that leads nowhere.
bool da(const QString& pfad) {
  const QFileInfo f(pfad);
  return f.exists() || f.isSymLink();
}
bool istOrdner(const QString& pfad) {
  const QFileInfo f(pfad);
  return f.isDir() && !f.isSymLink();
}

QByteArray pruefsumme(const QString& pfad) {
  QFile f(pfad);
  QCryptographicHash h(QCryptographicHash::Sha256);
  if (!f.open(QIODevice::ReadOnly) || !h.addData(&f)) return {};
  return h.result().toHex();
}

// Names from the server may hold blanks and any other character but "/".
QByteArray kodiert(const QString& rel) { return QUrl::toPercentEncoding(rel, "/"); }
QString dekodiert(const QByteArray& text) { return QUrl::fromPercentEncoding(text); }

// "<sha256> <path below Lexikon/Bilder>" per line.
QMap<QString, QByteArray> listeLesen(const QString& pfad) {
  QMap<QString, QByteArray> l;
  QFile f(pfad);
  if (!f.open(QIODevice::ReadOnly)) return l;
  for (const QByteArray& zeile : f.readAll().split('\n')) {
    const qsizetype blank = zeile.indexOf(' ');
    if (blank > 0) l.insert(dekodiert(zeile.mid(blank + 1).trimmed()), zeile.left(blank));
  }
  return l;
}

QByteArray listeText(const QMap<QString, QByteArray>& l) {
  QByteArray t;
  for (auto it = l.cbegin(); it != l.cend(); ++it) t += it.value() + ' ' + kodiert(it.key()) + '\n';
  return t;
}

struct Journal {
  QByteArray standNachher;
  QStringList bringen;    // below Lexikon/Bilder, from neu/
  QStringList entfernen;  // below Lexikon/Bilder, to alt/
  // Those of `bringen` whose place held a file: it waits under alt/ until the change is
  // decided. Named before the first rename, so that a picture moved back by a cut-off undo is
  // not taken for a new one. A journal of the version before has no "vorher" line.
  QSet<QString> vorgaenger;
  bool vorgaengerBekannt = false;
  // The SHA-256 of each of `bringen`: an undo removes only the very file the update brought.
  QMap<QString, QByteArray> summen;
};

// A line is in force only with its end: a kill in the middle of appending leaves none.
QList<QByteArray> ganzeZeilen(const QByteArray& text) {
  QList<QByteArray> zeilen = text.split('\n');
  zeilen.removeLast();  // empty after the last end, or a line cut off
  return zeilen;
}

bool journalLesen(Journal& j) {
  QFile f(journalPfad());
  if (!f.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& zeile : ganzeZeilen(f.readAll())) {
    const qsizetype blank = zeile.indexOf(' ');
    const QByteArray art = blank < 0 ? zeile : zeile.left(blank);
    const QByteArray wert = blank < 0 ? QByteArray() : zeile.mid(blank + 1);
    if (art == "vorher") j.vorgaengerBekannt = true;
    if (art == "nachher") {
      j.standNachher = wert;
    } else if (art == "bringen") {
      j.bringen << dekodiert(wert);
    } else if (art == "entfernen") {
      j.entfernen << dekodiert(wert);
    } else if (art == "summe") {
      const qsizetype b = wert.indexOf(' ');
      if (b > 0) j.summen.insert(dekodiert(wert.mid(b + 1)), wert.left(b));
    } else if (art == "vorher" || art == "vorgaenger") {
      for (const QByteArray& rel : wert.split(' '))
        if (!rel.isEmpty()) j.vorgaenger.insert(dekodiert(rel));
    }
  }
  return !j.standNachher.isEmpty();
}

// "vorher" names them all, "vorgaenger" one more.
QByteArray vorgaengerZeile(const QByteArray& art, const QStringList& rels) {
  QByteArray z = art;
  for (const QString& rel : rels) z += ' ' + kodiert(rel);
  return z;
}

bool scheitern(QString* fehler, const QString& datei, const QString& grund) {
  if (fehler) *fehler = ErsetzfehlerText(QStringLiteral("Das Lexikonbild"), datei, grund);
  return false;
}

bool umbenennen(const QString& von, const QString& nach, const QString& bild, QString* fehler) {
  QString grund;
  return Umbenennen(von, nach, &grund) || scheitern(fehler, bild, grund);
}

bool vorwaerts(Journal& j, QString* fehler) {
  for (const QString& rel : j.bringen) {
    const QString neu = neuPfad(rel), bild = bildPfad(rel), alt = altPfad(rel);
    if (!da(neu)) continue;  // in its place already
    QDir().mkpath(QFileInfo(bild).path());
    if (da(bild) && !da(alt)) {
      // a folder of the user's goes nowhere: the update gives way
      if (istOrdner(bild)) return scheitern(fehler, bild, SystemfehlerText(EISDIR));
      // a file that came after the journal was written: named before it moves
      if (j.vorgaengerBekannt && !j.vorgaenger.contains(rel)) {
        QString grund;
        if (!JournalZeileAnfuegen(journalPfad(),
                                  QString::fromUtf8(vorgaengerZeile("vorgaenger", {rel})), &grund))
          return scheitern(fehler, bild, grund);
        j.vorgaenger.insert(rel);
      }
      if (!umbenennen(bild, alt, bild, fehler)) return false;
    }
    if (!umbenennen(neu, bild, bild, fehler)) return false;
  }
  for (const QString& rel : j.entfernen) {
    const QString bild = bildPfad(rel), alt = altPfad(rel);
    if (da(bild) && !da(alt) && !umbenennen(bild, alt, bild, fehler)) return false;
  }
  return true;
}

bool zurueck(Journal& j, QString* fehler) {
  if (!j.vorgaengerBekannt) {
    // The journal of the version before names no predecessors. Before anything moves back,
    // they are named from what lies aside now, so that a second run finds them named.
    QStringList beiseite;
    for (const QString& rel : j.bringen)
      if (da(altPfad(rel))) beiseite << rel;
    QString grund;
    if (!JournalZeileAnfuegen(journalPfad(), QString::fromUtf8(vorgaengerZeile("vorher", beiseite)),
                              &grund)) {
      if (fehler)
        *fehler = "Das Journal " + QDir::toNativeSeparators(journalPfad()) +
                  " lässt sich nicht ergänzen: " + grund + ".";
      return false;
    }
    j.vorgaenger = QSet<QString>(beiseite.cbegin(), beiseite.cend());
    j.vorgaengerBekannt = true;
  }
  for (const QString& rel : j.entfernen) {
    const QString bild = bildPfad(rel), alt = altPfad(rel);
    if (da(alt) && !umbenennen(alt, bild, bild, fehler)) return false;
  }
  for (const QString& rel : j.bringen) {
    const QString neu = neuPfad(rel), bild = bildPfad(rel), alt = altPfad(rel);
    if (j.vorgaenger.contains(rel)) {
      // what was moved aside goes back; once back, it stays
      if (da(alt) && !umbenennen(alt, bild, bild, fehler)) return false;
    } else if (!da(neu) && da(bild) &&
               (!j.summen.contains(rel) || pruefsumme(bild) == j.summen.value(rel)) &&
               ::unlink(QFile::encodeName(bild).constData()) != 0) {
      // a new picture without a predecessor just goes
      return scheitern(fehler, bild, SystemfehlerText(errno));
    }
  }
  return true;
}

// The folders whose entries a rename of the change touches. Each picture is, after any
// power cut, in exactly one of its three places, and both directions work from there; the
// entries need to be on the disk only before the journal is in force and before it goes.
void ordnerSichern(const QString& wurzel) {
  for (const QString& o : kBildOrdner) OrdnerSichern(wurzel + "/" + o);
  OrdnerSichern(wurzel);
}

// Finishes or undoes the change the journal names, then removes the staging folder.
bool journalAbschliessen(QString* fehler) {
  Journal j;
  if (!journalLesen(j)) {
    if (fehler)
      *fehler = "Das Journal " + QDir::toNativeSeparators(journalPfad()) + " ist unlesbar.";
    return false;
  }
  const QByteArray stand = LexikonStand(cnKep());
  if (stand.isEmpty()) {
    if (fehler) *fehler = kTabellenUnlesbar;
    return false;
  }
  if (!(stand == j.standNachher ? vorwaerts(j, fehler) : zurueck(j, fehler))) return false;
  ordnerSichern(ProgrammPfad("Lexikon/Bilder"));
  // without its journal, nothing in the staging folder is needed any more
  if (!QFile::remove(journalPfad())) {
    if (fehler)
      *fehler =
          "Das Journal " + QDir::toNativeSeparators(journalPfad()) + " kann nicht entfernt werden.";
    return false;
  }
  QDir(AktualisierungsBuehne()).removeRecursively();
  return true;
}

// An older version swapped whole folders and kept the replaced one as "alt-<folder>": it
// goes back where it is missing, and every file in it that its folder lacks now (the
// user's, or a picture the update dropped) returns to the folder.
bool frueherenOrdnerAufloesen(const QString& ordner) {
  // only what such a folder held: a folder of the user's that is named like one stays
  static const QRegularExpression text(QStringLiteral("^-?[0-9]+\\.txt$"));
  const QStringList eigene = {"Vollbild", "Vorschau", "alt-Vollbild", "alt-Vorschau"};
  for (const QString& n : QDir(ordner).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                 QDir::NoDotAndDotDot))
    if (!eigene.contains(n) && !text.match(n).hasMatch()) return true;
  for (const QString& o : kBildOrdner) {
    const QString alt = ordner + "/alt-" + o, ziel = bildPfad(o);
    if (!istOrdner(alt)) continue;
    if (!da(ziel)) {
      if (!Umbenennen(alt, ziel)) return false;
      continue;
    }
    const QDir a(alt);
    for (const QString& n :
         a.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
      if (!da(ziel + "/" + n) && !Umbenennen(a.filePath(n), ziel + "/" + n)) return false;
    OrdnerSichern(ziel);
  }
  return QDir(ordner).removeRecursively();
}

bool resteAufloesen(QString* fehler) {
  bool ok = true;
  static const QRegularExpression frueher(QStringLiteral("^\\.Aktualisierung-[A-Za-z0-9]{6}$"));
  const QDir lexikon(ProgrammPfad("Lexikon"));
  for (const QString& n :
       lexikon.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks))
    if (frueher.match(n).hasMatch() && !frueherenOrdnerAufloesen(lexikon.filePath(n))) {
      qWarning("Der Zwischenordner %s kann nicht aufgelöst werden",
               qPrintable(lexikon.filePath(n)));
      ok = false;
    }
  const QString b = AktualisierungsBuehne();
  if (!istOrdner(b)) {
    if (da(b)) QFile::remove(b);
    return ok;
  }
  if (da(journalPfad())) {
    QString grund;
    if (!journalAbschliessen(&grund)) {
      qWarning("Unterbrochene Aktualisierung der Lexikonbilder: %s", qPrintable(grund));
      if (fehler) *fehler = grund;
      return false;
    }
    return ok;
  }
  // killed before its journal was in place: the picture folders were never touched
  return QDir(b).removeRecursively() && ok;
}

}  // namespace

QString AktualisierungsBuehne() { return ProgrammPfad("Lexikon/.~kep-aktualisierung"); }

QByteArray LexikonStand(QSqlDatabase db) {
  QCryptographicHash h(QCryptographicHash::Sha256);
  for (const char* tabelle : {"Lexikon", "LexikonKapitel", "LexikonSuchbegriff", "LexikonBilder"}) {
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QString("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(tabelle)))) return {};
    h.addData(QByteArray(tabelle) + '\n');
    const int n = q.record().count();
    while (q.next()) {
      for (int i = 0; i < n; ++i) {
        const QVariant v = q.value(i);
        const QByteArray wert = v.isNull() ? QByteArray() : v.toString().toUtf8();
        h.addData(QByteArray::number(v.isNull() ? -1 : v.typeId()) + ':' +
                  QByteArray::number(wert.size()) + ':' + wert);
      }
      h.addData("\n");
    }
    if (q.lastError().isValid()) return {};
  }
  return h.result().toHex();
}

Bilderwechsel::Bilderwechsel() {
  QString grund;
  if (!resteAufloesen(&grund)) {
    journal_ = da(journalPfad());  // what a killed update left stays for the next start
    if (journal_) {
      fehler_ =
          "Eine unterbrochene Aktualisierung der Lexikonbilder kann nicht abgeschlossen werden: " +
          grund;
      return;
    }
  }
  if (da(AktualisierungsBuehne())) {
    fehler_ = "Der Zwischenordner " + QDir::toNativeSeparators(AktualisierungsBuehne()) +
              " kann nicht geleert werden.";
    return;
  }
  for (const QString& o : kBildOrdner) {
    for (const QString& pfad : {buehne("neu/" + o), buehne("alt/" + o), bildPfad(o)}) {
      if (!QDir().mkpath(pfad)) {
        // the reason lies with the last folder that is there
        QString vorhanden = QFileInfo(pfad).path();
        while (!QFileInfo(vorhanden).isDir() && vorhanden != QFileInfo(vorhanden).path())
          vorhanden = QFileInfo(vorhanden).path();
        const QString grund = OrdnerSchreibfehler(vorhanden);
        fehler_ = "Der Ordner " + QDir::toNativeSeparators(pfad) + " kann nicht angelegt werden: " +
                  (grund.isEmpty() ? SystemfehlerText(EIO) : grund) + ".";
        return;
      }
    }
  }
  OrdnerSichern(ProgrammPfad("Lexikon"));
  bereit_ = true;
}

Bilderwechsel::~Bilderwechsel() {
  if (!journal_) QDir(AktualisierungsBuehne()).removeRecursively();
}

QString Bilderwechsel::ablage(const QString& datei) const { return buehne(datei); }
QString Bilderwechsel::neu(const QString& ordner, const QString& datei) const {
  return neuPfad(ordner + "/" + datei);
}

bool Bilderwechsel::vorbereiten(const QStringList& genannt, const QByteArray& standNachher,
                                QString* fehler) {
  if (standNachher.isEmpty()) {
    if (fehler) *fehler = kTabellenUnlesbar;
    return false;
  }
  Journal j;
  j.standNachher = standNachher;
  QMap<QString, QByteArray> geliefert;
  for (const QString& o : kBildOrdner) {
    const QDir d(buehne("neu/" + o));
    for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name)) {
      const QString rel = o + "/" + n;
      const QByteArray summe = pruefsumme(neuPfad(rel));
      QString grund;
      if (summe.isEmpty() || !DateiSichern(neuPfad(rel), &grund)) {
        if (fehler)
          *fehler = neuPfad(rel) + ": " + (grund.isEmpty() ? SystemfehlerText(EIO) : grund);
        return false;
      }
      j.bringen << rel;
      geliefert.insert(rel, summe);
    }
  }
  // pictures an earlier update placed: still named, they stay in the list; named no more,
  // they go; changed since, they are the user's and leave the list
  const QSet<QString> namen(genannt.cbegin(), genannt.cend());
  const QMap<QString, QByteArray> bisher = listeLesen(bildPfad(kGelieferteBilder));
  for (auto it = bisher.cbegin(); it != bisher.cend(); ++it) {
    const QString& rel = it.key();
    const QStringList teile = rel.split('/');
    if (geliefert.contains(rel) || teile.size() != 2 || !kBildOrdner.contains(teile.first()))
      continue;
    const QFileInfo f(bildPfad(rel));
    if (!f.isFile() || f.isSymLink() || pruefsumme(bildPfad(rel)) != it.value()) continue;
    if (namen.contains(teile.last()))
      geliefert.insert(rel, it.value());
    else
      j.entfernen << rel;
  }
  QString grund;
  const QByteArray liste = listeText(geliefert);
  if (!DateiSchreiben(neuPfad(kGelieferteBilder), liste, &grund)) {
    if (fehler) *fehler = neuPfad(kGelieferteBilder) + ": " + grund;
    return false;
  }
  j.bringen << kGelieferteBilder;

  QStringList vorher;
  for (const QString& rel : j.bringen)
    if (da(bildPfad(rel))) vorher << rel;
  QByteArray text = "nachher " + j.standNachher + '\n';
  text += vorgaengerZeile("vorher", vorher) + '\n';
  for (const QString& rel : j.bringen) {
    const QByteArray summe =
        rel == kGelieferteBilder
            ? QCryptographicHash::hash(liste, QCryptographicHash::Sha256).toHex()
            : geliefert.value(rel);
    text += "bringen " + kodiert(rel) + '\n';
    text += "summe " + summe + ' ' + kodiert(rel) + '\n';
  }
  for (const QString& rel : j.entfernen) text += "entfernen " + kodiert(rel) + '\n';
  ordnerSichern(buehne("neu"));
  ordnerSichern(buehne("alt"));
  if (!DateiSchreiben(journalPfad(), text, &grund)) {
    if (fehler) *fehler = journalPfad() + ": " + grund;
    return false;
  }
  journal_ = true;
  OrdnerSichern(AktualisierungsBuehne());
  return true;
}

bool Bilderwechsel::einsetzen(QString* fehler) {
  Journal j;
  if (!journalLesen(j)) {
    if (fehler)
      *fehler = "Das Journal " + QDir::toNativeSeparators(journalPfad()) + " ist unlesbar.";
    return false;
  }
  return vorwaerts(j, fehler);
}

bool Bilderwechsel::abschliessen(QString* fehler) {
  if (!journal_) return true;
  if (!journalAbschliessen(fehler)) return false;
  journal_ = false;
  return true;
}

bool AbgebrocheneAktualisierungAbschliessen() { return resteAufloesen(nullptr); }
