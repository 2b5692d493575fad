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
#include "platform/Dialoge.h"
#include "platform/Uhr.h"

// Each picture moves by renames only: the file it replaces (or the one that goes) first to
// "alt/" in the staging folder, then the new one from "neu/" into its place. Going on or
// going back is therefore possible from every state a kill can leave, without room on the
// disk. Which of the two is right only the database knows: the journal carries the
// fingerprint the glossary tables have after the update, and the tables have it exactly when
// the update's commit went through. Going back must also survive a kill of its own: a
// picture moved back from "alt/" looks like a new one without a predecessor, so the journal
// names the pictures that had one before the first rename.
// The journal is read back as input: every line must be one the update writes, every path
// must stay in the picture and staging folders, and one cut short is known by its missing
// end. A journal that fails decides nothing: the staging folder goes aside whole, visibly.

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
QByteArray kodiert(const QString& rel) { return JournalNameKodieren(rel); }

// A picture's path below Lexikon/Bilder as a journal or the list names it: "Vollbild/<name>",
// "Vorschau/<name>" or the list itself; it must stay in the picture folders and in the staging
// folder's "neu" and "alt". Decoded, or empty when it fails.
QString bildAusJournal(const QString& text) {
  const QString bild =
      PfadImOrdner(ProgrammPfad("Lexikon/Bilder"), text, JournalKodierung::Prozent);
  if (bild.isEmpty()) return {};
  const QString rel = QDir(ProgrammPfad("Lexikon/Bilder")).relativeFilePath(bild);
  const QStringList teile = rel.split('/');
  if (rel != kGelieferteBilder && (teile.size() != 2 || !kBildOrdner.contains(teile.first())))
    return {};
  for (const char* art : {"neu/", "alt/"})
    if (PfadImOrdner(AktualisierungsBuehne(), art + text, JournalKodierung::Prozent).isEmpty())
      return {};
  return rel;
}

bool istSumme(const QString& text) {
  static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{64}$"));
  return hex.match(text).hasMatch();
}

