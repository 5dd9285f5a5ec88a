#ifndef GEOLOGICALCOLUMNINTERFACE_H
#define GEOLOGICALCOLUMNINTERFACE_H

#include "sourceinterface.h"

// Boring logs as geological-column XML.
class GeologicalColumnInterface : public SourceInterface
{
    Q_OBJECT

public:
    explicit GeologicalColumnInterface(MainWindow *owner);
    ~GeologicalColumnInterface() override;

    bool isMultiFileSource() const override;
    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;
};

#endif // GEOLOGICALCOLUMNINTERFACE_H
