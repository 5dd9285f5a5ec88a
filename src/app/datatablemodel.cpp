/*
 * Presents a data set's objects as table rows without copying their values. setRows or setAllRows
 * store the data set and a list of object indexes inside a model reset, and data and headerData
 * read labels, values and component types from the data set each time the view asks. Column 0
 * holds the object label and column c holds component c - 1.
 */
#include "datatablemodel.h"

#include "dataset.h"

#include <QFont>
#include <numeric>

namespace {

const int IntType = 0;
const int RealType = 1;
const int LinkType = 7;

} // namespace

DataTableModel::DataTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DataTableModel::setRows(DataSet *dataSet, const QVector<int> &objects)
{
    beginResetModel();
    m_dataSet = dataSet;
    // The component count is taken once per reset, so the column count stays fixed between resets
    // even if the data set changes.
    m_componentCount = dataSet ? dataSet->componentCount() : 0;
    // With no data set the row list is emptied too, so rowCount and columnCount both give 0.
    m_objects = dataSet ? objects : QVector<int>();
    endResetModel();
}

void DataTableModel::setAllRows(DataSet *dataSet)
{
    // Fills indexes 0 to rowCount - 1, e.g. a row count of 3 gives {0, 1, 2}; a negative count
    // gives no rows.
    QVector<int> objects(dataSet ? qMax(0, dataSet->rowCount()) : 0);
    std::iota(objects.begin(), objects.end(), 0);
    setRows(dataSet, objects);
}

void DataTableModel::clear()
{
    setRows(nullptr, QVector<int>());
}

int DataTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_objects.size();
}

int DataTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() || !m_dataSet ? 0 : m_componentCount + 1;
}

QVariant DataTableModel::data(const QModelIndex &index, int role) const
{
    // Rows past the object list give no data.
    if (!m_dataSet || !index.isValid() || index.row() >= m_objects.size())
        return QVariant();
    const int object = m_objects.at(index.row());
    const int component = index.column() - 1;
    const int type = component >= 0 ? m_dataSet->componentType(component) : -1;
    switch (role) {
    case Qt::DisplayRole:
        if (component < 0)
            return m_dataSet->rowLabel(object);
        return m_dataSet->value(object, component).toString();
    case Qt::UserRole:
        // Only the key column answers UserRole, with the object index of its row.
        return component < 0 ? QVariant(object) : QVariant();
    case Qt::TextAlignmentRole:
        // Int and real components are right-aligned; the key column, whose type is -1 here, and
        // all other types are left-aligned.
        if (type == IntType || type == RealType)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::FontRole:
        // Link components are drawn underlined.
        if (type == LinkType) {
            QFont font;
            font.setUnderline(true);
            return font;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant DataTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || !m_dataSet)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Section 0 is the key column; section n takes the name of component n - 1.
    if (section == 0)
        return QStringLiteral("<Object ID>");
    return m_dataSet->componentName(section - 1);
}

Qt::ItemFlags DataTableModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}
