#include "kelvfileinterface.h"

KelvFileInterface::KelvFileInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

KelvFileInterface::~KelvFileInterface() = default;

int KelvFileInterface::sourceType() const
{
    return 1;
}

// Interim: the reader of this format is not built yet.
void KelvFileInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                        bool)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void KelvFileInterface::readFile(const QString &)
{
    throwNotReadableYet();
}

// Interim: the reader of this format is not built yet.
void KelvFileInterface::openEmbeddedProject(const QByteArray &)
{
    throwNotReadableYet();
}
