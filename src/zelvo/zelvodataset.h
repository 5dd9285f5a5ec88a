#ifndef ZELVODATASET_H
#define ZELVODATASET_H

#include "dataset.h"
#include "zelvorecord.h"

#include <memory>
#include <vector>

class ZelvoField;

// The attribute table of a Zelvo model: one record per table row and one typed
// column per attribute. It has one step; rows and records are 0-based indices,
// object numbers of hasCurrentValue and currentValue are row numbers.
class ZelvoDataSet : public DataSet
{
public:
    enum GeometryKind { Voxel = 1, Surface = 2, Point = 3 };

    static const int KindCode = 6;

    ZelvoDataSet(AnalysisModel *model, int componentCount);
    ~ZelvoDataSet() override;

    int kind() const override { return KindCode; }
    int objectCount() const override;
    QString objectKey(int index) const override;
    void setComponent(int index, const QString &name, int typeCode, bool flag,
                      const QString &format) override;
    void finishSummaries() override;
    // (-1, -1): a new summary merged from every column, owned by the caller; otherwise
    // the column's own summary, whatever the step.
    DataSummary *summary(int step, int component) const override;
    DataSummary *currentSummary() const override;
    bool hasCurrentValue(int rowNumber) const override;
    QVariant currentValue(int rowNumber) const override;
    QVariant value(int row, int component) const override;
    QList<int> layerKinds() const override;
    QStringList layerTypeNames() const override;
    void clearSelection(bool update) override;
    bool hasSelection() const override;
    void select(int step, const QList<int> &rows, bool keep, bool update) override;
    BoundingBox boundingBox(int step, const QList<int> &rows) const override;
    QList<DataSelection *> search() override;

    // Appends the record with one text per column: missing texts are no value, texts
    // past the columns are ignored.
    void addRecord(ZelvoRecord record, const QStringList &attributeTexts);
    // Room for that many records and column rows at once.
    void reserveRecords(int count);
    bool isSelected(int record) const;
    int recordCount() const { return int(m_records.size()); }
    // Null outside the records.
    const ZelvoRecord *record(int index) const;
    // Null outside the columns.
    ZelvoField *field(int component) const;
    ZelvoField *currentField() const;

    int geometryKind() const { return m_geometryKind; }
    void setGeometryKind(int kind) { m_geometryKind = kind; }
    int cellCentreMode() const { return m_cellCentreMode; }
    void setCellCentreMode(int mode) { m_cellCentreMode = mode; }
    int dipMode() const { return m_dipMode; }
    void setDipMode(int mode) { m_dipMode = mode; }

private:
    BoundingBox recordNodeBox(const QList<int> &rows) const;
    bool matches(int row) const;

    int m_geometryKind = Voxel;
    int m_cellCentreMode = 1;
    int m_dipMode = 1;
    std::vector<std::unique_ptr<ZelvoField>> m_fields;
    std::vector<ZelvoRecord> m_records;
    std::vector<bool> m_selected;
};

#endif // ZELVODATASET_H
