#include "plots/ui/Baumanzeige.h"

#include <QCoreApplication>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <optional>

#include "data/Einstellungen.h"
#include "layout/ui/Klartext.h"

namespace {
std::optional<BaumZustand>& memento() {
  static std::optional<BaumZustand> m;
  return m;
}

void alleKnoten(QTreeWidgetItem* k, QList<QTreeWidgetItem*>& aus) {
  aus.append(k);
  for (int i = 0; i < k->childCount(); ++i) alleKnoten(k->child(i), aus);
}
QList<QTreeWidgetItem*> alleKnoten(QTreeWidget* baum) {
  QList<QTreeWidgetItem*> aus;
  for (int i = 0; i < baum->topLevelItemCount(); ++i) alleKnoten(baum->topLevelItem(i), aus);
  return aus;
}

QPixmap bildMalen(const QString& s, int g, const QColor& gruen) {
  QPixmap p(g, g);
  p.fill(Qt::transparent);
  QPainter m(&p);
  m.setRenderHint(QPainter::Antialiasing);
  const double r = g / 16.0;
  if (s == "FlaecheGrp" || s == "Grp") {  // a closed folder of beds
    m.setPen(QPen(QColor(120, 90, 30), r));
    m.setBrush(QColor(230, 190, 90));
    m.drawRect(QRectF(1.5 * r, 4 * r, 13 * r, 10 * r));
    m.drawRect(QRectF(1.5 * r, 2.5 * r, 5 * r, 2 * r));
  } else if (s == "Flaeche") {  // a bed with rows
    m.setPen(QPen(QColor(90, 60, 20), r));
    m.setBrush(QColor(150, 105, 50));
    m.drawRect(QRectF(1.5 * r, 3.5 * r, 13 * r, 9 * r));
    m.setPen(QPen(gruen.darker(120), 1.5 * r));
    for (int i = 0; i < 3; ++i) m.drawLine(QPointF(3 * r, (5.5 + 2.5 * i) * r), QPointF(13 * r, (5.5 + 2.5 * i) * r));
  } else if (s == "Knoten") {  // one sample
    m.setPen(QPen(QColor(40, 80, 140), r));
    m.setBrush(QColor(120, 170, 230));
    m.drawEllipse(QRectF(4 * r, 4 * r, 8 * r, 8 * r));
  } else if (s == "opb0" || s == "opb1") {
    m.setPen(QPen(Qt::black, r));
    m.setBrush(Qt::white);
    m.drawEllipse(QRectF(1.5 * r, 1.5 * r, 13 * r, 13 * r));
    if (s == "opb1") {
      m.setBrush(Qt::black);
      m.drawEllipse(QRectF(5 * r, 5 * r, 6 * r, 6 * r));
    }
  } else if (s == "chb0" || s == "chb1") {
    m.setPen(QPen(Qt::black, r));
    m.setBrush(Qt::white);
    m.drawRect(QRectF(1.5 * r, 1.5 * r, 13 * r, 13 * r));
    if (s == "chb1") {
      m.setPen(QPen(Qt::black, 2 * r));
      m.drawPolyline(QPolygonF({QPointF(4 * r, 8 * r), QPointF(7 * r, 11.5 * r), QPointF(12 * r, 4.5 * r)}));
    }
  }
  return p;
}

// Each picture is painted once per colour scheme and shared by every node and label that
// shows it: a garden of fifty thousand plots needs five pictures, not a quarter million.
struct Bildvorrat {
  QColor farbe;
  int stand = 0;                   // counts the colour schemes painted so far
  QHash<QString, QPixmap> bilder;  // by key and size
  QHash<QString, QIcon> knoten;    // the tree's 16-pixel pictures
};
Bildvorrat& vorrat() {
  static Bildvorrat v;
  // freed with the application: pictures must not outlive it
  [[maybe_unused]] static const bool abgemeldet = [] {
    qAddPostRoutine([] { v = Bildvorrat(); });
    return true;
  }();
  const auto& e = Einst();
  const QColor gruen = e.intRot || e.intGruen || e.intBlau
                           ? QColor(FarbKanal(e.intRot), FarbKanal(e.intGruen), FarbKanal(e.intBlau))
                           : QColor(150, 204, 0);
  if (gruen != v.farbe) v = Bildvorrat{gruen, v.stand + 1, {}, {}};
  return v;
}

QIcon geteiltesBild(const QString& bild) {
  Bildvorrat& v = vorrat();
  auto it = v.knoten.constFind(bild);
  if (it == v.knoten.constEnd()) it = v.knoten.insert(bild, QIcon(imlTrvBild(bild)));
  return *it;
}

// A node of a shown tree model. Key, tag and picture live in members and the tooltip is the
// text, so that a node costs four allocations rather than a dozen: the plots tree of a large
// garden holds a quarter of a million of them. The text stays with the item, where Qt keeps
// the columns. A node asked for its picture after the colour scheme changed takes the new
// one, so a shown tree follows the scheme without being built again.
class Knoteneintrag : public QTreeWidgetItem {
 public:
  // `stand`: the colour scheme `icon` was painted in
  Knoteneintrag(QTreeWidgetItem* eltern, const BaumKnoten& k, const QIcon& icon, int stand)
      : QTreeWidgetItem(eltern, QTreeWidgetItem::UserType), key_(k.key), tag_(k.tag),
        bild_(k.bild), icon_(icon), stand_(stand) {
    setText(0, k.text);
  }

