#ifndef LOCALZONE_H
#define LOCALZONE_H

// Local date-times convert through the C library, which re-reads the zone file on every
// conversion while TZ is unset. Naming the same zone file in TZ makes it read once.
namespace LocalZone {
// Call before any thread starts: it sets TZ when it is unset.
void cacheZoneFile();
}

#endif // LOCALZONE_H
