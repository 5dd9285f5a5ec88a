#include "ucddataset.h"

#include "stepdata.h"

UcdDataSet::UcdDataSet(AnalysisModel *model, int componentCount, int stepCount, int objectCount)
    : DataSet(model, componentCount, stepCount, objectCount)
{
}

UcdDataSet::~UcdDataSet() = default;

QString UcdDataSet::objectKey(int index) const
{
    return QString::number(index + 1);
}

QVariant UcdDataSet::value(int row, int component) const
{
    int number = 0;
    if (!currentStep() || !objectNumber(row, number))
        return QVariant();
    return currentStep()->value(number, component);
}

void UcdDataSet::setValue(int key, const double *values)
{
    if (currentStep())
        currentStep()->addObject(key, values);
}

void UcdDataSet::adoptDerivedDataSet(std::unique_ptr<UcdDataSet> companion,
                                     const std::vector<double> &sums,
                                     const std::vector<int> &counts)
{
    const int n = componentCount();
    for (int i = 0; i < n; ++i)
        companion->setComponent(i, componentName(i), componentType(i), true, QString());

    std::vector<double> averages(static_cast<std::size_t>(n));
    for (std::size_t object = 0; object < counts.size(); ++object) {
        const int count = counts[object];
        if (count == 0 || n == 0)
            continue;
        for (int i = 0; i < n; ++i)
            averages[std::size_t(i)] = sums[object * std::size_t(n) + std::size_t(i)] / count;
        int number = 0;
        if (companion->objectNumber(int(object), number))
            companion->setValue(number, averages.data());
    }
    // Finished, so that its averages are set and rows can be selected.
    companion->finishSummaries();
    m_derived = std::move(companion);

    // The averaging leaves the last component current.
    int step = 0;
    int component = 0;
    currentIndex(step, component);
    setCurrent(step, n - 1);
}
