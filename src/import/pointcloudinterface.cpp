#include "pointcloudinterface.h"

PointCloudInterface::PointCloudInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

PointCloudInterface::~PointCloudInterface() = default;

int PointCloudInterface::sourceType() const
{
    return 3;
}

// Interim: the reader of this format is not built yet.
void PointCloudInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                          bool)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void PointCloudInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
