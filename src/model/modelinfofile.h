#ifndef MODELINFOFILE_H
#define MODELINFOFILE_H

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class AnalysisModel;
class QColor;
class QTextStream;
struct LayerGroupRecord;
struct LayerInfoConfig;
struct LayerRecord;
struct ValueLayerRecord;

// A model's display-settings file held in memory: view settings, layers,
// layer groups, information-box entries, coordinate and importer settings,
// markers, value settings and point-cloud settings, one comma-separated line
// each, typed by the line's first character.
class ModelInfoFile
{
    Q_DECLARE_TR_FUNCTIONS(ModelInfoFile)

public:
    explicit ModelInfoFile(AnalysisModel *model = nullptr);
    virtual ~ModelInfoFile();

    ModelInfoFile(const ModelInfoFile &) = delete;
    ModelInfoFile &operator=(const ModelInfoFile &) = delete;

    AnalysisModel *model() const { return m_model; }
    // Takes the owner only when the settings have none yet.
    void setModel(AnalysisModel *model);

    // Clears, then reads the file; a file that cannot be opened leaves the
    // settings empty. Throws SwException on the first rejected line.
    void load(const QString &path);
    // Adds the records of an archive entry to those already held.
    void load(const QByteArray &data);
    void read(QTextStream &stream);
    // Rewrites the file: old lines are kept, old layer, group and point-cloud
    // lines as comments, and the current ones appended. False when nothing
    // was written: a voxel model, an unreadable old file or a failed write.
    bool save(const QString &path) const;
    void clear();
    QString lastError() const { return m_lastError; }

    // View settings. Colour keys give a QColor.
    QVariant value(const QString &key, const QVariant &defaultValue) const;
    QColor colorValue(const QString &key, const QColor &defaultColor) const;
    bool isColorKey(const QString &key) const;

    QVariant coordinateSetting(const QString &key, const QVariant &defaultValue) const;
    QVariant importerValue(const QString &key, const QVariant &defaultValue) const;
    QVariant valueSetting(const QString &key, const QVariant &defaultValue) const;
    QList<ValueLayerRecord *> valueRecords(int valueNumber) const;

    // An absent key is stored with the default, so that the next save writes it.
    QVariant pointCloudValue(const QString &key, const QVariant &defaultValue);
    void setPointCloudValue(const QString &key, const QVariant &value);

    LayerRecord *layerRecord(const QString &name) const;
    QString layerName(int id) const;
    bool isLayerVisible(const QString &name) const;
    LayerRecord *addLayerRecord(const QString &name);
    void renameLayer(int id, const QString &newName);
    // A record created here is found by name and id but never saved.
    void setLayerVisible(int id, const QString &name, bool visible);
    int layerRecordCount() const { return int(m_layers.size()); }
    LayerRecord *layerRecordAt(int index) const;

    LayerGroupRecord *layerGroup(int id) const;
    LayerGroupRecord *layerGroupAt(int index) const;
    int layerGroupCount() const { return int(m_groups.size()); }
    LayerGroupRecord *createLayerGroup(const QString &name, int parentId);
    // Sub-groups move up to the removed group's parent.
    void removeLayerGroup(int id);

    QList<LayerInfoConfig *> textureModels(const QString &name) const;
    LayerInfoConfig *textureModelAt(int index) const;
    int textureModelCount() const { return int(m_textureModels.size()); }

    void setVoxelModel(bool voxel) { m_voxelModel = voxel; }
    bool isVoxelModel() const { return m_voxelModel; }

    bool needsCoordinateConversion() const;

private:
    bool readLine(const QString &line);
    bool readViewSetting(const QStringList &fields);
    bool readLayer(const QStringList &fields);
    bool readLayerGroup(const QStringList &fields);
    bool readTextureModel(const QStringList &fields);
    bool readMarker(const QStringList &fields);
    bool readValueSetting(const QStringList &fields);
    bool createsParentCycle(int id, int parentId) const;
    void moveOldLayoutKeys();
    bool colorsIn255() const;
    void readColor(const QStringList &fields, int first, int count, float *rgba) const;
    void writeRecords(QString &out, bool in255) const;
    void writeLayerGroups(QString &out) const;

    AnalysisModel *m_model;
    QHash<QString, QString> m_viewSettings;
    QStringList m_colorKeys;
    bool m_voxelModel = false;
    std::vector<std::unique_ptr<LayerRecord>> m_layers;
    std::vector<std::unique_ptr<LayerRecord>> m_unsavedLayers;
    QHash<QString, LayerRecord *> m_layersByName;
    QHash<int, LayerRecord *> m_layersById;
    int m_nextLayerId = 1;
    std::vector<std::unique_ptr<LayerGroupRecord>> m_groups;
    QHash<int, LayerGroupRecord *> m_groupsById;
    int m_nextGroupId = 1;
    std::vector<std::unique_ptr<LayerInfoConfig>> m_textureModels;
    QHash<QString, QString> m_coordinateSettings;
    QHash<QString, QString> m_importerSettings;
    QHash<QString, QString> m_valueSettings;
    std::vector<std::unique_ptr<ValueLayerRecord>> m_valueLayers;
    QHash<QString, QString> m_pointCloudSettings;
    QString m_lastError;
};

#endif // MODELINFOFILE_H
