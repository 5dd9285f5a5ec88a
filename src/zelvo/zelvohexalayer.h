#ifndef ZELVOHEXALAYER_H
#define ZELVOHEXALAYER_H

#include "zelvocylinderlayer.h"

// The cylinder layer with a square cross-section: one prism per record, its sides facing
// x and y when upright, its width the side of the square.
class ZelvoHexaLayer : public ZelvoCylinderLayer
{
    Q_OBJECT

public:
    static const int KindCode = 27;

    ZelvoHexaLayer(AnalysisModel *model, DataSet *dataSet, int propertyNumber);
    ~ZelvoHexaLayer() override;

    int widthField() const { return sizeField(); }
    void setWidthField(int column) { setSizeField(column); }
    double widthScale() const { return sizeScale(); }
    void setWidthScale(double scale) { setSizeScale(scale); }
    double width() const { return size(); }
    void setWidth(double width) { setSize(width); }

protected:
    int glyphSides() const override { return 4; }
    double glyphStartAngle() const override { return -45.0; }
    // Corners at half the square's diagonal.
    double glyphRadius(double width) const override;
    double boundaryReach(double width) const override { return width / 2; }
    bool storesDivisionCount() const override { return false; }
};

#endif // ZELVOHEXALAYER_H
