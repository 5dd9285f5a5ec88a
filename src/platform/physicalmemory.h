#ifndef PHYSICALMEMORY_H
#define PHYSICALMEMORY_H

#include <QtGlobal>

// Bytes of physical memory of the machine; 0 when the system does not say.
qint64 physicalMemory();

#endif // PHYSICALMEMORY_H
