// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;

// Printing, from the part "simillon-printing" (see Modules.h), which carries Qt's
// printing module and is loaded when the program first prints: the printer a job goes
// to, the desktop's printer window and whether any printer is installed.
namespace printing {

class Printer {
public:
    enum class Outcome { Done, Cancelled, Failed };
    virtual ~Printer() = default;
    // The printer itself, for the printer window.
    virtual QPrinter *device() = 0;
    // What a document is printed on.
    virtual QPagedPaintDevice *paper() = 0;
    virtual bool printsToPdf() const = 0;
    // Prints to a PDF file from now on (the printer window asks for its name).
    virtual void printToPdf() = 0;
    virtual QString pdfFile() const = 0;
    // How the last job ended.
    virtual Outcome outcome() const = 0;
    // Asks the printer to drop the job being printed; false when it cannot.
    virtual bool abort() = 0;
    // A new printer with this one's printer, page layout and document name: one whose
    // job failed cannot start another.
    virtual std::unique_ptr<Printer> fresh() const = 0;
};

// A printer for documents named `documentName`; null with the reason in `error` when
// the printing part cannot be loaded.
std::unique_ptr<Printer> newPrinter(const QString &documentName, QString *error = nullptr);
// Whether any printer is installed (false without the printing part).
bool hasPrinter();
// The desktop's printer window on `printer`; `selectionChosen` opens it with "Selection"
// offered and chosen. True when the user chose to print.
bool choosePrinter(QWidget *parent, QPrinter *printer, bool selectionChosen);

// The entry points of the part, in the order of its table.
struct Entries {
    Printer *(*newPrinter)(const QString &documentName);
    bool (*hasPrinter)();
    bool (*choosePrinter)(QWidget *parent, QPrinter *printer, bool selectionChosen);
};

} // namespace printing

// The part's entry point, found by name.
using SimillonPrintingEntries = const printing::Entries *(*)();
