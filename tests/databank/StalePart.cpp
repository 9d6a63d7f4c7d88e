// SPDX-License-Identifier: GPL-3.0-or-later
// A program part as another version of the program builds it: its entry points are of
// another version.
#include <QtGlobal>

extern "C" Q_DECL_EXPORT int simillon_part_abi()
{
    return -1;
}
