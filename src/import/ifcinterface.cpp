#include "ifcinterface.h"

#include "analysismodel.h"
#include "asciinumber.h"
#include "elementlayer.h"
#include "swexception.h"
#include "textcodec.h"

#include <QColor>
#include <QDebug>
#include <QFile>
#include <QTextCodec>

#include <cstring>
#include <limits>

using Span = IfcInterface::Span;

namespace {

const int surfaceModelType = 6;
// An entity longer than this is refused rather than grown without end.
const int maxEntityBytes = 1 << 30;
const int lineChunk = 1 << 16;

// Separators and brackets are ASCII and never the second byte of a CP932 character,
// so entities are split on the raw bytes; only names are decoded.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

Span trimmed(Span s)
{
    while (s.begin < s.end && isBlank(*s.begin))
        ++s.begin;
    while (s.end > s.begin && isBlank(s.end[-1]))
        --s.end;
    return s;
}

qsizetype length(Span s)
{
    return s.end - s.begin;
}

QByteArray bytes(Span s)
{
    return QByteArray(s.begin, int(length(s)));
}

// Trimmed, without the first and last character.
Span inner(Span s)
{
    s = trimmed(s);
    if (length(s) < 2)
        return {s.end, s.end};
    return {s.begin + 1, s.end - 1};
}

// Trimmed; then without surrounding apostrophes; then without surrounding parentheses.
Span unwrapped(Span s)
{
    s = trimmed(s);
    if (length(s) >= 2 && *s.begin == '\'' && s.end[-1] == '\'')
        s = {s.begin + 1, s.end - 1};
    if (length(s) >= 2 && *s.begin == '(' && s.end[-1] == ')')
        s = {s.begin + 1, s.end - 1};
    return s;
}

const char *find(const char *from, const char *end, char c)
{
    const void *found = std::memchr(from, c, size_t(end - from));
    return found ? static_cast<const char *>(found) : nullptr;
}

// Split at every separator, keeping empty parts.
std::vector<Span> split(Span s, char separator)
{
    std::vector<Span> parts;
    const char *from = s.begin;
    while (const char *at = find(from, s.end, separator)) {
        parts.push_back({from, at});
        from = at + 1;
    }
    parts.push_back({from, s.end});
    return parts;
}

// Split at the commas outside parentheses, keeping empty arguments.
std::vector<Span> splitArguments(Span s)
{
    std::vector<Span> arguments;
    int depth = 0;
    const char *from = s.begin;
    for (const char *p = s.begin; p < s.end; ++p) {
        if (*p == '(')
            ++depth;
        else if (*p == ')')
            --depth;
        else if (*p == ',' && depth == 0) {
            arguments.push_back({from, p});
            from = p + 1;
        }
    }
    arguments.push_back({from, s.end});
    return arguments;
}

// Three comma-separated parts of a bracketed group, or false.
bool splitThree(Span s, Span parts[3])
{
    const char *first = find(s.begin, s.end, ',');
    const char *second = first ? find(first + 1, s.end, ',') : nullptr;
    if (!second || find(second + 1, s.end, ','))
        return false;
    parts[0] = {s.begin, first};
    parts[1] = {first + 1, second};
    parts[2] = {second + 1, s.end};
    return true;
}

double toReal(Span s)
{
    return AsciiNumber::toReal(s.begin, s.end);
}

// A flag that is no integer reads as 0.
qint64 toFlag(Span s)
{
    qint64 value = 0;
    return AsciiNumber::toInteger(s.begin, s.end, &value) ? value : 0;
}

// Calls group for the text between each '(' and the next ')'.
template<typename Group>
void forEachGroup(Span s, Group group)
{
    const char *from = s.begin;
    while (from < s.end) {
        const char *open = find(from, s.end, '(');
        const char *close = open ? find(open + 1, s.end, ')') : nullptr;
        if (!close)
            return;
        group(Span{open + 1, close});
        from = close + 1;
        // Stop once only the last character is left.
        if (from >= s.end - 1)
            return;
    }
}

// The line ends with ';', blanks after it aside.
bool endsEntity(const QByteArray &line)
{
    const Span s = trimmed({line.constData(), line.constData() + line.size()});
    return length(s) > 0 && s.end[-1] == ';';
}

[[noreturn]] void throwInvalidElement()
{
    throw SwException(AnalysisModel::tr("Element data is invalid."));
}

} // namespace

