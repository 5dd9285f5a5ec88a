/*
 * Reads a VRML 2.0 scene from a file or an archive entry into a new AnalysisModel. readScene works
 * in two passes. First, readVrml walks the tokens, building a tree of VrmlTransform objects and a
 * list of geometries that parse their own fields. Then convertGeometries turns each geometry into
 * nodes and elements, using the model's running counts as offsets. Every read goes through
 * nextToken, which also serves the one-token lookahead, counts open braces and drives progress. A
 * scene with nothing to draw leaves no model.
 */
#include "vrmlinterface.h"

#include "analysismodel.h"
#include "datapath.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "swexception.h"
#include "vrmlappearance.h"
#include "vrmlbox.h"
#include "vrmlcone.h"
#include "vrmlcylinder.h"
#include "vrmlindexedfaceset.h"
#include "vrmlindexedlineset.h"
#include "vrmlpointset.h"
#include "vrmlsphere.h"
#include "vrmltext.h"
#include "vrmltransform.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <quazip/quazip.h>

#include <charconv>
#include <cmath>
#include <new>
#include <strings.h>

namespace {

const int VrmlModelType = 2;
const qint64 ReadChunkSize = qint64(1) << 20;

// VRML 2.0 allows a comment after the header, parted from it by blanks.
bool isHeader(std::string_view line)
{
    const std::string_view header = "#VRML V2.0 utf8";
    if (line.substr(0, header.size()) != header)
        return false;
    // "#VRML V2.0 utf8 # note" passes, while "#VRML V2.0 utf8x" does not.
    return line.size() == header.size() || line[header.size()] == ' '
        || line[header.size()] == '\t';
}

// The whole file; false when it cannot be read or held.
bool readWholeFile(const QString &path, std::vector<char> *bytes)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        return false;
    try {
        bytes->resize(size_t(file.size()));
    } catch (const std::bad_alloc &) {
        return false;
    }
    size_t filled = 0;
    while (filled < bytes->size()) {
        const qint64 got = file.read(bytes->data() + filled,
                                     qMin<qint64>(ReadChunkSize, qint64(bytes->size() - filled)));
        // A read that stops short of the recorded size fails the whole file rather than return
        // partial data.
        if (got <= 0)
            return false;
        filled += size_t(got);
    }
    return true;
}

// Shapes whose data give no face, line, point or label leave a model with nothing to draw.
bool showsSomething(const AnalysisModel *model)
{
    // Any label text, or any element in a slot from PointSlot through SurfaceSlot of any layer,
    // counts.
    for (ElementLayer *layer : model->layerTable()) {
        if (!layer->labelTexts().isEmpty())
            return true;
        for (int slot = ElementLayer::PointSlot; slot <= ElementLayer::SurfaceSlot; ++slot) {
            const ElementGroup *group = layer->group(slot);
            if (group && group->elementCount() > 0)
                return true;
        }
    }
    return false;
}

} // namespace

VrmlInterface::VrmlInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner), m_registerModel(registerModel)
{
}

VrmlInterface::~VrmlInterface() = default;

int VrmlInterface::sourceType() const
{
    return 4;
}

void VrmlInterface::reset()
{
    m_geometries.clear();
    m_transforms.clear();
    m_textureUrls.clear();
    // Dropping the lookahead keeps a token from an earlier read from being served to the next one.
    m_hasPeeked = false;
}

void VrmlInterface::readFile(const QString &path)
{
    std::vector<char> bytes;
    if (!readWholeFile(path, &bytes))
        throw SwException(tr("Cannot open the vrml file."));
    m_archive = nullptr;
    m_password = nullptr;
    m_folder = QFileInfo(path).absolutePath();
    readScene(bytes.data(), bytes.size(), path, QString());
    bytes = std::vector<char>();
    // readScene leaves m_model null when the scene has nothing to show, which is an error for a
    // plain file.
    if (!m_model)
        throw SwException(tr("The vrml file has no shapes that can be shown."));
    applyVisualizationFile(path);
    loadSettings(settingsPath(path));
    if (m_registerModel)
        handOverModel();
    reportEndedEarly();
}

void VrmlInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                    const QString &projectPath, const char *password,
                                    bool fromEmbeddedProject)
{
    QByteArray bytes;
    if (!readArchiveEntry(archive, password, &bytes, MaxEntrySize))
        throw SwException(tr("Cannot open the vrml file."));
    // The archive and password stay set through readScene, so the textures of converted shapes
    // load from the same archive.
    m_archive = archive;
    m_password = password;
    m_folder.clear();
    readScene(bytes.constData(), size_t(bytes.size()), entryName, projectPath);
    bytes = QByteArray();
    if (!m_model) {
        // In a project, a scene with nothing to show costs only itself.
        qDebug("VRML entry %s has no shapes that can be shown: skipped", qPrintable(entryName));
        return;
    }
    m_model->setFromEmbeddedProject(fromEmbeddedProject);
    applyVisualizationEntry(archive, password);
    loadSettings(archive, settingsPath(entryName), password);
    m_archive = nullptr;
    m_password = nullptr;
    if (m_registerModel)
        handOverModel();
    reportEndedEarly();
}

QStringList VrmlInterface::archiveCompanions(const QString &entryName,
                                             const QStringList &entryNames) const
{
    return visualizationEntries(entryName, entryNames);
}

void VrmlInterface::readScene(const char *data, size_t size, const QString &filePath,
                              const QString &projectPath)
{
    reset();
    clearEndedEarly();
    // Any earlier model is dropped before a new one is made.
    delete m_model;
    m_model = new AnalysisModel(filePath, VrmlModelType, projectPath);
    m_model->setSectionExportEnabled(true);
    try {
        readVrml(data, size);
        convertGeometries();
    } catch (...) {
        reset();
        delete m_model;
        m_model = nullptr;
        throw;
    }
    // The brace count is taken before reset; a positive count means the data ended with a node
    // still open.
    const bool endedInsideNode = m_openBraces > 0;
    const size_t lines = m_tokens.lineCount();
    reset();
    if (!showsSomething(m_model)) {
        delete m_model;
        m_model = nullptr;
        return;
    }
    if (endedInsideNode) {
        noteEndedEarly(tr("The VRML file %1 ends early: it stops at line %2, inside a node.")
                           .arg(QFileInfo(filePath).fileName())
                           .arg(lines));
    }
}

void VrmlInterface::convertGeometries()
{
    // Shapes are numbered from 1 in the order their Shape nodes were read. Each gets the model's
    // node and element counts as they stand before its call: a cylinder added after 100 nodes gets
    // nodeOffset 100.
    int shapeNumber = 1;
    for (std::unique_ptr<VrmlGeometry> &geometry : m_geometries) {
        geometry->createElements(m_model, shapeNumber++, int(m_model->nodeCount()),
                                 int(m_model->elementCount()));
        // The parsed data of each geometry is freed as soon as its elements exist.
        geometry.reset();
    }
}

QStringList VrmlInterface::sourceFiles(const QString &path)
{
    QStringList files = SourceInterface::sourceFiles(path);
    std::vector<char> bytes;
    if (!readWholeFile(path, &bytes))
        return files;
    m_archive = nullptr;
    reset();
    // Only the parse runs, with no conversion, to collect texture urls; a parse error is logged,
    // and the urls gathered before it are still listed.
    try {
        readVrml(bytes.data(), bytes.size());
    } catch (const SwException &e) {
        qDebug("sourceFiles: %s", qPrintable(e.message()));
    }
    const QString folder = QFileInfo(path).absolutePath();
    for (const QString &url : qAsConst(m_textureUrls)) {
        const QString resolved = DataPath::resolve(folder, url);
        if (!resolved.isEmpty())
            files << QDir::cleanPath(resolved);
    }
    reset();
    return files;
}

