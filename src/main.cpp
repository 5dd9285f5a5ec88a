#include "localzone.h"
#include "startup.h"

#include <QtGlobal>

int main(int argc, char *argv[])
{
    // Qt's Japanese codecs map Shift-JIS through the CP932 table.
    qputenv("UNICODEMAP_JP", "cp932");
    LocalZone::cacheZoneFile();
    return runApplication(argc, argv);
}
