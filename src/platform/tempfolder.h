#ifndef TEMPFOLDER_H
#define TEMPFOLDER_H

#include <QString>

// The program's per-user folder for files extracted from projects. It lives
// under the system temporary path, which other users share, so it is private
// (0700), must belong to us, and nothing here ever follows a symbolic link.
namespace TempFolder {

// QDir::tempPath() + "/KELVA-" + uid.
QString path();

// Creates the folder when missing and checks that it is a real folder of
// ours with mode 0700; an empty string when it cannot be trusted.
QString ensure();
QString ensure(const QString &folder);

// Removes every sub-folder of folder with its content; files lying directly
// in it and the folder itself stay. Symbolic links are removed, never
// followed: a link to a folder is removed itself. A folder that is missing
// or not ours is left alone.
void clearSubfolders(const QString &folder);

// Removes folder with everything below it without following links; false
// when something could not be removed.
bool removeTree(const QString &folder);

} // namespace TempFolder

#endif // TEMPFOLDER_H
