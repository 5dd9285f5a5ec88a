#ifndef UCDMESHFILE_H
#define UCDMESHFILE_H

// The generated AVS UCD mesh that the UCD and whole-open benchmarks read, and that
// scripts/vtk_ucd.py times VTK's reader on: 1,000,000 nodes on a 100 x 100 x 100 lattice,
// 1,000,000 hexahedra around them (the last layer wraps, so every cell names existing
// nodes) and three values a node.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace UcdMeshFile {

const int Side = 100;
const int NodeCount = Side * Side * Side;

inline QString path()
{
    return QDir::tempPath() + QStringLiteral("/kelva_bench_mesh.inp");
}

inline int nodeId(int i, int j, int k)
{
    return 1 + (i % Side) + Side * ((j % Side) + Side * (k % Side));
}

// Written once and kept between runs.
inline void ensure()
{
    if (QFileInfo::exists(path()))
        return;
    QByteArray text;
    text.reserve(160 << 20);
    char line[160];
    text += QByteArray::number(NodeCount) + " " + QByteArray::number(NodeCount) + " 3 0 0\n";
    for (int n = 0; n < NodeCount; ++n)
        text.append(line, std::snprintf(line, sizeof line, "%d %d.5 %d.25 %d\n", n + 1, n % Side,
                                        (n / Side) % Side, n / (Side * Side)));
    for (int n = 0; n < NodeCount; ++n) {
        const int i = n % Side, j = (n / Side) % Side, k = n / (Side * Side);
        text.append(line, std::snprintf(line, sizeof line, "%d %d hex %d %d %d %d %d %d %d %d\n",
                                        n + 1, 1 + k % 3, nodeId(i, j, k), nodeId(i + 1, j, k),
                                        nodeId(i + 1, j + 1, k), nodeId(i, j + 1, k),
                                        nodeId(i, j, k + 1), nodeId(i + 1, j, k + 1),
                                        nodeId(i + 1, j + 1, k + 1), nodeId(i, j + 1, k + 1)));
    }
    text += "3 1 1 1\nTemperature, degC\nPressure, Pa\nDisplacement, m\n";
    for (int n = 0; n < NodeCount; ++n)
        text.append(line, std::snprintf(line, sizeof line, "%d %d.5 %d %g\n", n + 1, n % 97,
                                        n % 1013, n * 1e-6));
    QFile file(path());
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write %s", qPrintable(path()));
}

} // namespace UcdMeshFile

#endif // UCDMESHFILE_H
