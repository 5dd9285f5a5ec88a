#ifndef DATATABLEMODEL_H
#define DATATABLEMODEL_H

#include <QAbstractTableModel>
#include <QVector>

class DataSet;

// The attribute table of a data set: a key column and one column per
// component. Only the row -> object index list is kept; texts are read from
// the data set when the view asks for them.
class DataTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataTableModel(QObject *parent = nullptr);

    // Shows the objects of the data set, one row each, in the order given.
    void setRows(DataSet *dataSet, const QVector<int> &objects);
    // Every object of the data set's current step, in order.
    void setAllRows(DataSet *dataSet);
    void clear();

    DataSet *dataSet() const { return m_dataSet; }
    int objectIndex(int row) const { return m_objects.value(row, -1); }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    DataSet *m_dataSet = nullptr;
    int m_componentCount = 0;
    QVector<int> m_objects;
};

#endif // DATATABLEMODEL_H
