#ifndef VRMLTEXT_H
#define VRMLTEXT_H

#include "vrmlgeometry.h"

// A label at the placed origin; its lines joined by line feeds.
class VrmlText : public VrmlGeometry
{
public:
    explicit VrmlText(VrmlInterface *reader);

    QString nodeTypeName() const override;
    void createElements(AnalysisModel *model, int shapeNumber, int nodeOffset,
                        int elementOffset) override;

protected:
    bool parseField(std::string_view field) override;

private:
    void parseFontStyle();

    QString m_text;
    float m_size = 1.0f;
};

#endif // VRMLTEXT_H
