/*
 * A data set over an analysis model's nodes or elements. Row i has object key i + 1, and values
 * are read from and stored into the current step. It reads node and element geometry from the
 * model's flat arrays to bound selected rows. adoptDerivedDataSet fills a companion set with
 * per-object averages and keeps it, so the layer queries report both sets.
 */
#include "ucddataset.h"

#include "analysismodel.h"
#include "stepdata.h"

#include <algorithm>

namespace {

// The node slots of an element in use, within the eight the model keeps.
int nodeSlots(int typeCode)
{
    // Example: type code 104 gives 4 slots, and 120 would give 20, which is clamped to 8.
    return qBound(0, typeCode % 100, 8);
}

} // namespace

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
    // Without a current step, or with a row out of range, the result is an empty QVariant.
    if (!currentStep() || !objectNumber(row, number))
        return QVariant();
    return currentStep()->value(number, component);
}

// A mesh's rows mostly follow its node or element order, which the step finds by position.
void UcdDataSet::currentValues(const int *keys, std::size_t count, double *values) const
{
    int step = 0;
    int component = 0;
    // Only the component is used; the step comes from currentStep().
    currentIndex(step, component);
    if (currentStep())
        currentStep()->values(keys, count, component, values);
    else
        std::fill(values, values + count, 0.0);
}

QList<int> UcdDataSet::layerKinds() const
{
    if (const UcdDataSet *companion = derivedDataSet())
        return {layerKind(), companion->layerKind()};
    return {layerKind()};
}

QStringList UcdDataSet::layerTypeNames() const
{
    if (const UcdDataSet *companion = derivedDataSet())
        return {layerTypeName(), companion->layerTypeName()};
    return {layerTypeName()};
}

bool UcdDataSet::objectNumber(int index, int &number) const
{
    if (index < 0 || index >= objectCount())
        return false;
    number = objectNumbers()[index];
    return true;
}

BoundingBox UcdDataSet::boundingBox(int, const QList<int> &rows) const
{
    BoundingBox box;
    const int objects = objectCount();
    int nodes[8];
    for (int row : rows) {
        if (row < 0 || row >= objects)
            continue;
        const int count = objectNodes(row, nodes);
        for (int k = 0; k < count; ++k) {
            // Coordinates are stored three per node, so node n starts at offset 3n.
            const double *p = model()->nodeCoordinates() + 3 * std::size_t(nodes[k]);
            box.extend(p[0], p[1], p[2]);
        }
    }
    return box;
}

int UcdDataSet::nodesOf(int element, int *nodes) const
{
    const int nodeCount = int(model()->nodeCount());
    const int slotCount = nodeSlots(model()->elementTypes()[element]);
    // Element nodes are stored in fixed blocks of eight per element, whatever the type uses.
    const int *nodeIndices = model()->elementNodes() + 8 * std::size_t(element);
    int found = 0;
    for (int k = 0; k < slotCount; ++k) {
        const int node = nodeIndices[k];
        // Node indices out of range are dropped, so found can be lower than the slot count.
        if (node >= 0 && node < nodeCount)
            nodes[found++] = node;
    }
    return found;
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
        // Objects with no contributions are skipped, which also avoids dividing by zero.
        if (count == 0 || n == 0)
            continue;
        for (int i = 0; i < n; ++i)
            averages[std::size_t(i)] = sums[object * std::size_t(n) + std::size_t(i)] / count;
        int number = 0;
        // The object position is turned into its number first, so setValue receives the object
        // number as the key.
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