void VrmlInterface::readVrml(const char *data, size_t size)
{
    m_tokens = VrmlTokenizer(data, size);
    m_openBraces = 0;
    // The step is at least 1 byte, so a file smaller than ProgressSteps still advances.
    m_progressStep = std::max<size_t>(size / ProgressSteps, 1);
    m_nextProgress = m_progressStep;
    startProgress(tr("Reading the vrml data..."), qint64(size));
    if (!isHeader(m_tokens.readFirstLine())) {
        emit commandAborted(tr("Failed in reading the VRML file."));
        throw SwException(tr("Illegal vrml file format."));
    }
    // nextNodeName returns empty at the end of the data or at a stray closing brace, which ends
    // the scene.
    for (std::string_view name = nextNodeName(); !name.empty(); name = nextNodeName()) {
        if (name == "Transform")
            parseNode(nullptr, 1);
        else if (name == "Shape")
            parseGeometry(nullptr);
        else
            skipNamedNode(name);
    }
    emit commandFinished(tr("Reading of the VRML file has been completed."));
}

void VrmlInterface::parseNode(VrmlTransform *parent, int depth)
{
    // m_transforms owns the transforms until reset, so geometries can keep raw pointers to them
    // through convertGeometries.
    m_transforms.push_back(std::make_unique<VrmlTransform>(parent));
    VrmlTransform *transform = m_transforms.back().get();
    // Missing or unreadable numbers read as 0.
    const auto number = [this] { return toDouble(nextToken()); };
    for (std::string_view token = nextToken(); !token.empty() && token != "}";
         token = nextToken()) {
        if (token == "children") {
            if (peekToken() != "[") {
                parseSingleChild(transform, depth);
                continue;
            }
            // The peeked bracket is consumed before the list's entries are read.
            nextToken();
            for (token = nextToken(); !token.empty() && token != "]"; token = nextToken())
                parseChild(token, transform, depth);
        } else if (token == "translation") {
            // Declarators with initializers are evaluated in order, so x, y and z take the values
            // in the order written.
            const double x = number(), y = number(), z = number();
            transform->translate(x, y, z);
        } else if (token == "rotation") {
            const double x = number(), y = number(), z = number(), angle = number();
            // The angle is read in radians and passed on in degrees: 1.5708 becomes about 90.
            transform->rotate(angle / M_PI * 180.0, x, y, z);
        } else if (token == "scale") {
            const double x = number(), y = number(), z = number();
            transform->scale(x, y, z);
        } else if (token == "center") {
            const double x = number(), y = number(), z = number();
            transform->setCenter(x, y, z);
        }
    }
}

// Nesting is bounded: a Transform too deep is skipped, never recursed into.
void VrmlInterface::parseChild(std::string_view token, VrmlTransform *parent, int depth)
{
    // An unknown named node such as Group is ignored here, and its body is skipped when its "{"
    // arrives as the next token; DEF and its name are passed over the same way.
    if (token == "Shape") {
        parseGeometry(parent);
    } else if (token == "Transform") {
        if (depth < MaxTransformDepth)
            parseNode(parent, depth + 1);
        else
            skipNextNode();
    } else if (token == "{") {
        skipNode();
    }
}

// A children field may hold one node without brackets: it is the list's one entry.
void VrmlInterface::parseSingleChild(VrmlTransform *parent, int depth)
{
    const std::string_view name = nextNodeName();
    if (name == "Shape")
        parseGeometry(parent);
    else if (name == "Transform" && depth < MaxTransformDepth)
        parseNode(parent, depth + 1);
    else
        skipNamedNode(name);
}

