// Settings kept between runs: the drawing preferences, what a fresh diagram shows, the
// window size, the page setup, the last folders and the recent diagrams, in one INI file.
#pragma once

#include "engine/module1.h"

#include <QSize>
#include <QString>
#include <QStringList>

#include <string>

namespace Settings {

constexpr int kMostRecent = 8;

// Every kept value, each with the program's start-up value as its default.
struct Values {
    Module1::Integer linethickness = 2;  // 1..5
    Module1::Integer ifont = 2;          // -2, 0, 2, 4, 6
    Module1::Integer ipf = 4;            // 0..5
    bool istamp = true;
    bool istep = true;
    bool derivedcolour = true;
    // What the views show at start (the Display menu's switches then change them for the
    // run only). Positions are on, so a beginner's first element visibly does something;
    // the first version started them off.
    bool symbolsAtStart = true;
    bool positionsAtStart = true;
    bool allElementsAtStart = false;
    QSize window{800, 600};  // the canvas area, before it is fitted to the screen
    std::string psettings;   // the page setup, as Output::saveSettings writes it
    std::string savefolder;
    QString diagramFolder;  // where Open and Save As start
    QString exportFolder;   // where Export… starts
    QStringList recentFiles;  // newest first, at most kMostRecent
    std::string exportFormat = "pdf";  // the suffix Export… last wrote: pdf, svg or png

    bool operator==(const Values&) const = default;
};

// The values of this run: the defaults, then whatever load() accepted.
Values& values();

// Where they are kept. Nowhere until main() or a test names a file, so that a test can
// never read or write the user's own settings.
void useFile(const QString& path);
// The user's settings file (Orbelle/orbelle.ini in the user's configuration folder).
void useUserFile();
// Keeps nothing again.
void useNoFile();
QString file();

// Reads the file over the defaults. Every value is judged on its own: one that is
// missing, of the wrong type, out of range, too long or from a file that is not a
// settings file at all leaves its default, and the rest still count. Returns the keys it
// refused (for tests and the log); never fails.
QStringList load();
// Takes the current values from the program (Module1, the main window's size when it is
// neither maximised nor full screen) and writes them all through the safe writer, so a
// failed write leaves the previous file whole. Returns why it failed, or an empty text;
// nothing is written without a file.
QString save();
// save() once as the program ends; a failure is told to the user (Output::tell).
void saveAtQuit();

// The drawing preferences of values() into Module1, after Module1::startup.
void applyToProgram();

// Writes the program's current values into values().
void takeFromProgram();

}  // namespace Settings
