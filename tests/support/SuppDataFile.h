#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The smallest complete support-data table, as plain lines: one unit,
// weapon and accessory class each (Infantry, Rifle, Scope), Infantry may
// carry the Rifle, and the Rifle's base points are 5.
extern const QList<QByteArray> kPlainSuppTable;

// Plain lines scrambled as the support-data file holds them, each ended
// with CR LF.
QByteArray scrambledSuppData(const QList<QByteArray>& plainLines = kPlainSuppTable);

// Writes a support-data file of plain lines; false when it cannot.
bool writeSuppData(const QString& path, const QList<QByteArray>& plainLines = kPlainSuppTable);