void VrmlInterface::parseGeometry(VrmlTransform *parent)
{
    std::unique_ptr<VrmlGeometry> geometry;
    std::unique_ptr<VrmlAppearance> appearance;
    for (std::string_view token = nextToken(); !token.empty() && token != "}";
         token = nextToken()) {
        if (token == "geometry") {
            std::string_view type = nextToken();
            // A DEF name is passed over so that the type after it is matched.
            if (type == "DEF") {
                nextToken();
                type = nextToken();
            }
            if (std::unique_ptr<VrmlGeometry> made = createGeometry(type)) {
                made->parseFields();
                // A later geometry field replaces an earlier one.
                geometry = std::move(made);
            } else if (type == "USE") {
                // USE refers to an earlier definition; its name is consumed and no geometry is
                // made.
                nextToken();
            } else if (peekToken() == "{") {
                nextToken();
                skipNode();
            }
        } else if (token == "appearance") {
            const std::string_view name = nextNodeName();
            if (name == "Appearance") {
                appearance = std::make_unique<VrmlAppearance>(this);
                appearance->parse();
                // Texture urls are kept for sourceFiles even when the shape is later dropped for
                // lack of a geometry.
                if (!appearance->url().isEmpty())
                    m_textureUrls << appearance->url();
            } else {
                skipNamedNode(name);
            }
        }
    }
    if (!geometry)
        return;
    geometry->setAppearance(std::move(appearance));
    geometry->setTransform(parent);
    m_geometries.push_back(std::move(geometry));
}

std::unique_ptr<VrmlGeometry> VrmlInterface::createGeometry(std::string_view type)
{
    if (type == "Box")
        return std::make_unique<VrmlBox>(this);
    if (type == "Cone")
        return std::make_unique<VrmlCone>(this);
    if (type == "Cylinder")
        return std::make_unique<VrmlCylinder>(this);
    if (type == "Sphere")
        return std::make_unique<VrmlSphere>(this);
    if (type == "Text")
        return std::make_unique<VrmlText>(this);
    if (type == "PointSet")
        return std::make_unique<VrmlPointSet>(this);
    if (type == "IndexedLineSet")
        return std::make_unique<VrmlIndexedLineSet>(this);
    if (type == "IndexedFaceSet")
        return std::make_unique<VrmlIndexedFaceSet>(this);
    return nullptr;
}

std::string_view VrmlInterface::peekToken()
{
    if (!m_hasPeeked) {
        // The peeked token goes through nextToken once, so its brace and progress effects happen
        // at peek time and are not counted again when it is taken.
        m_peeked = nextToken();
        m_hasPeeked = true;
    }
    return m_peeked;
}

std::string_view VrmlInterface::nextToken()
{
    if (m_hasPeeked) {
        m_hasPeeked = false;
        return m_peeked;
    }
    const std::string_view token = m_tokens.next();
    // Only a lone brace character changes the count.
    if (token.size() == 1) {
        if (token[0] == '{')
            ++m_openBraces;
        else if (token[0] == '}')
            --m_openBraces;
    }
    // Progress advances only when the position crosses the next threshold.
    if (m_tokens.position() >= m_nextProgress) {
        advanceProgress(qint64(m_tokens.position()));
        m_nextProgress = m_tokens.position() + m_progressStep;
    }
    return token;
}

std::string_view VrmlInterface::nextNodeName()
{
    std::string_view word;
    // The last word before "{" is the node type: DEF Frame Transform { gives Transform.
    for (std::string_view token = nextToken(); !token.empty(); token = nextToken()) {
        if (token == "{")
            return word;
        // A closing brace seen first means the enclosing node or list has ended, so empty is
        // returned.
        if (token == "}")
            return std::string_view();
        // USE consumes the referenced name and returns USE itself, which the callers treat as
        // having no body.
        if (token == "USE") {
            nextToken();
            return token;
        }
        if (token == "NULL" && word.empty())
            return token;
        word = token;
    }
    return std::string_view();
}

void VrmlInterface::skipNode()
{
    // The opening brace must already be read; depth counts the braces opened inside, and a missing
    // close stops at the end of the data.
    size_t depth = 0;
    for (std::string_view token = nextToken(); !token.empty(); token = nextToken()) {
        if (token == "{") {
            ++depth;
        } else if (token == "}") {
            if (depth == 0)
                return;
            --depth;
        }
    }
}

