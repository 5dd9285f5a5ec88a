#ifndef BORINGCSVINTERFACE_H
#define BORINGCSVINTERFACE_H

#include "sourceinterface.h"

// Boring-data folders.
class BoringCsvInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit BoringCsvInterface(MainWindow *owner);
    ~BoringCsvInterface() override;

    bool isMultiFileSource() const override;
    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
};

#endif // BORINGCSVINTERFACE_H
