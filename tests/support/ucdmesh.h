#ifndef UCDMESH_H
#define UCDMESH_H

#include "analysismodel.h"
#include "ucdinterface.h"

#include <QByteArray>

#include <memory>

// Two triangles filling the 64 x 64 square of the GL test widget: node values
// T 0 on the left edge and 10 on the right, element values E 10 and 0 (P as a
// second node component, 100 to 400).
inline QByteArray twoTrianglesText()
{
    return "4 2 2 1 0\n"
           "1 0 0 0\n2 64 0 0\n3 64 64 0\n4 0 64 0\n"
           "1 1 tri 1 2 3\n2 1 tri 1 3 4\n"
           "2 1 1\nT, K\nP, kPa\n"
           "1 0 100\n2 10 200\n3 10 300\n4 0 400\n"
           "1 1\nE, -\n"
           "1 10\n2 0\n";
}

inline std::unique_ptr<AnalysisModel> readUcdText(const QByteArray &text,
                                                  const QString &path = QStringLiteral("mesh.inp"))
{
    UcdInterface importer(nullptr, false);
    return importer.readUcd(path, text.constData(), text.size(), QString());
}

#endif // UCDMESH_H
