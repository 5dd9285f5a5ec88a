#include "marker.h"

Marker::Marker(AnalysisModel *owner, int number, double x, double y, double z,
               const QString &text)
    : m_model(owner), m_number(number), m_x(x), m_y(y), m_z(z), m_text(text)
{
}

Marker::~Marker() = default;
