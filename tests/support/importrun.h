#ifndef IMPORTRUN_H
#define IMPORTRUN_H

#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "filebytes.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "quietlog.h"
#include "sourceinterface.h"
#include "swexception.h"
#include "swfailure.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Writes the bytes to a file of that name in a temporary folder and reads it into a
// fresh model of the given type; the message of a failure goes to *failure.
inline std::unique_ptr<AnalysisModel> readBytes(SourceInterface &importer,
                                                const QByteArray &bytes, const QString &name,
                                                QString *failure, int modelType = 6)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return nullptr;
    file.close();
    std::unique_ptr<AnalysisModel> model(new AnalysisModel(path, modelType, QString()));
    try {
        importer.readWithModel(model.get(), path);
    } catch (const SwException &e) {
        *failure = e.message();
    }
    return model;
}

// "property name triangles" for every layer, in property order.
inline QStringList layerSummary(const AnalysisModel &model)
{
    QStringList summary;
    for (int property : model.elementLayers()) {
        const ElementLayer *layer = model.elementLayer(property);
        summary << QStringLiteral("%1 %2 %3")
                       .arg(property)
                       .arg(layer->getName())
                       .arg(layer->group(ElementLayer::SurfaceSlot)->elementCount());
    }
    return summary;
}

// Writes the bytes to a file of that name and reads it through a main window, as the
// program opens a file; check(window, refusal, texts of the boxes shown) looks at the
// outcome while the window lives.
template<typename Importer, typename Check>
void readThroughWindow(const QByteArray &bytes, const QString &name, Check check)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(writeFileBytes(path, bytes));
    const QuietLog quiet;
    MainWindow window;
    ModalAnswerer answerer;
    Importer importer(&window);
    const QString refusal = failure([&] { importer.readFile(path); });
    check(window, refusal, answerer.texts());
}

// Reads a file through a main window and checks what the user gets: with a refusal, that
// text and no model; otherwise one model of that many elements. Either way, the note is
// the one box shown, or none when it is empty.
template<typename Importer>
void checkReadThroughWindow(const QByteArray &bytes, const QString &name, int elements,
                            const QString &refusal, const QString &note)
{
    readThroughWindow<Importer>(
        bytes, name,
        [&](const MainWindow &window, const QString &refused, const QStringList &shown) {
            QCOMPARE(refused, refusal);
            if (refusal.isEmpty()) {
                QCOMPARE(window.models().size(), 1);
                QCOMPARE(int(window.models().first()->elementCount()), elements);
            } else {
                QVERIFY(window.models().isEmpty());
            }
            QCOMPARE(shown, note.isEmpty() ? QStringList() : QStringList{note});
        });
}

#endif // IMPORTRUN_H
