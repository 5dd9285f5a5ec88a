#include "ucdelementaldataset.h"

#include "analysismodel.h"
#include "stepdata.h"
#include "ucdnodaldataset.h"

UcdElementalDataSet::UcdElementalDataSet(AnalysisModel *model, int componentCount, int stepCount,
                                         int objectCount)
    : UcdDataSet(model, componentCount, stepCount, objectCount)
{
}

int UcdElementalDataSet::objectCount() const
{
    return model() ? int(model()->elementCount()) : 0;
}

bool UcdElementalDataSet::objectNumber(int index, int &number) const
{
    if (index < 0 || index >= objectCount())
        return false;
    number = model()->elementNumbers()[index];
    return true;
}

QList<int> UcdElementalDataSet::layerKinds() const
{
    if (derivedDataSet())
        return {8, 9};
    return {8};
}

QStringList UcdElementalDataSet::layerTypeNames() const
{
    if (derivedDataSet())
        return {QStringLiteral("UCD(Elemental)"), QStringLiteral("UCD(Nodal)")};
    return {QStringLiteral("UCD(Elemental)")};
}

BoundingBox UcdElementalDataSet::boundingBox(int step, const QList<int> &rows) const
{
    Q_UNUSED(step);
    BoundingBox box;
    const int elements = objectCount();
    const int nodes = model() ? int(model()->nodeCount()) : 0;
    for (int row : rows) {
        if (row < 0 || row >= elements)
            continue;
        const int slotCount = nodeSlots(model()->elementTypes()[row]);
        const int *nodeIndices = model()->elementNodes() + 8 * std::size_t(row);
        for (int k = 0; k < slotCount; ++k) {
            const int node = nodeIndices[k];
            if (node < 0 || node >= nodes)
                continue;
            const double *p = model()->nodeCoordinates() + 3 * std::size_t(node);
            box.extend(p[0], p[1], p[2]);
        }
    }
    return box;
}

void UcdElementalDataSet::createDerivedDataSet()
{
    StepData *step = currentStep();
    if (!step || !model())
        return;
    const AnalysisModel &mesh = *model();
    const int n = componentCount();
    const int nodes = int(mesh.nodeCount());
    // The data block may declare more rows than the mesh has elements.
    const int elements = qMin(objectCapacity(), int(mesh.elementCount()));

    std::vector<double> sums(std::size_t(nodes) * std::size_t(n), 0.0);
    std::vector<int> counts(std::size_t(nodes), 0);
    std::vector<double> values(static_cast<std::size_t>(n));
    for (int e = 0; e < elements; ++e) {
        // An element without a row gives its nodes the value 0.
        const int row = step->row(mesh.elementNumbers()[e]);
        for (int i = 0; i < n; ++i)
            values[std::size_t(i)] = row < 0 ? 0.0 : step->rowValue(row, i);
        const int slotCount = nodeSlots(mesh.elementTypes()[e]);
        const int *nodeIndices = mesh.elementNodes() + 8 * std::size_t(e);
        for (int k = 0; k < slotCount; ++k) {
            const int node = nodeIndices[k];
            if (node < 0 || node >= nodes)
                continue;
            double *sum = sums.data() + std::size_t(node) * std::size_t(n);
            for (int i = 0; i < n; ++i)
                sum[i] += values[std::size_t(i)];
            ++counts[std::size_t(node)];
        }
    }

    auto companion = std::make_unique<UcdNodalDataSet>(model(), n, 1, nodes);
    companion->setName(QStringLiteral("Nodal Data"));
    adoptDerivedDataSet(std::move(companion), sums, counts);
}
