// Diagram files: the .orbelle format (docs/file-format.md), reading, writing and opening.
#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace Document {

// The newest version this Orbelle reads. A diagram is written as version 1, which every
// Orbelle reads; only an exercise makes it version 2, so an older Orbelle refuses it
// rather than drop the target unseen.
inline constexpr int kVersion = 2;
inline constexpr int kExerciseVersion = 2;
inline constexpr const char* kFormat = "orbelle-diagram";
inline constexpr const char* kMimeType = "application/x-orbelle-diagram";
inline constexpr const char* kSuffix = "orbelle";
// Far above any diagram (a full group is a dozen commands); anything larger is refused
// before it is read.
inline constexpr qint64 kLargestFile = 1024 * 1024;
inline constexpr int kMostCommands = 1000;
inline constexpr double kLargestCoordinate = 1000;

// Everything a file holds: what the user built, not how the window is laid out.
struct Diagram {
    bool monoclinic = false;
    std::vector<std::string> commands;  // finished commands, in order
    std::array<double, 3> position{0.1, 0.1, 0.1};
    bool symbols = true;
    bool positions = false;
    bool allElements = false;
    // An exercise's target, as Groups::Entry::name() writes it ("P n n n:2"); empty for none.
    std::string target;
    bool targetHidden = false;
    bool operator==(const Diagram&) const = default;
};

// The diagram standing in Module1 (an element still being entered is left out).
Diagram current();
QByteArray toJson(const Diagram& diagram);
// Parses a file's text; the reason it is refused, or empty. Checks the form only: the
// commands are checked by entering them (enter()).
QString parse(const QByteArray& text, Diagram& diagram);
// The reason a general position is refused (a coordinate that is no finite number within
// ±kLargestCoordinate), or empty: the rule of files and of the command line.
QString position_problem(const std::array<double, 3>& position);
// Enters command `number` (from 1) after those entered so far; the reason it is refused (a
// command the dialogs refuse, or a second centering, which would silently replace the
// first), or empty. A refused command leaves Module1 as it was.
QString enter_command(const std::string& command, int number);

// Makes the diagram Module1's by clearing and entering its commands through
// apply_command; a refused diagram leaves Module1 exactly as it was. The reason, or empty.
QString enter(const Diagram& diagram);

// Where a diagram that is no diagram file came from: a CIF and the site that became the
// general position.
struct Source {
    QString path;
    QString site;
};
// The diagram standing now came from source.
void setSource(const Source& source);
// The source of the diagram standing while it still holds what the source gave (the same
// cell, elements and general position); none once it changed or was replaced.
std::optional<Source> source();

// Reads and parses a file, refusing a huge one unread. The message names the file.
QString read(const QString& path, Diagram& diagram);
// Reads and enters a file; on any failure Module1 is untouched. The message names it.
QString open(const QString& path);
// Writes the current diagram. The message names the file.
QString save(const QString& path);

// Writes bytes through a temporary file that replaces path only when complete: a failed
// write leaves the old file as it was. The message names the file and the error.
QString writeAtomically(const QString& path, const QByteArray& bytes);

}  // namespace Document
