// Trees whose entries wrap at the tree's width: a long product, crop or plot name is read
// whole under its picture instead of running out of the tree on the right.
#pragma once

class QTreeWidget;

void ZeilenUmbrechen(QTreeWidget* baum);
