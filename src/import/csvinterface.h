#ifndef CSVINTERFACE_H
#define CSVINTERFACE_H

#include "sourceinterface.h"

// CSV data with sidecar settings.
class CsvInterface : public SourceInterface
{
    Q_OBJECT

public:
    CsvInterface(MainWindow *owner, bool registerModel);
    ~CsvInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
    // True when a read hands its model to the owner window.
    bool registersModel() const { return m_registerModel; }

protected:
    bool m_registerModel;
};

#endif // CSVINTERFACE_H