IfcInterface::IfcInterface(MainWindow *owner)
    : SourceInterface(owner)
{
}

IfcInterface::~IfcInterface() = default;

int IfcInterface::sourceType() const
{
    return 16;
}

// This format is not read from project archives.
void IfcInterface::readFromArchive(QuaZip *, const QString &, const QString &, const char *, bool)
{
}

void IfcInterface::readFile(const QString &path)
{
    readFileWithSettings(path, surfaceModelType);
}

void IfcInterface::readWithModel(AnalysisModel *model, const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw SwException(tr("Cannot open the IFC file."));
    startProgress(tr("Reading the IFC data..."), file.size());
    try {
        skipToData(file);
        readData(file, model);
        addNetworks(model);
        if (model->elementCount() == 0)
            throw SwException(tr("The IFC file has no triangulated surface."));
        advanceProgress(file.size());
    } catch (const SwException &) {
        emit commandAborted(tr("Failed in reading the IFC file."));
        throw;
    }
    emit commandFinished(tr("Reading of the ifc surface data has been completed."));
    qDebug("read ifc data complete!");
}

// The next line without its line break, as a text stream gives it; false at the end.
bool IfcInterface::readLine(QFile &file, QByteArray *line)
{
    // A reserved buffer keeps its capacity from line to line.
    if (line->capacity() <= lineChunk)
        line->reserve(lineChunk + 1);
    line->truncate(0);
    for (;;) {
        if (line->size() >= maxEntityBytes)
            throw SwException(tr("The IFC file holds a line too long to be read."));
        const int old = line->size();
        const int chunk = qMin(lineChunk, maxEntityBytes - old);
        line->resize(old + chunk + 1);
        const qint64 got = file.readLine(line->data() + old, chunk + 1);
        line->resize(old + int(qMax<qint64>(got, 0)));
        if (got <= 0) {
            advanceProgress(file.pos());
            return old > 0;
        }
        if (line->endsWith('\n'))
            break;
    }
    line->chop(line->endsWith("\r\n") ? 2 : 1);
    advanceProgress(file.pos());
    return true;
}

// Up to the end of the header, then up to "DATA;"; without a header, to the end.
void IfcInterface::skipToData(QFile &file)
{
    QByteArray line;
    bool inHeader = false;
    for (;;) {
        if (!readLine(file, &line))
            return;
        if (line == "HEADER;")
            inHeader = true;
        else if (inHeader && line == "ENDSEC;")
            break;
    }
    while (readLine(file, &line) && line != "DATA;") {
    }
}

void IfcInterface::readData(QFile &file, AnalysisModel *model)
{
    QByteArray line;
    QByteArray next;
    while (readLine(file, &line) && line != "ENDSEC;") {
        if (!line.startsWith('#'))
            continue;
        // Blanks after the ';' do not join the next entity to this one.
        while (!endsEntity(line) && readLine(file, &next)) {
            if (qint64(line.size()) + next.size() > maxEntityBytes)
                throw SwException(tr("The IFC file holds a line too long to be read."));
            line += next;
        }
        readEntity(line, model);
    }
}

void IfcInterface::readEntity(const QByteArray &line, AnalysisModel *model)
{
    const Span whole = trimmed({line.constData(), line.constData() + line.size()});
    const char *equals = find(whole.begin, whole.end, '=');
    if (!equals)
        return;
    const char *secondEquals = find(equals + 1, whole.end, '=');
    const char *headerEnd = secondEquals ? secondEquals : whole.end;
    const char *open = find(equals + 1, headerEnd, '(');
    if (!open)
        return;
    const QString head = TextCodec::cp932()->toUnicode(equals + 1, int(open - equals - 1));
    const int typeStart = head.indexOf(QLatin1String("IFC"), 0, Qt::CaseInsensitive);
    if (typeStart < 0)
        return;
    const QString type = head.mid(typeStart);

    const char *close = whole.end;
    while (close > open && close[-1] != ')')
        --close;
    const Span argumentText = close > open ? Span{open + 1, close - 1} : Span{open, open};
    const QByteArray id = bytes(trimmed({whole.begin, equals}));
    if (type == QLatin1String("IFCSHAPEREPRESENTATION"))
        readShapeRepresentation(id, splitArguments(argumentText), model);
    else if (type == QLatin1String("IFCCARTESIANPOINTLIST3D"))
        readPointList(id, splitArguments(argumentText), model);
    else if (type == QLatin1String("IFCTRIANGULATEDIRREGULARNETWORK"))
        readNetwork(id, splitArguments(argumentText));
}

