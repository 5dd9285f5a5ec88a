#ifndef SWFAILURE_H
#define SWFAILURE_H

#include "swexception.h"

#include <QString>

// The message of the SwException that the call throws; empty when it throws none.
template <typename Call>
QString failure(Call call)
{
    try {
        call();
    } catch (const SwException &e) {
        return e.message();
    }
    return QString();
}

#endif // SWFAILURE_H
