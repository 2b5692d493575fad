// A plain tree of keyed nodes, built by the tree builders and only displayed by the windows.
#pragma once
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

struct BaumKnoten {
  QString key;
  QString text;
  QString tag;
  QString bild;    // picture key
  QString parent;  // empty for a root
  bool expanded = false;
};

class BaumModell {
 public:
  // Adds a node as last child of `parent` (empty = a root). False, and nothing added, when
  // the key is taken or the parent is missing.
  bool hinzufuegen(const QString& parent, const QString& key, const QString& text,
                   const QString& tag, const QString& bild);
  // Removes the node with its subtree.
  void entfernen(const QString& key);
  // Moves a node (with its subtree) to the end of another parent's children. False when the
  // parent is missing or lies inside the node's own subtree.
  bool verschieben(const QString& key, const QString& neuerParent);

  bool enthaelt(const QString& key) const { return index_.contains(key); }
  const BaumKnoten* knoten(const QString& key) const;
  BaumKnoten* knoten(const QString& key);
  QStringList kinder(const QString& key) const;  // in order; "" gives the roots
  QStringList wurzeln() const { return kinder(QString()); }
  // Every node in display order (depth first, children in order).
  QVector<const BaumKnoten*> inReihenfolge() const;
  int anzahl() const { return index_.size(); }
  bool leer() const { return index_.isEmpty(); }
  void leeren();
  // Children of `key` sorted by text as a sorted tree control shows them.
  void kinderSortieren(const QString& key);

 private:
  QVector<BaumKnoten> knoten_;           // storage; removed nodes leave holes
  QHash<QString, int> index_;            // key -> position in knoten_
  QHash<QString, QStringList> kinder_;   // parent key ("" = roots) -> child keys in order
};

// Which nodes were expanded before a rebuild; the last entry of a key wins.
class BaumZustand {
 public:
  void merken(const QString& key, bool expanded) { zustand_.insert(key, expanded); }
  std::optional<bool> zustand(const QString& key) const;
  bool leer() const { return zustand_.isEmpty(); }

 private:
  QHash<QString, bool> zustand_;
};

BaumZustand TreeviewZustandSpeichern(const BaumModell& baum);
// Nodes the memento does not know keep the state the rebuild gave them (case-sensitive keys).
void TreeviewZustandWiederherstellen(BaumModell& baum, const BaumZustand& zustand);
