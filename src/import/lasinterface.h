#ifndef LASINTERFACE_H
#define LASINTERFACE_H

#include "pointcloudinterface.h"

// Point clouds in LAS files, versions 1.1 to 1.4, record formats 0 to 10: the
// coordinates and, where the format has them, the colours.
class LasInterface : public PointCloudInterface
{
    Q_OBJECT

public:
    explicit LasInterface(MainWindow *owner, bool registerModel = true);
    ~LasInterface() override;

    int sourceType() const override;

protected:
    void readPoints(QIODevice *device, const QString &path, const QString &projectPath) override;
    QString openFailureText() const override;

private:
    struct Header
    {
        int versionMajor = 1;
        int versionMinor = 2;
        int recordFormat = 0;
        quint32 offsetToData = 0;
        quint32 variableRecords = 0;
        int recordLength = 0;
        quint64 pointCount = 0;
        double scale[3] = {1.0, 1.0, 1.0};
        double offset[3] = {0.0, 0.0, 0.0};
        int headerEnd = 0;
    };

    Header readHeader(QIODevice *device, qint64 size);
    void stepVariableRecords(QIODevice *device, const Header &header);
};

#endif // LASINTERFACE_H
