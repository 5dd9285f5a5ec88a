/*
 * Reads CSV model data whose settings file says what the table holds. The DataKind and DataType
 * settings pick a surface or voxel reader, and that reader fills the model from the raw table
 * bytes. The visualization settings and the settings object are then attached to the model. Plain
 * files go through readFile or readWithModel. Projects go through readFromArchive, which loads the
 * settings entry before the table entry. A model is handed over only when registerModel was set at
 * construction.
 */
#include "csvinterface.h"

#include "analysismodel.h"
#include "csvsurfaceinterface.h"
#include "csvvoxelinterface.h"
#include "datapath.h"
#include "mainwindow.h"
#include "modelinfofile.h"
#include "swexception.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

#include <quazip/quazip.h>

namespace {

// Model type of the models that readFile and readFromArchive create.
const int csvModelType = 7;
// Tables and settings entries larger than this are not read from a project.
const qint64 maxEntrySize = qint64(1) << 30;

} // namespace

CsvInterface::CsvInterface(MainWindow *owner, bool registerModel)
    : SourceInterface(owner)
    , m_registerModel(registerModel)
{
}

CsvInterface::~CsvInterface() = default;

int CsvInterface::sourceType() const
{
    return 8;
}

void CsvInterface::readFile(const QString &path)
{
    readFileAs(path, csvModelType);
}

void CsvInterface::readFileAs(const QString &path, int modelType)
{
    buildModel(path, modelType);
    if (m_registerModel)
        handOverModel();
}

void CsvInterface::readWithModel(AnalysisModel *model, const QString &path)
{
    // Unlike the surface reader's override, this path needs a settings file and fails without one.
    std::unique_ptr<ModelInfoFile> settings = loadSettings(model, path);
    if (!settings)
        throw SwException(tr("Cannot open the voxel file."));
    std::unique_ptr<CsvInterface> reader = readerFor(*settings);
    reader->readCsvData(model, readTable(path, tr("Cannot open the voxel file.")),
                        settings.get());
    // The reader, and anything it kept, is released before the visualization settings are read.
    reader.reset();
    finishModel(model, path, std::move(settings));
}

// The base reader reads nothing; the readers chosen by readerFor fill the model.
void CsvInterface::readCsvData(AnalysisModel *, const QByteArray &, ModelInfoFile *)
{
}

void CsvInterface::readFromArchive(QuaZip *archive, const QString &entryName,
                                   const QString &projectPath, const char *password, bool)
{
    // Any model left from an earlier read is deleted first.
    delete m_model;
    m_model = new AnalysisModel(entryName, csvModelType, projectPath);
    m_model->setSectionExportEnabled(true);
    try {
        readArchiveEntries(archive, entryName, password);
    } catch (const SwException &) {
        delete m_model;
        m_model = nullptr;
        throw;
    }
    if (m_registerModel)
        handOverModel();
}

QStringList CsvInterface::archiveCompanions(const QString &entryName,
                                            const QStringList &entryNames) const
{
    return visualizationEntries(entryName, entryNames);
}

void CsvInterface::readArchiveEntries(QuaZip *archive, const QString &entryName,
                                      const char *password)
{
    QByteArray bytes;
    // The settings entry is looked up case-insensitively, must fit in maxEntrySize and must not be
    // empty, so an unknown format fails before the table is read.
    if (!archive->setCurrentFile(settingsPath(entryName), QuaZip::csInsensitive)
        || !readArchiveEntry(archive, password, &bytes, maxEntrySize) || bytes.isEmpty())
        throw SwException(tr("Cannot open the voxel file."));
    auto settings = std::make_unique<ModelInfoFile>(m_model);
    settings->load(bytes);
    // The buffer is emptied before the table is read into it, so the settings bytes and the table
    // are not held at once.
    bytes = QByteArray();
    std::unique_ptr<CsvInterface> reader = readerFor(*settings);

    // The table entry uses the default case rule, and an empty table is not refused here.
    if (!archive->setCurrentFile(entryName)
        || !readArchiveEntry(archive, password, &bytes, maxEntrySize))
        throw SwException(tr("Cannot open the voxel file."));
    reader->readCsvData(m_model, bytes, settings.get());
    reader.reset();
    bytes = QByteArray();

    applyVisualizationEntry(archive, password);
    attachSettings(m_model, std::move(settings));
}

std::unique_ptr<ModelInfoFile> CsvInterface::loadSettings(AnalysisModel *model,
                                                          const QString &path)
{
    const QFileInfo wanted(settingsPath(path));
    const QString found = DataPath::resolve(wanted.absolutePath(), wanted.fileName());
    // A missing settings file gives null rather than an exception.
    if (found.isEmpty() || !QFileInfo(found).isFile())
        return nullptr;
    QFile file(found);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto settings = std::make_unique<ModelInfoFile>(model);
    settings->load(file.readAll());
    return settings;
}

QByteArray CsvInterface::readTable(const QString &path, const QString &message)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw SwException(message);
    QByteArray table = file.readAll();
    // A read error after the file has opened is refused too, not only a failed open.
    if (file.error() != QFileDevice::NoError)
        throw SwException(message);
    return table;
}

void CsvInterface::finishModel(AnalysisModel *model, const QString &path,
                               std::unique_ptr<ModelInfoFile> settings)
{
    applyVisualizationFile(model, path);
    if (settings)
        attachSettings(model, std::move(settings));
}

// Checked before the table is touched: any other choice names no reader.
std::unique_ptr<CsvInterface> CsvInterface::readerFor(const ModelInfoFile &settings) const
{
    // Absent or non-numeric values read as 0 and match no reader. For example, DataKind 2 with
    // DataType 1 gives the surface reader, DataType 2 gives the voxel reader, and DataType 3
    // throws.
    const int dataType = settings.valueSetting(QStringLiteral("DataType"), 0).toString().toInt();
    const int dataKind = settings.valueSetting(QStringLiteral("DataKind"), 0).toString().toInt();
    if (dataKind == 1 || dataKind == 2) {
        if (dataType == 1)
            return std::make_unique<CsvSurfaceInterface>(owner(), true);
        if (dataType == 2)
            return std::make_unique<CsvVoxelInterface>(owner(), true);
    }
    throw SwException(tr("Invalid CSV data."));
}
