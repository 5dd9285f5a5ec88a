#include "lasinterface.h"

LasInterface::LasInterface(MainWindow *owner)
    : PointCloudInterface(owner)
{
}

LasInterface::~LasInterface() = default;

int LasInterface::sourceType() const
{
    return 13;
}
