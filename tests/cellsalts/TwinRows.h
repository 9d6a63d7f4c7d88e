// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QTest>

// The ailments the table gives twice, under two names and with the same entries: a data
// table of the two names ("first", "second").
inline void addTwinRows()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::newRow("abscess") << "Abscess, Boil"
                             << "Boil, Abscess";
    QTest::newRow("gastritis") << "Gastritis"
                               << "Indigestion";
    QTest::newRow("throat") << "Sore throat"
                            << "Throat, sore";
}
