#include "ucdnodaldataset.h"

#include "analysismodel.h"
#include "stepdata.h"
#include "ucdelementaldataset.h"

UcdNodalDataSet::UcdNodalDataSet(AnalysisModel *model, int componentCount, int stepCount,
                                 int objectCount)
    : UcdDataSet(model, componentCount, stepCount, objectCount)
{
}

int UcdNodalDataSet::objectCount() const
{
    return model() ? int(model()->nodeCount()) : 0;
}

bool UcdNodalDataSet::objectNumber(int index, int &number) const
{
    if (index < 0 || index >= objectCount())
        return false;
    number = model()->nodeNumbers()[index];
    return true;
}

QList<int> UcdNodalDataSet::layerKinds() const
{
    if (derivedDataSet())
        return {9, 8};
    return {9};
}

QStringList UcdNodalDataSet::layerTypeNames() const
{
    if (derivedDataSet())
        return {QStringLiteral("UCD(Nodal)"), QStringLiteral("UCD(Elemental)")};
    return {QStringLiteral("UCD(Nodal)")};
}

BoundingBox UcdNodalDataSet::boundingBox(int step, const QList<int> &rows) const
{
    Q_UNUSED(step);
    BoundingBox box;
    const int nodes = objectCount();
    for (int row : rows) {
        if (row < 0 || row >= nodes)
            continue;
        const double *p = model()->nodeCoordinates() + 3 * std::size_t(row);
        box.extend(p[0], p[1], p[2]);
    }
    return box;
}

void UcdNodalDataSet::createDerivedDataSet()
{
    StepData *step = currentStep();
    if (!step || !model())
        return;
    const AnalysisModel &mesh = *model();
    const int n = componentCount();
    const int nodes = int(mesh.nodeCount());
    const int elements = int(mesh.elementCount());

    // Each node's row in the step, looked up once for every component.
    std::vector<int> nodeRows(static_cast<std::size_t>(nodes));
    for (int i = 0; i < nodes; ++i)
        nodeRows[std::size_t(i)] = step->row(mesh.nodeNumbers()[i]);

    std::vector<double> sums(std::size_t(elements) * std::size_t(n), 0.0);
    std::vector<int> counts(std::size_t(elements), 0);
    for (int e = 0; e < elements; ++e) {
        const int slotCount = nodeSlots(mesh.elementTypes()[e]);
        const int *nodeIndices = mesh.elementNodes() + 8 * std::size_t(e);
        double *sum = sums.data() + std::size_t(e) * std::size_t(n);
        for (int k = 0; k < slotCount; ++k) {
            const int node = nodeIndices[k];
            if (node < 0 || node >= nodes)
                continue;
            // A node without a row counts with the value 0.
            const int row = nodeRows[std::size_t(node)];
            for (int i = 0; i < n; ++i)
                sum[i] += row < 0 ? 0.0 : step->rowValue(row, i);
            ++counts[std::size_t(e)];
        }
    }

    auto companion = std::make_unique<UcdElementalDataSet>(model(), n, 1, elements);
    companion->setName(QStringLiteral("Elemental Data"));
    adoptDerivedDataSet(std::move(companion), sums, counts);
}
