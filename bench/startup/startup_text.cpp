// SPDX-License-Identifier: GPL-3.0-or-later
// The baseline that shows text: a Qt Widgets window at the main menu's size with one
// label and one button in the designs' face, so that it starts the font system as any
// window with text does. It shows, and quits after its first frame; --maximized as the
// main menu starts when no screen mode has been chosen.
#include "FirstFrame.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    markPhase(); // the application is made
    // The designs' font as the pages set it (controls::font): unhinted, and set without
    // the shaping engine.
    QFont face(QStringLiteral("Times New Roman"));
    face.setPointSizeF(12);
    face.setBold(true);
    face.setHintingPreference(QFont::PreferNoHinting);
    face.setStyleStrategy(QFont::PreferNoShaping);
    QWidget window;
    window.resize(792, 534);
    QLabel label(QStringLiteral("Simillon by Korvalis"), &window);
    label.setFont(face);
    label.setGeometry(10, 10, 300, 30);
    QPushButton button(QStringLiteral("Afflictions"), &window);
    button.setFont(face);
    button.setGeometry(12, 50, 179, 28);
    return showUntilFirstFrame(app, window);
}