  QVariant data(int spalte, int rolle) const override {
    if (spalte == 0) switch (rolle) {
        case kRolleKey: return key_;
        case kRolleTag: return tag_;
        case kRolleBild: return bild_;
        case Qt::DecorationRole: {
          const int stand = vorrat().stand;
          if (stand_ != stand) {
            icon_ = geteiltesBild(bild_);
            stand_ = stand;
          }
          return icon_;
        }
        case Qt::ToolTipRole: {
          const QVariant eigener = QTreeWidgetItem::data(spalte, rolle);
          return eigener.isValid() ? eigener : NurTextTipp(text(0));
        }
        default: break;
      }
    return QTreeWidgetItem::data(spalte, rolle);
  }

  void setData(int spalte, int rolle, const QVariant& wert) override {
    if (spalte == 0) switch (rolle) {
        case kRolleKey: return setzen(key_, wert.toString());
        case kRolleTag: return setzen(tag_, wert.toString());
        case kRolleBild: return setzen(bild_, wert.toString());
        case Qt::DecorationRole:
          icon_ = qvariant_cast<QIcon>(wert);
          stand_ = vorrat().stand;
          return emitDataChanged();
        default: break;
      }
    QTreeWidgetItem::setData(spalte, rolle, wert);
  }

 private:
  void setzen(QString& feld, const QString& wert) {
    if (feld == wert) return;
    feld = wert;
    emitDataChanged();
  }
  QString key_, tag_, bild_;
  mutable QIcon icon_;
  mutable int stand_;  // the colour scheme `icon_` was painted in
};
}  // namespace

void BaumAnzeigen(QTreeWidget* baum, const BaumModell& modell) {
  baum->setUpdatesEnabled(false);
  baum->clear();
  const QVector<BaumModell::Platz> knoten = modell.inReihenfolgeMitEltern();
  QVector<QTreeWidgetItem*> items(knoten.size());
  QList<QTreeWidgetItem*> aufklappen, wurzeln;
  // the few pictures of the tree, looked up once each
  QList<std::pair<QString, QIcon>> bilder;
  const int stand = vorrat().stand;
  const auto bildZu = [&](const QString& bild) {
    for (const auto& [schluessel, icon] : bilder)
      if (schluessel == bild) return icon;
    bilder.append({bild, geteiltesBild(bild)});
    return bilder.last().second;
  };
  // The items are built apart from the tree and handed over at once: a tree told of every
  // single item would take longer the larger the garden.
  for (int i = 0; i < knoten.size(); ++i) {
    const BaumKnoten& k = *knoten[i].knoten;
    auto* item = new Knoteneintrag(knoten[i].eltern < 0 ? nullptr : items[knoten[i].eltern], k,
                                   bildZu(k.bild), stand);
    if (knoten[i].eltern < 0) wurzeln.append(item);
    items[i] = item;
    if (k.expanded) aufklappen.append(item);
  }
  baum->addTopLevelItems(wurzeln);
  for (QTreeWidgetItem* i : aufklappen) i->setExpanded(true);
  baum->setUpdatesEnabled(true);
}

QTreeWidgetItem* KnotenSuchen(QTreeWidget* baum, const QString& key) {
  // in display order, stopping at the first match: the tree may hold a quarter million nodes
  for (QTreeWidgetItemIterator it(baum); *it; ++it)
    if (KnotenKey(*it) == key) return *it;
  return nullptr;
}

QString KnotenKey(const QTreeWidgetItem* k) { return k ? k->data(0, kRolleKey).toString() : QString(); }
QString KnotenTag(const QTreeWidgetItem* k) { return k ? k->data(0, kRolleTag).toString() : QString(); }

void KnotenBildSetzen(QTreeWidgetItem* k, const QString& bild) {
  k->setData(0, kRolleBild, bild);
  k->setIcon(0, geteiltesBild(bild));
}

void TreeviewZustandSpeichern(QTreeWidget* baum) {
  BaumZustand z;
  const QList<QTreeWidgetItem*> knoten = alleKnoten(baum);
  z.reservieren(static_cast<int>(knoten.size()));
  for (QTreeWidgetItem* k : knoten) z.merken(KnotenKey(k), k->isExpanded());
  memento() = std::move(z);
}

void TreeviewZustandWiederherstellen(QTreeWidget* baum) {
  if (!memento()) return;
  for (QTreeWidgetItem* k : alleKnoten(baum))
    if (auto e = memento()->zustand(KnotenKey(k))) k->setExpanded(*e);
  memento().reset();
}

QPixmap imlTrvBild(const QString& s, int g) {
  Bildvorrat& v = vorrat();
  const QString schluessel = s + QLatin1Char('/') + QString::number(g);
  auto it = v.bilder.constFind(schluessel);
  if (it == v.bilder.constEnd()) it = v.bilder.insert(schluessel, bildMalen(s, g, v.farbe));
  return *it;
}
