#ifndef TIMESERIESVISFORM_H
#define TIMESERIESVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class TimeSeriesVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit TimeSeriesVisForm(QWidget *parent);
};

#endif // TIMESERIESVISFORM_H
