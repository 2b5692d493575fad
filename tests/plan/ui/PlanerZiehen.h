// Dragging a crop from the planner's tree onto its field with the mouse, as a hand does.
#pragma once
#include <gtest/gtest.h>

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "plan/ui/MKEditorFeld.h"
#include "plan/ui/frmMKEditor.h"
#include "plots/ui/Baumanzeige.h"

inline QTreeWidgetItem* PlanerKnoten(frmMKEditor* s, const QString& key) {
  for (QTreeWidgetItemIterator it(s->trvKulturen); *it; ++it)
    if (KnotenKey(*it) == key) return *it;
  return nullptr;
}

// Left button down on the crop, a few moves, released over the field at `ziel` (pixels of
// the field's inner area): the events a hand gives, all to the tree that took the press.
inline void PlanerZiehen(frmMKEditor* s, const QString& key, QPoint ziel) {
  QTreeWidgetItem* k = PlanerKnoten(s, key);
  ASSERT_TRUE(k) << key.toStdString();
  s->trvKulturen->scrollToItem(k);
  QWidget* vp = s->trvKulturen->viewport();
  const QPoint start = s->trvKulturen->visualItemRect(k).center();
  const QPoint ende = vp->mapFromGlobal(s->pcbFeld->innen->mapToGlobal(ziel));
  QTest::mousePress(vp, Qt::LeftButton, {}, start);
  QTest::mouseMove(vp, start + QPoint(6, 2));
  QTest::mouseMove(vp, (start + ende) / 2);
  QTest::mouseMove(vp, ende);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, ende);
}
