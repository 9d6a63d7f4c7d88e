// SPDX-License-Identifier: GPL-3.0-or-later
// The part "simillon-printing": printing through Qt's printing module (see Printing.h).
#include "platform/Modules.h"
#include "platform/Printing.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace {

class QtPrinter final : public printing::Printer {
public:
    explicit QtPrinter(const QString &documentName) { m_printer.setDocName(documentName); }

    QPrinter *device() override { return &m_printer; }
    QPagedPaintDevice *paper() override { return &m_printer; }
    bool printsToPdf() const override { return m_printer.outputFormat() == QPrinter::PdfFormat; }
    void printToPdf() override
    {
        if (!printsToPdf())
            m_printer.setOutputFormat(QPrinter::PdfFormat);
    }
    QString pdfFile() const override { return printsToPdf() ? m_printer.outputFileName() : QString(); }
    Outcome outcome() const override
    {
        // A finished job leaves the printer idle. A job that could not begin leaves it
        // in the error state, or stuck as active when a PDF has no file to go to.
        switch (m_printer.printerState()) {
        case QPrinter::Idle:
            return Outcome::Done;
        case QPrinter::Aborted:
            return Outcome::Cancelled;
        default:
            return Outcome::Failed;
        }
    }
    bool abort() override { return m_printer.abort(); }
    std::unique_ptr<Printer> fresh() const override
    {
        auto next = std::make_unique<QtPrinter>(m_printer.docName());
        if (m_printer.outputFormat() == QPrinter::NativeFormat
            && next->m_printer.outputFormat() == QPrinter::NativeFormat)
            next->m_printer.setPrinterName(m_printer.printerName());
        next->m_printer.setPageLayout(m_printer.pageLayout());
        return next;
    }

private:
    QPrinter m_printer;
};

printing::Printer *newPrinter(const QString &documentName)
{
    return new QtPrinter(documentName);
}

bool hasPrinter()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

bool choosePrinter(QWidget *parent, QPrinter *printer, bool selectionChosen)
{
    QPrintDialog dialog(printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options = dialog.options();
    options.setFlag(QAbstractPrintDialog::PrintPageRange, false);
    options.setFlag(QAbstractPrintDialog::PrintSelection, selectionChosen);
    dialog.setOptions(options);
    if (selectionChosen)
        dialog.setPrintRange(QAbstractPrintDialog::Selection);
    return dialog.exec() == QDialog::Accepted;
}

const printing::Entries Table { &newPrinter, &hasPrinter, &choosePrinter };

} // namespace

extern "C" Q_DECL_EXPORT int simillon_part_abi()
{
    return modules::PartsAbi;
}

extern "C" Q_DECL_EXPORT const printing::Entries *simillon_printing_entries()
{
    return &Table;
}
