#include "singlevoxelinterface.h"

SingleVoxelInterface::SingleVoxelInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner)
    , m_registerModel(registerModel)
{
}

SingleVoxelInterface::~SingleVoxelInterface() = default;

int SingleVoxelInterface::sourceType() const
{
    return 18;
}

// This format is not read from project archives.
void SingleVoxelInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                           bool)
{
}

// Interim: the reader of this format is not built yet.
void SingleVoxelInterface::readFile(const QString &)
{
    throwNotReadableYet();
}
