#ifndef KELVFILEINTERFACE_H
#define KELVFILEINTERFACE_H

#include "sourceinterface.h"

#include <QByteArray>

// Project files: zip archives of data files with their settings.
class KelvFileInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit KelvFileInterface(MainWindow *owner);
    ~KelvFileInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    // Reads the project carried in the program's appended data block.
    void openEmbeddedProject(const QByteArray &bytes);
};

#endif // KELVFILEINTERFACE_H
