// SPDX-License-Identifier: GPL-3.0-or-later
#include "databank/DatabankFile.h"

#include "platform/Modules.h"

namespace databankfile {

std::unique_ptr<File> open(const QString &path, const QString &table, const QString &key, const QStringList &required,
    Table *read, QString *reason, bool *partFault)
{
    const auto entry = reinterpret_cast<SimillonOpenDatabankFile>(
        modules::resolve("simillon-sqlite", "simillon_open_databank_file", reason));
    *partFault = !entry;
    if (!entry)
        return nullptr;
    return std::unique_ptr<File>(entry(path, table, key, required, read, reason));
}

} // namespace databankfile
