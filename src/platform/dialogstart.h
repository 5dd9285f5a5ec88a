#ifndef DIALOGSTART_H
#define DIALOGSTART_H

#include <QString>

// Where a file dialog opens. Given a path whose folder does not exist, the
// toolkit's dialog opens in some other folder with the path's last name typed
// in as the answer, which Save would then take.
namespace DialogStart {

// The Documents folder where it exists, else the home folder.
QString defaultFolder();

// A stored path (the file chosen last) when it is empty or its folder exists,
// else defaultFolder().
QString fromStoredPath(const QString &path);

// The folder of a stored path where it exists, else defaultFolder().
QString folderOf(const QString &path);

} // namespace DialogStart

#endif // DIALOGSTART_H
