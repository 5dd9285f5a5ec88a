#ifndef LASINTERFACE_H
#define LASINTERFACE_H

#include "pointcloudinterface.h"

// Point clouds in LAS files.
class LasInterface : public PointCloudInterface
{
    Q_OBJECT

public:
    explicit LasInterface(MainWindow *owner);
    ~LasInterface() override;

    int sourceType() const override;
};

#endif // LASINTERFACE_H
