#ifndef SAVEFAILURE_H
#define SAVEFAILURE_H

#include <QString>

// A file name that exists happily but whose save fails for every user, root included:
// the save's temporary sibling (name + ".XXXXXX") exceeds the 255-byte name limit.
inline QString nameWithoutRoomForSave(const QString &ending)
{
    return QString(250 - ending.size(), QLatin1Char('n')) + ending;
}

#endif // SAVEFAILURE_H