// Arguments: context, identifier, type, items.
void IfcInterface::readShapeRepresentation(const QByteArray &id,
                                           const std::vector<Span> &arguments,
                                           AnalysisModel *model)
{
    if (arguments.size() < 4) {
        qDebug("IFC shape representation %s has too few arguments", id.constData());
        return;
    }
    const Span name = unwrapped(arguments[1]);
    const int property = model->layerTable().size() + 1;
    model->createElementLayer(
        property, TextCodec::cp932()->toUnicode(name.begin, int(length(name))), nullptr);
    for (const Span &item : split(unwrapped(arguments[3]), ','))
        m_itemLayer.insert(bytes(trimmed(item)), property);
}

// Argument: the coordinate list; only groups of exactly three make nodes.
void IfcInterface::readPointList(const QByteArray &id, const std::vector<Span> &arguments,
                                 AnalysisModel *model)
{
    m_pointListBase.insert(id, model->nodeCount());
    forEachGroup(inner(arguments[0]), [model](Span group) {
        Span xyz[3];
        if (!splitThree(group, xyz))
            return;
        model->addNode(int(model->nodeCount() + 1), toReal(xyz[0]), toReal(xyz[1]),
                       toReal(xyz[2]));
    });
}

// Arguments: coordinates, normals, closed, coordinate index, normal index, flags.
void IfcInterface::readNetwork(const QByteArray &id, const std::vector<Span> &arguments)
{
    if (arguments.size() < 6) {
        qDebug("IFC triangulated network %s has too few arguments", id.constData());
        return;
    }
    Network network{id, bytes(unwrapped(arguments[0])), {}};
    std::vector<qint64> flags;
    for (const Span &flag : split(inner(arguments[5]), ','))
        flags.push_back(toFlag(flag));

    size_t group = 0;
    forEachGroup(inner(arguments[3]), [&](Span indexes) {
        // A group without a flag is included.
        const bool skipped = group < flags.size() && flags[group] < 0;
        ++group;
        Span abc[3];
        if (skipped || !splitThree(indexes, abc))
            return;
        for (const Span &text : abc) {
            qint64 index = 0;
            // Past the int range no point list offset can make it a node number.
            if (!AsciiNumber::toInteger(text.begin, text.end, &index)
                || index < std::numeric_limits<int>::min() || index > std::numeric_limits<int>::max())
                throwInvalidElement();
            network.indexes.push_back(int(index));
        }
    });
    m_networks.push_back(std::move(network));
}

// In file order, each network's triangles go to the layer whose representation lists it.
void IfcInterface::addNetworks(AnalysisModel *model)
{
    for (const Network &network : m_networks) {
        const qint64 base = m_pointListBase.value(network.pointList, 0);
        const int property = m_itemLayer.value(network.id, 0);
        for (size_t i = 0; i + 2 < network.indexes.size(); i += 3) {
            int nodes[3];
            for (int k = 0; k < 3; ++k) {
                const qint64 node = base + network.indexes[i + k];
                if (node < std::numeric_limits<int>::min() || node > std::numeric_limits<int>::max())
                    throwInvalidElement();
                nodes[k] = int(node);
            }
            model->addElement(int(model->elementCount() + 1), 203, property, nodes);
        }
        if (ElementLayer *layer = model->elementLayer(property))
            layer->setColor(QColor(0, 255, 0));
    }
    m_networks.clear();
}