// "<sha256> <path below Lexikon/Bilder>" per line. A line that fails makes the whole list
// unusable (`fehler` says why): no picture goes on its word.
QMap<QString, QByteArray> listeLesen(const QString& pfad, QString* fehler) {
  QMap<QString, QByteArray> l;
  if (!QFileInfo::exists(pfad) && !QFileInfo(pfad).isSymLink()) return l;
  QStringList zeilen;
  QString grund;
  if (!JournalGanzeZeilen(pfad, &zeilen, &grund)) {
    *fehler = "sie lässt sich nicht lesen (" + grund + ")";
    return {};
  }
  for (int i = 0; i < zeilen.size(); ++i) {
    const QString summe = zeilen[i].section(' ', 0, 0);
    const QString rel = bildAusJournal(zeilen[i].section(' ', 1));
    if (!istSumme(summe) || rel.isEmpty() || rel == kGelieferteBilder || l.contains(rel)) {
      *fehler =
          "Zeile " + QString::number(i + 1) + " ist ungültig: " + JournalZeileZitiert(zeilen[i]);
      return {};
    }
    l.insert(rel, summe.toLatin1());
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

// This version writes "fassung" first and "ende" after the journal proper, so that one cut
// short is known; notes may follow "ende". The journal of the version before has neither.
const QByteArray kFassung = "fassung 2";

// Why the journal cannot be used, or nothing: every line must be one the update writes, and
// every picture it names must stay in the picture and staging folders.
QString journalLesen(Journal& j) {
  QStringList zeilen;
  QString grund;
  if (!JournalGanzeZeilen(journalPfad(), &zeilen, &grund))
    return "es lässt sich nicht lesen (" + grund + ")";
  bool fassung = false, ende = false;
  for (int i = 0; i < zeilen.size(); ++i) {
    const QString& zeile = zeilen[i];
    const QString art = zeile.section(' ', 0, 0);
    const QString wert = zeile.section(' ', 1);
    const QString nr = "Zeile " + QString::number(i + 1);
    const auto ungueltig = [&] { return nr + " ist ungültig: " + JournalZeileZitiert(zeile); };
    const auto ausserhalb = [&] {
      return nr + " nennt eine Datei außerhalb des Ordners " +
             QDir::toNativeSeparators(ProgrammPfad("Lexikon/Bilder")) + ": " +
             JournalZeileZitiert(zeile);
    };
    // after "ende" only the notes of a run that moves the pictures
    if (ende && art != "vorgaenger" && art != "vorher") return ungueltig();
    if (zeile == QString::fromLatin1(kFassung)) {
      if (i != 0) return ungueltig();
      fassung = true;
    } else if (zeile == "ende") {
      if (!fassung) return ungueltig();
      ende = true;
    } else if (art == "nachher") {
      if (!j.standNachher.isEmpty() || !istSumme(wert)) return ungueltig();
      j.standNachher = wert.toLatin1();
    } else if (art == "bringen" || art == "entfernen") {
      const QString rel = bildAusJournal(wert);
      if (rel.isEmpty()) return ausserhalb();
      (art == "bringen" ? j.bringen : j.entfernen) << rel;
    } else if (art == "summe") {
      const QString rel = bildAusJournal(wert.section(' ', 1));
      if (!istSumme(wert.section(' ', 0, 0))) return ungueltig();
      if (rel.isEmpty()) return ausserhalb();
      j.summen.insert(rel, wert.section(' ', 0, 0).toLatin1());
    } else if (art == "vorher" || art == "vorgaenger") {
      if (art == "vorher") j.vorgaengerBekannt = true;
      if (art == "vorgaenger" && wert.isEmpty()) return ungueltig();
      for (const QString& teil : wert.split(' ', Qt::SkipEmptyParts)) {
        const QString rel = bildAusJournal(teil);
        if (rel.isEmpty()) return ausserhalb();
        j.vorgaenger.insert(rel);
      }
    } else {
      return ungueltig();
    }
  }
  if (j.standNachher.isEmpty() || (fassung && !ende)) return QStringLiteral("es ist unvollständig");
  return {};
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
    // The journal says whether the place held a file: once moved back by a cut-off undo, it
    // lies in its place like a new picture. A file aside that the journal does not name
    // (its note lost) had its place all the same.
    if (j.vorgaenger.contains(rel) || da(alt)) {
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

// Finishes or undoes the change the journal names, then removes the staging folder. A journal
// that cannot be used leaves everything as it is, and `beschaedigt` says why.
bool journalAbschliessen(QString* fehler, QString* beschaedigt = nullptr) {
  Journal j;
  if (const QString grund = journalLesen(j); !grund.isEmpty()) {
    if (beschaedigt) *beschaedigt = grund;
    if (fehler)
      *fehler = "Das Journal " + QDir::toNativeSeparators(journalPfad()) +
                " ist beschädigt: " + grund + ".";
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

// A journal that cannot be used decides nothing: the staging folder goes aside whole under a
// name the user sees, the picture folders stay as they are, and the user is told. The next
// update makes a staging folder of its own.
bool buehneBeiseitelegen(const QString& beschaedigt, QString* fehler) {
  const QDateTime zeit = QFileInfo(journalPfad()).lastModified();
  const QString titel = "Unterbrochene Aktualisierung " +
                        (zeit.isValid() ? zeit : Jetzt()).toString("yyyyMMdd-HHmmss");
  QString ziel = ProgrammPfad("Lexikon/" + titel);
  for (int i = 2; da(ziel); ++i)
    ziel = ProgrammPfad("Lexikon/" + titel + " (" + QString::number(i) + ")");
  const QString journal = journalPfad();
  QString grund;
  if (!Umbenennen(AktualisierungsBuehne(), ziel, &grund)) {
    if (fehler)
      *fehler = "Das Journal " + QDir::toNativeSeparators(journal) +
                " ist beschädigt: " + beschaedigt + ". Der Ordner " +
                QDir::toNativeSeparators(AktualisierungsBuehne()) +
                " lässt sich nicht beiseitelegen: " + grund + ".";
    return false;
  }
  OrdnerSichern(ProgrammPfad("Lexikon"));
  MeldungZeigen("Das Journal der unterbrochenen Aktualisierung des Lexikons, " +
                    QDir::toNativeSeparators(journal) + ", ist beschädigt: " + beschaedigt +
                    ".\nDie Bilder des Lexikons bleiben, wie die Aktualisierung sie hinterlassen "
                    "hat. Das Journal und die Bilder, die sie bereit- und beiseitegelegt hatte, "
                    "liegen unverändert im Ordner " +
                    QDir::toNativeSeparators(ziel) +
                    ".\nSpätere Aktualisierungen arbeiten wieder wie gewohnt.",
                kProgrammTitel, MeldungSymbol::Warnung);
  return true;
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
    QString grund, beschaedigt;
    if (!journalAbschliessen(&grund, &beschaedigt)) {
      if (!beschaedigt.isEmpty() && buehneBeiseitelegen(beschaedigt, &grund)) return ok;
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
  QString grund;
  const QMap<QString, QByteArray> bisher = listeLesen(bildPfad(kGelieferteBilder), &grund);
  if (!grund.isEmpty()) {
    // no picture goes on the word of a damaged list; it stays for the user, under a name
    // that says what it is
    const QString titel =
        "Liste der gelieferten Bilder (beschädigt) " + Jetzt().toString("yyyyMMdd-HHmmss");
    QString beiseite = bildPfad(titel + ".txt");
    for (int i = 2; da(beiseite); ++i)
      beiseite = bildPfad(titel + " (" + QString::number(i) + ").txt");
    QString nicht;
    if (!Umbenennen(bildPfad(kGelieferteBilder), beiseite, &nicht)) {
      if (fehler) *fehler = bildPfad(kGelieferteBilder) + ": " + nicht;
      return false;
    }
    hinweise_ << "Liste der früher gelieferten Bilder " +
                     QDir::toNativeSeparators(bildPfad(kGelieferteBilder)) + " (" + grund +
                     "; kein Bild wurde auf ihr Wort entfernt, sie liegt jetzt unter " +
                     QDir::toNativeSeparators(beiseite) + ")";
    grund.clear();
  }
  for (auto it = bisher.cbegin(); it != bisher.cend(); ++it) {
    const QString& rel = it.key();
    if (geliefert.contains(rel)) continue;
    const QFileInfo f(bildPfad(rel));
    if (!f.isFile() || f.isSymLink() || pruefsumme(bildPfad(rel)) != it.value()) continue;
    if (namen.contains(rel.section('/', 1)))
      geliefert.insert(rel, it.value());
    else
      j.entfernen << rel;
  }
  const QByteArray liste = listeText(geliefert);
  if (!DateiSchreiben(neuPfad(kGelieferteBilder), liste, &grund)) {
    if (fehler) *fehler = neuPfad(kGelieferteBilder) + ": " + grund;
    return false;
  }
  j.bringen << kGelieferteBilder;

  QStringList vorher;
  for (const QString& rel : j.bringen)
    if (da(bildPfad(rel))) vorher << rel;
  QByteArray text = kFassung + '\n';
  text += "nachher " + j.standNachher + '\n';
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
  text += "ende\n";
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
  if (const QString grund = journalLesen(j); !grund.isEmpty()) {
    if (fehler)
      *fehler = "Das Journal " + QDir::toNativeSeparators(journalPfad()) +
                " ist beschädigt: " + grund + ".";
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
