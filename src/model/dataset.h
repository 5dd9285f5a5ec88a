#ifndef DATASET_H
#define DATASET_H

class AnalysisModel;

// The attribute table of a model; kinds say how objects are keyed.
class DataSet
{
public:
    explicit DataSet(AnalysisModel *model);
    virtual ~DataSet();

    virtual int kind() const = 0;

    AnalysisModel *model() const { return m_model; }

private:
    AnalysisModel *m_model;
};

#endif // DATASET_H
