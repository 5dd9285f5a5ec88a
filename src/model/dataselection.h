#ifndef DATASELECTION_H
#define DATASELECTION_H

#include <QString>

// One search result of a data set: the key text of the object, the step that
// was current during the search and the row.
struct DataSelection
{
    QString key;
    int step = 0;
    int row = 0;
};

#endif // DATASELECTION_H