void VrmlInterface::skipNamedNode(std::string_view name)
{
    // A name from nextNodeName has already had its brace read, except USE, NULL and empty, which
    // have no body.
    if (!name.empty() && name != "USE" && name != "NULL")
        skipNode();
}

void VrmlInterface::skipNextNode()
{
    for (std::string_view token = nextToken(); !token.empty(); token = nextToken()) {
        if (token == "{") {
            skipNode();
            return;
        }
        // A closing brace before any opening one means there was no node to skip.
        if (token == "}")
            return;
    }
}

QImage VrmlInterface::loadTexture(const QString &url)
{
    QImage image;
    if (m_archive) {
        QByteArray bytes;
        // In an archive, the url is taken as an entry name and read with MaxTextureEntrySize as
        // its limit.
        if (m_archive->setCurrentFile(url)
            && readArchiveEntry(m_archive, m_password, &bytes, MaxTextureEntrySize)) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            image = decodeImage(&buffer);
        }
    } else {
        const QString path = DataPath::resolve(m_folder, url);
        QFile file(path);
        if (!path.isEmpty() && file.open(QIODevice::ReadOnly))
            image = decodeImage(&file);
    }
    if (image.isNull())
        qDebug("load texture image failed.");
    return image;
}

// Refused before decoding when the image says it is larger than any texture.
QImage VrmlInterface::decodeImage(QIODevice *device)
{
    QImageReader reader(device);
    const QSize size = reader.size();
    // reader.size() reads only the header; when the size is unknown, the QSize is invalid, passes
    // this check, and read() decides.
    if (size.width() > MaxImageSide || size.height() > MaxImageSide) {
        qDebug("Texture image too large: %d x %d", size.width(), size.height());
        return QImage();
    }
    return reader.read();
}

double VrmlInterface::toDouble(std::string_view token)
{
    // A leading plus is dropped because from_chars does not accept it; "+-1" keeps it and then
    // fails.
    if (token.size() > 1 && token[0] == '+' && token[1] != '-')
        token.remove_prefix(1);
    double value = 0.0;
    const char *end = token.data() + token.size();
    const std::from_chars_result result = std::from_chars(token.data(), end, value);
    // Trailing text, overflow or a non-finite value all give 0: "1.5e3" gives 1500, but "2m" gives
    // 0.
    if (result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
        return 0.0;
    return value;
}

int VrmlInterface::toInt(std::string_view token)
{
    if (token.size() > 1 && token[0] == '+' && token[1] != '-')
        token.remove_prefix(1);
    int value = 0;
    const char *end = token.data() + token.size();
    const std::from_chars_result result = std::from_chars(token.data(), end, value);
    // A fraction such as "3.5" stops early and gives 0, as does a value outside the range of int.
    if (result.ec != std::errc() || result.ptr != end)
        return 0;
    return value;
}

bool VrmlInterface::isFalse(std::string_view token)
{
    // Case does not matter; any other token, including an empty one, counts as not false.
    return token.size() == 5 && strncasecmp(token.data(), "FALSE", 5) == 0;
}

QString VrmlInterface::toText(std::string_view token)
{
    return QString::fromUtf8(token.data(), int(token.size()));
}

QString VrmlInterface::unquoted(std::string_view token)
{
    if (token.empty() || token.front() != '"')
        return toText(token);
    token.remove_prefix(1);
    if (!token.empty() && token.back() == '"')
        token.remove_suffix(1);
    std::string bytes;
    bytes.reserve(token.size());
    for (size_t i = 0; i < token.size(); ++i) {
        // A backslash keeps the next character as it is, so the body a\"b becomes a"b; a backslash
        // at the very end is kept.
        if (token[i] == '\\' && i + 1 < token.size())
            ++i;
        bytes += token[i];
    }
    return toText(bytes);
}
