#ifndef FILEASSOCIATION_H
#define FILEASSOCIATION_H

#include <QString>

// Project files (".kelv") open with this program for the current user: a
// user-level XDG MIME type and a desktop entry under the user's data folder.
namespace FileAssociation {

extern const char *const mimeType;

// The Exec value of the desktop entry: the quoted executable path and %f.
QString desktopExec(const QString &executablePath);

// Writes "mime/packages/kelva.xml" and "applications/kelva.desktop" under
// dataHome; false when the path cannot be written into a desktop entry or a
// file cannot be written.
bool writeEntries(const QString &executablePath, const QString &dataHome);

// True when the executable lies in a CMake build tree.
bool isInBuildTree(const QString &executablePath);

} // namespace FileAssociation

// Registers the association each time it is called; nothing from a build
// tree or under test, where it would point the desktop at a passing binary.
void registerFileAssociation();

#endif // FILEASSOCIATION_H
