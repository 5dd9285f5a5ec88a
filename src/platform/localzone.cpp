/*
 * Sets TZ to the system zone file unless TZ is already set, then reloads zone data.
 */
#include "localzone.h"

#include <QByteArray>

#include <ctime>

void LocalZone::cacheZoneFile()
{
    if (qEnvironmentVariableIsSet("TZ"))
        return;
    qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    tzset();
}
