#include "landxmlinterface.h"

#include "analysismodel.h"
#include "swexception.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>

namespace {

const int surfaceModelType = 6;

// The text split at single blanks into exactly three parts, empty ones kept.
bool splitThree(const QString &text, QStringRef parts[3])
{
    const int first = text.indexOf(QLatin1Char(' '));
    const int second = first < 0 ? -1 : text.indexOf(QLatin1Char(' '), first + 1);
    if (second < 0 || text.indexOf(QLatin1Char(' '), second + 1) >= 0)
        return false;
    parts[0] = text.midRef(0, first);
    parts[1] = text.midRef(first + 1, second - first - 1);
    parts[2] = text.midRef(second + 1);
    return true;
}

// No number, NaN or infinity reads as 0.
double toReal(const QStringRef &text)
{
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

bool isEndOf(const QXmlStreamReader &reader, QLatin1String name)
{
    return reader.isEndElement() && reader.name() == name;
}

} // namespace

LandXMLInterface::LandXMLInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

LandXMLInterface::~LandXMLInterface() = default;

int LandXMLInterface::sourceType() const
{
    return 17;
}

// This format is not read from project archives.
void LandXMLInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *,
                                       bool)
{
}

void LandXMLInterface::readFile(const QString &path)
{
    readFileWithSettings(path, surfaceModelType);
}

// Streams the file: external entities are never fetched, and the reader's entity
// expansion limit turns an exploding entity into an XML error.
void LandXMLInterface::readWithModel(AnalysisModel *model, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the LandXML file."));
    QXmlStreamReader reader(&file);
    QStringList names;
    QSet<QString> seen;
    // Elements open outside the sections read; the sections are read through their end.
    int depth = 0;
    bool rootClosed = false;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement)
            rootClosed = --depth == 0;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString name = reader.name().toString();
        if (!seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
        if (name == QLatin1String("Surfaces"))
            readSurfaces(reader, model);
        else if (name == QLatin1String("CrossSects"))
            readCrossSections(reader, model);
        else
            ++depth;
    }
    if (reader.hasError())
        qDebug("LandXML error at line %lld: %s", reader.lineNumber(),
               qPrintable(reader.errorString()));
    for (const QString &name : qAsConst(names))
        qDebug("%s", qPrintable(name));
    // Points whose faces were all passed over show nothing either.
    if (model->elementCount() == 0)
        throw SwException(tr("The LandXML file has no surface."));
    // What was read before an XML error stays in the model, and the user is told where the
    // reading stopped. Bytes after the closing root element (padding, an end-of-file mark)
    // take nothing away.
    if (reader.hasError() && !rootClosed) {
        // The parser's text stands in brackets before the note's own full stop.
        QString reason = reader.errorString();
        if (reason.endsWith(QLatin1Char('.')))
            reason.chop(1);
        noteEndedEarly(tr("The LandXML file %1 ends early: reading stopped at line %2 (%3).")
                           .arg(QFileInfo(path).fileName())
                           .arg(reader.lineNumber())
                           .arg(reason));
    }
}

void LandXMLInterface::readSurfaces(QXmlStreamReader &reader, AnalysisModel *model)
{
    while (!reader.atEnd() && !isEndOf(reader, QLatin1String("Surfaces"))) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("Surface"))
            createLayer(reader, model);
        else if (reader.name() == QLatin1String("Pnts"))
            readPoints(reader, model);
        else if (reader.name() == QLatin1String("Faces"))
            readFaces(reader, model);
    }
}

void LandXMLInterface::readCrossSections(QXmlStreamReader &reader, AnalysisModel *model)
{
    while (!reader.atEnd() && !isEndOf(reader, QLatin1String("CrossSects"))) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("CrossSectSurf"))
            createLayer(reader, model);
        else if (reader.name() == QLatin1String("DesignCrossSectSurf"))
            reader.skipCurrentElement();
        else if (reader.name() == QLatin1String("Faces"))
            readFaces(reader, model);
    }
}

void LandXMLInterface::createLayer(QXmlStreamReader &reader, AnalysisModel *model)
{
    model->createElementLayer(model->layerTable().size() + 1,
                              reader.attributes().value(QLatin1String("name")).toString(),
                              nullptr);
}

// x, y and z in the order written.
void LandXMLInterface::readPoints(QXmlStreamReader &reader, AnalysisModel *model)
{
    while (!reader.atEnd() && !isEndOf(reader, QLatin1String("Pnts"))) {
        if (reader.readNext() != QXmlStreamReader::StartElement
            || reader.name() != QLatin1String("P"))
            continue;
        const int id = reader.attributes().value(QLatin1String("id")).toInt();
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        QStringRef xyz[3];
        if (!reader.hasError() && splitThree(text, xyz))
            model->addNode(id, toReal(xyz[0]), toReal(xyz[1]), toReal(xyz[2]));
    }
}

// Triangles of the layer created last, whatever element encloses them.
void LandXMLInterface::readFaces(QXmlStreamReader &reader, AnalysisModel *model)
{
    const int property = model->layerTable().size();
    while (!reader.atEnd() && !isEndOf(reader, QLatin1String("Faces"))) {
        if (reader.readNext() != QXmlStreamReader::StartElement
            || reader.name() != QLatin1String("F"))
            continue;
        const QString text = reader.readElementText(QXmlStreamReader::SkipChildElements);
        QStringRef abc[3];
        if (reader.hasError() || !splitThree(text, abc))
            continue;
        const int nodes[3] = {abc[0].toInt(), abc[1].toInt(), abc[2].toInt()};
        model->addElement(int(model->elementCount() + 1), 203, property, nodes);
    }
}
