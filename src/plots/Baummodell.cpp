#include "plots/Baummodell.h"

#include <QCollator>
#include <algorithm>

bool BaumModell::hinzufuegen(const QString& parent, const QString& key, const QString& text,
                             const QString& tag, const QString& bild) {
  if (key.isEmpty() || index_.contains(key)) return false;
  if (!parent.isEmpty() && !index_.contains(parent)) return false;
  index_.insert(key, knoten_.size());
  knoten_.append(BaumKnoten{key, text, tag, bild, parent, false});
  kinder_[parent].append(key);
  return true;
}

void BaumModell::entfernen(const QString& key) {
  if (!index_.contains(key)) return;
  const QString parent = knoten_[index_.value(key)].parent;
  const QStringList unten = kinder_.value(key);
  for (const QString& k : unten) entfernen(k);
  kinder_.remove(key);
  kinder_[parent].removeOne(key);
  index_.remove(key);
}

bool BaumModell::verschieben(const QString& key, const QString& neuerParent) {
  if (!index_.contains(key) || !index_.contains(neuerParent)) return false;
  for (QString p = neuerParent; !p.isEmpty(); p = knoten(p)->parent)
    if (p == key) return false;
  BaumKnoten* k = knoten(key);
  kinder_[k->parent].removeOne(key);
  k->parent = neuerParent;
  kinder_[neuerParent].append(key);
  return true;
}

const BaumKnoten* BaumModell::knoten(const QString& key) const {
  auto it = index_.constFind(key);
  return it == index_.constEnd() ? nullptr : &knoten_[*it];
}

BaumKnoten* BaumModell::knoten(const QString& key) {
  auto it = index_.constFind(key);
  return it == index_.constEnd() ? nullptr : &knoten_[*it];
}

QStringList BaumModell::kinder(const QString& key) const { return kinder_.value(key); }

QVector<const BaumKnoten*> BaumModell::inReihenfolge() const {
  QVector<const BaumKnoten*> aus;
  aus.reserve(index_.size());
  // explicit stack: deep trees must not exhaust the call stack
  QVector<QString> stapel;
  const QStringList w = wurzeln();
  for (auto it = w.crbegin(); it != w.crend(); ++it) stapel.append(*it);
  while (!stapel.isEmpty()) {
    const QString k = stapel.takeLast();
    aus.append(knoten(k));
    const QStringList ki = kinder_.value(k);
    for (auto it = ki.crbegin(); it != ki.crend(); ++it) stapel.append(*it);
  }
  return aus;
}

void BaumModell::leeren() {
  knoten_.clear();
  index_.clear();
  kinder_.clear();
}

void BaumModell::kinderSortieren(const QString& key) {
  auto it = kinder_.find(key);
  if (it == kinder_.end()) return;
  QCollator c(QLocale(QLocale::German, QLocale::Germany));
  c.setCaseSensitivity(Qt::CaseInsensitive);
  std::stable_sort(it->begin(), it->end(), [&](const QString& a, const QString& b) {
    return c.compare(knoten(a)->text, knoten(b)->text) < 0;
  });
}

std::optional<bool> BaumZustand::zustand(const QString& key) const {
  auto it = zustand_.constFind(key);
  if (it == zustand_.constEnd()) return std::nullopt;
  return *it;
}

BaumZustand TreeviewZustandSpeichern(const BaumModell& baum) {
  BaumZustand z;
  for (const BaumKnoten* k : baum.inReihenfolge()) z.merken(k->key, k->expanded);
  return z;
}

void TreeviewZustandWiederherstellen(BaumModell& baum, const BaumZustand& zustand) {
  for (const BaumKnoten* k : baum.inReihenfolge())
    if (auto e = zustand.zustand(k->key)) baum.knoten(k->key)->expanded = *e;
}
