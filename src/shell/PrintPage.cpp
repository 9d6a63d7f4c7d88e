// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/PrintPage.h"

#include "platform/Desktop.h"
#include "platform/RichTextBox.h"
#include "shell/PageManager.h"

#include <QDir>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

namespace {

QString nativeName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

PrintPage::PrintPage(const PageInfo &info)
    : Page(info)
    , m_rtfPrint(control<RichTextBox>(QStringLiteral("rtfPrint")))
{
    if (!m_rtfPrint) {
        // Without its design the page still takes and keeps the handed-over text.
        m_rtfPrint = new RichTextBox(this);
        m_rtfPrint->setObjectName(QStringLiteral("rtfPrint"));
        m_rtfPrint->hide();
    }
    // Handed-over text carries the box's designed font explicitly, so that it prints and
    // saves in that font even where the document's default font is not consulted.
    m_designedFormat.setFont(m_rtfPrint->font());
    m_rtfPrint->setCurrentCharFormat(m_designedFormat);

    const auto onClick = [this](const char *name, auto action) {
        if (auto *b = control<QPushButton>(QString::fromLatin1(name)))
            connect(b, &QPushButton::clicked, this, action);
    };
    onClick("cmdFont", &PrintPage::chooseFont);
    onClick("cmdPrint", &PrintPage::print);
    onClick("cmdCancel", &PrintPage::cancelPrint);
    onClick("cmdSave", &PrintPage::save);
}

PrintPage::~PrintPage() = default;

PrintPage *PrintPage::handOver(const QString &text)
{
    PageManager &pages = PageManager::instance();
    auto *page = pages.page<PrintPage>();
    page->setPrintText(text);
    pages.show(QString::fromLatin1(PageName));
    return page;
}

void PrintPage::setPrintText(const QString &text)
{
    QTextDocument *doc = m_rtfPrint->document();
    // A fresh text in the designed font: neither the earlier text's formatting nor a
    // font chosen for the insertion point carries over, and undo cannot bring the
    // earlier text back.
    doc->setUndoRedoEnabled(false);
    doc->clear();
    m_rtfPrint->setCurrentCharFormat(m_designedFormat);
    m_rtfPrint->setText(text);
    doc->setUndoRedoEnabled(true);
}

QPrinter *PrintPage::printer()
{
    if (!m_printer)
        m_printer = printing::newPrinter(QStringLiteral("Simillon"), &m_printingMissing);
    return m_printer ? m_printer->device() : nullptr;
}

QString PrintPage::saveFilter()
{
    return QStringLiteral("Rich Text File (*.Rtf *.rtf);;All Files (*)");
}

void PrintPage::chooseFont()
{
    // The first selected character speaks for the selection; without a selection the
    // insertion point's format does.
    QTextCursor probe = m_rtfPrint->textCursor();
    if (probe.hasSelection()) {
        probe.setPosition(probe.selectionStart());
        probe.movePosition(QTextCursor::NextCharacter);
    }
    const QTextCharFormat current = probe.charFormat();

    Desktop::FontChoice initial;
    initial.font = current.font().resolve(m_rtfPrint->document()->defaultFont());
    initial.color = current.foreground().style() != Qt::NoBrush ? current.foreground().color()
                                                                : m_rtfPrint->palette().color(QPalette::Text);

    const std::optional<Desktop::FontChoice> choice = Desktop::current().chooseFont(this, initial);
    if (!choice)
        return;

    QTextCharFormat chosen;
    chosen.setFontFamilies(QStringList { choice->font.family() });
    if (choice->font.pointSizeF() > 0)
        chosen.setFontPointSize(choice->font.pointSizeF());
    chosen.setFontWeight(choice->font.weight());
    chosen.setFontItalic(choice->font.italic());
    chosen.setFontStrikeOut(choice->font.strikeOut());
    chosen.setFontUnderline(choice->font.underline());
    if (choice->color.isValid())
        chosen.setForeground(choice->color);
    // With a selection this changes the selected text only; without one it sets the
    // format of what is typed next and leaves every existing character as it is.
    m_rtfPrint->mergeCurrentCharFormat(chosen);
}

void PrintPage::print()
{
    Desktop &desktop = Desktop::current();
    const bool selectionOnly = m_rtfPrint->textCursor().hasSelection();
    QPrinter *target = printer();
    if (!target) {
        desktop.message(this, tr("The text cannot be printed: %1.").arg(m_printingMissing));
        return;
    }

    if (!desktop.hasPrinter()) {
        // Printing to a PDF file is still possible; the printer window offers it.
        desktop.message(this,
            tr("No printer is available. You can print the text to a PDF file instead: "
               "choose \"Print to File (PDF)\" in the printer window that opens next."));
        m_printer->printToPdf();
        if (!desktop.choosePrinter(this, target, selectionOnly))
            return;
    } else if (selectionOnly) {
        if (!desktop.choosePrinter(this, target, true))
            return;
    }
    printOn(selectionOnly);
}

void PrintPage::printOn(bool selectionOnly)
{
    m_printing = true;
    m_rtfPrint->printTo(m_printer->paper(), selectionOnly);
    m_printing = false;

    const printing::Printer::Outcome outcome = m_printer->outcome();
    if (outcome == printing::Printer::Outcome::Done)
        return;
    const QString file = m_printer->pdfFile();
    replacePrinter();
    if (outcome == printing::Printer::Outcome::Cancelled)
        return; // the user's own "Cancel"
    Desktop::current().message(this,
        file.isEmpty() ? tr("The text could not be printed.")
                       : tr("The text could not be printed to the file \"%1\".").arg(nativeName(file)));
}

void PrintPage::replacePrinter()
{
    m_printer = m_printer->fresh();
}

void PrintPage::cancelPrint()
{
    // Printing runs to its end before any click is handled, so there is seldom a job
    // to abort; when there is, the printer may refuse, and that is all right.
    if (m_printing && m_printer)
        m_printer->abort();
}

void PrintPage::save()
{
    Desktop &desktop = Desktop::current();
    const QString name = desktop.chooseSaveFile(this, saveFilter());
    if (name.isEmpty())
        return;
    QString error;
    if (!m_rtfPrint->saveFile(name, &error))
        desktop.message(this, tr("The text could not be saved as \"%1\": %2").arg(nativeName(name), error));
}
