#ifndef DATASETROWS_H
#define DATASETROWS_H

#include "dataset.h"

#include <QStringList>

// "label: value value ..." of every row, the values as numbers of six significant digits.
inline QStringList dataSetRows(const DataSet &data)
{
    QStringList list;
    for (int row = 0; row < data.rowCount(); ++row) {
        QStringList values;
        for (int i = 0; i < data.componentCount(); ++i)
            values << QString::number(data.value(row, i).toDouble());
        list << data.rowLabel(row) + QStringLiteral(": ") + values.join(QLatin1Char(' '));
    }
    return list;
}

#endif // DATASETROWS_H
