#ifndef DATAPATH_H
#define DATAPATH_H

#include <QString>

// Paths written into data files on Windows: '\' separators, drive letters,
// and a file system that ignores case.
namespace DataPath {

// '\' becomes '/'.
QString normalized(const QString &text);

// The file name after the last '/' or '\', or after a leading "X:".
QString fileName(const QString &text);

// The path without the last '.' of its file name and what follows; a dot in a
// folder name never counts.
QString withoutSuffix(const QString &text);

// The settings file beside a UCD or Zelvo data file: the path without its last four
// characters (".inp", ".csv"), then "_vis.ini".
QString visualizationFileOf(const QString &dataPath);

// True for "/x", "\\x" and "X:..." forms.
bool isAbsolute(const QString &text);

// A relative path that stays inside its folder: not absolute, no "..".
bool isSafeRelative(const QString &text);

// folder + "/" + relative when that file exists, else a case-insensitive
// match of each component; an empty string when nothing matches or the
// path would leave folder.
QString resolve(const QString &folder, const QString &relative);

} // namespace DataPath

#endif // DATAPATH_H
