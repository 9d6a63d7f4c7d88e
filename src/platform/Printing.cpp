// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Printing.h"

#include "platform/Modules.h"

namespace printing {
namespace {

const Entries *entries(QString *error = nullptr)
{
    const auto entry = reinterpret_cast<SimillonPrintingEntries>(
        modules::resolve("simillon-printing", "simillon_printing_entries", error));
    return entry ? entry() : nullptr;
}

} // namespace

std::unique_ptr<Printer> newPrinter(const QString &documentName, QString *error)
{
    const Entries *part = entries(error);
    return std::unique_ptr<Printer>(part ? part->newPrinter(documentName) : nullptr);
}

bool hasPrinter()
{
    const Entries *part = entries();
    return part && part->hasPrinter();
}

bool choosePrinter(QWidget *parent, QPrinter *printer, bool selectionChosen)
{
    const Entries *part = entries();
    return part && printer && part->choosePrinter(parent, printer, selectionChosen);
}

} // namespace printing
