#include "ifcinterface.h"

#include "analysismodel.h"
#include "asciinumber.h"
#include "elementlayer.h"
#include "swexception.h"
#include "textcodec.h"

#include <QColor>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <algorithm>
#include <cstring>
#include <limits>

using Span = IfcInterface::Span;

namespace {

const int surfaceModelType = 6;
// An entity longer than this is refused rather than grown without end.
const int maxEntityBytes = 1 << 30;
const int readChunkBytes = 1 << 16;
const int statementReserve = 1 << 16;

// Separators and brackets are ASCII and never the second byte of a CP932 character,
// so entities are split on the raw bytes; only names are decoded.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

Span span(const QByteArray &bytes)
{
    return {bytes.constData(), bytes.constData() + bytes.size()};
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

// Split at the commas outside parentheses and strings, keeping empty arguments.
// A doubled apostrophe inside a string closes and reopens it, which changes nothing here.
std::vector<Span> splitArguments(Span s)
{
    std::vector<Span> arguments;
    int depth = 0;
    bool inString = false;
    const char *from = s.begin;
    for (const char *p = s.begin; p < s.end; ++p) {
        if (*p == '\'')
            inString = !inString;
        else if (inString)
            continue;
        else if (*p == '(')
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

// The text of a string argument's contents: a doubled apostrophe stands for one.
QString stringValue(Span s)
{
    return TextCodec::cp932()->toUnicode(s.begin, int(length(s))).replace(
        QLatin1String("''"), QLatin1String("'"));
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

// The statement, blanks around it aside, is the keyword.
bool isKeyword(Span statement, const char *keyword)
{
    const Span s = trimmed(statement);
    const size_t size = std::strlen(keyword);
    return size_t(length(s)) == size && std::memcmp(s.begin, keyword, size) == 0;
}

// Bytes that end a run of plain text: the statement's end, a string, perhaps a comment,
// and line breaks, which STEP files may put anywhere and which carry no meaning.
bool endsTextRun(char c)
{
    return c == ';' || c == '\'' || c == '/' || c == '\n' || c == '\r';
}

[[noreturn]] void throwInvalidElement()
{
    throw SwException(AnalysisModel::tr("Element data is invalid."));
}

// An index that is no integer, or lies past the int range where no offset can make it a
// node number, is refused.
int toIndex(Span s)
{
    qint64 index = 0;
    if (!AsciiNumber::toInteger(s.begin, s.end, &index)
        || index < std::numeric_limits<int>::min() || index > std::numeric_limits<int>::max())
        throwInvalidElement();
    return int(index);
}

// The number of the file's last line, counted by its line feeds.
qint64 lastLineNumber(QFile &file)
{
    if (!file.seek(0))
        return 0;
    QByteArray chunk(readChunkBytes, Qt::Uninitialized);
    qint64 breaks = 0;
    char last = '\n';
    qint64 got = 0;
    while ((got = file.read(chunk.data(), readChunkBytes)) > 0) {
        breaks += std::count(chunk.constData(), chunk.constData() + got, '\n');
        last = chunk.at(int(got - 1));
    }
    return last == '\n' ? breaks : breaks + 1;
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
    m_chunk.clear();
    m_chunkPos = 0;
    m_scan = Scan::Text;
    try {
        bool dataWhole = false;
        {
            // Gone before the networks' triangles are added.
            QByteArray statement;
            statement.reserve(statementReserve);
            skipToData(file, &statement);
            dataWhole = readData(file, &statement, model);
        }
        m_chunk.clear();
        addNetworks(model, !dataWhole);
        if (model->elementCount() == 0)
            throw SwException(tr("The IFC file has no triangulated surface."));
        advanceProgress(file.size());
        // What a cut file holds is opened, and the user is told that it is not all.
        if (!dataWhole) {
            noteEndedEarly(tr("The IFC file %1 ends early: it stops at line %2, before the "
                              "end of its data section.")
                               .arg(QFileInfo(path).fileName())
                               .arg(lastLineNumber(file)));
        }
    } catch (const SwException &) {
        emit commandAborted(tr("Failed in reading the IFC file."));
        throw;
    }
    emit commandFinished(tr("Reading of the ifc surface data has been completed."));
    qDebug("read ifc data complete!");
}

// The next statement: its text up to the ';' that ends it outside strings and comments,
// without that ';', the comments and the line breaks. Text that the end of the file leaves
// without its ';' is a cut statement.
IfcInterface::Statement IfcInterface::readStatement(QFile &file, QByteArray *statement)
{
    statement->truncate(0);
    for (;;) {
        if (m_chunkPos >= m_chunk.size() && !readChunk(file))
            return length(trimmed(span(*statement))) > 0 ? Statement::Cut : Statement::None;
        if (scanChunk(statement))
            return Statement::Whole;
    }
}

bool IfcInterface::readChunk(QFile &file)
{
    m_chunk.resize(readChunkBytes);
    const qint64 got = file.read(m_chunk.data(), readChunkBytes);
    m_chunk.resize(int(qMax<qint64>(got, 0)));
    m_chunkPos = 0;
    advanceProgress(file.pos());
    return got > 0;
}

// Adds the chunk's bytes to the statement up to its end; true when the end was reached.
// The scan state carries strings and comments over from one chunk to the next.
bool IfcInterface::scanChunk(QByteArray *statement)
{
    const char *const begin = m_chunk.constData();
    const char *const end = begin + m_chunk.size();
    const char *p = begin + m_chunkPos;
    const char *run = p;
    const auto keep = [&](const char *to) {
        if (qint64(statement->size()) + (to - run) > maxEntityBytes)
            throw SwException(tr("The IFC file holds an entity too long to be read."));
        statement->append(run, int(to - run));
    };
    while (p < end) {
        switch (m_scan) {
        case Scan::Text:
            while (p < end && !endsTextRun(*p))
                ++p;
            if (p == end)
                continue;
            if (*p == ';') {
                keep(p);
                m_chunkPos = int(p + 1 - begin);
                return true;
            }
            if (*p == '\'') {
                m_scan = Scan::String;
            } else {
                keep(p);
                run = p + 1;
                if (*p == '/')
                    m_scan = Scan::Slash;
            }
            break;
        case Scan::String:
            // A quote written twice inside a string leaves and enters it again.
            if (*p == '\'') {
                m_scan = Scan::Text;
            } else if (*p == '\n' || *p == '\r') {
                keep(p);
                run = p + 1;
            }
            break;
        case Scan::Slash:
            if (*p == '*') {
                m_scan = Scan::Comment;
                run = p + 1;
                break;
            }
            // A lone slash is text; the byte after it is read again as text.
            statement->append('/');
            m_scan = Scan::Text;
            continue;
        case Scan::Comment:
        case Scan::CommentStar:
            if (*p == '/' && m_scan == Scan::CommentStar)
                m_scan = Scan::Text;
            else
                m_scan = *p == '*' ? Scan::CommentStar : Scan::Comment;
            run = p + 1;
            break;
        }
        ++p;
    }
    keep(end);
    m_chunkPos = m_chunk.size();
    return false;
}

// Up to the end of the header, then up to the data section; without a header, to the end.
void IfcInterface::skipToData(QFile &file, QByteArray *statement)
{
    bool inHeader = false;
    while (readStatement(file, statement) != Statement::None) {
        if (isKeyword(span(*statement), "HEADER"))
            inHeader = true;
        else if (inHeader && isKeyword(span(*statement), "ENDSEC"))
            break;
    }
    while (readStatement(file, statement) != Statement::None
           && !isKeyword(span(*statement), "DATA")) {
    }
}

// True when the data section reaches its ENDSEC; the file's end after it takes nothing away.
// A file that ends before it is cut short, and its last entity, without its ';', may hold
// cut numbers: it is left out.
bool IfcInterface::readData(QFile &file, QByteArray *statement, AnalysisModel *model)
{
    for (;;) {
        const Statement read = readStatement(file, statement);
        if (read == Statement::None)
            return false;
        const Span entity = trimmed(span(*statement));
        // Even without its ';' the keyword ends whole data.
        if (isKeyword(entity, "ENDSEC"))
            return true;
        if (read == Statement::Cut)
            return false;
        if (length(entity) > 0 && *entity.begin == '#')
            readEntity(entity, model);
    }
}

void IfcInterface::readEntity(Span whole, AnalysisModel *model)
{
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
    model->createElementLayer(property, stringValue(name), nullptr);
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

// Arguments: coordinates, normals, closed, coordinate index, point index, flags.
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
    // When given, the triangles index this list, and its entries the point list.
    std::vector<int> pointIndexes;
    const Span pointIndexText = trimmed(arguments[4]);
    const bool indirect = length(pointIndexText) > 0 && *pointIndexText.begin == '(';
    if (indirect) {
        for (const Span &entry : split(inner(pointIndexText), ','))
            pointIndexes.push_back(toIndex(entry));
    }

    size_t group = 0;
    forEachGroup(inner(arguments[3]), [&](Span indexes) {
        // A group without a flag is included.
        const bool skipped = group < flags.size() && flags[group] < 0;
        ++group;
        Span abc[3];
        if (skipped || !splitThree(indexes, abc))
            return;
        for (const Span &text : abc) {
            int index = toIndex(text);
            if (indirect) {
                if (index < 1 || size_t(index) > pointIndexes.size())
                    throwInvalidElement();
                index = pointIndexes[size_t(index) - 1];
            }
            network.indexes.push_back(index);
        }
    });
    m_networks.push_back(std::move(network));
}

// In file order, each network's triangles go to the layer whose representation lists it.
// In a file cut short, a network written before its point list may have lost that list to
// the cut: it is left out rather than taken to index the points of other lists.
void IfcInterface::addNetworks(AnalysisModel *model, bool cutShort)
{
    for (const Network &network : m_networks) {
        if (cutShort && !m_pointListBase.contains(network.pointList))
            continue;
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
