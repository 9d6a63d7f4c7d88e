// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/Startup.h"

#include "platform/Controls.h"
#include "shell/PageManager.h"
#include "shell/ProgramFolder.h"

#include <QApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <cstdio>

namespace startup {

void setFonts()
{
    // The pages are set in the designs' face; the desktop's own windows keep the desktop
    // font. A text box lays out its empty document in the application font when it is
    // made, before it takes its own: the main menu's font (its buttons') then costs no
    // font of its own at start-up.
    const QFont desktopFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    QApplication::setFont(controls::font(12, true));
    for (const char *desktopWindow : { "QDialog", "QMenu", "QTipLabel" })
        QApplication::setFont(desktopFont, desktopWindow);
}

bool start(const QStringList &arguments)
{
    QCoreApplication::setApplicationName(QStringLiteral("Simillon"));
    QCoreApplication::setOrganizationName(QStringLiteral("Korvalis"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.5"));
    // Wayland desktops match the windows to the menu entry and its icon by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.example.Simillon"));

    for (const QString &argument : arguments.mid(1)) {
        if (argument == QLatin1String("--maintenance")) {
            programfolder::setMaintenance(true);
        } else {
            std::fprintf(
                stderr, "simillon: unknown argument %s (the only option is --maintenance)\n", qPrintable(argument));
            return false;
        }
    }

    setFonts();
    PageManager &pages = PageManager::instance();
    pages.setQuitHandler([] { QCoreApplication::quit(); });
    pages.show(QStringLiteral("frmMenu"));
    return true;
}

void finish()
{
    PageManager::instance().destroyAll();
}

} // namespace startup
