#include "timeseriesvisform.h"

TimeSeriesVisForm::TimeSeriesVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
