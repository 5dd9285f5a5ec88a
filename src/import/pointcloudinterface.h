#ifndef POINTCLOUDINTERFACE_H
#define POINTCLOUDINTERFACE_H

#include "sourceinterface.h"

#include <memory>

class ElementLayer;
class ModelInfoFile;
class QIODevice;

// Point clouds as text, one point "x,y,z,red,green,blue" a line, with the reading
// options (first column y, keep every N-th point) kept in the model's settings.
class PointCloudInterface : public SourceInterface
{
    Q_OBJECT

public:
    static constexpr qint64 MaxEntrySize = qint64(1) << 30;

    // Without registering, the model read stays with the importer (model(), takeModel()).
    explicit PointCloudInterface(MainWindow *owner, bool registerModel = true);
    ~PointCloudInterface() override;

    int sourceType() const override;
    void readFromArchive(QuaZip *archive, const QString &entryName,
                         const QString &projectPath, const char *password,
                         bool fromEmbeddedProject) override;
    void readFile(const QString &path) override;

    // True when no settings file lies beside the data: the options must be asked.
    virtual bool needsFormatSelection(const QString &path) const;
    virtual void setSwitchXY(bool switchXY);
    // Below 1 counts as 1.
    virtual void setThinning(int n);
    bool switchXY() const { return m_switchXY; }
    int thinning() const { return m_thinning; }

protected:
    // Reads the device into a new model in m_model; throws SwException.
    virtual void readPoints(QIODevice *device, const QString &path, const QString &projectPath);
    // Every one of the model's first count nodes as a point of the layer.
    static void setAllPoints(ElementLayer *layer, unsigned int count);
    virtual QString openFailureText() const;
    // Ends a read that found no point: the progress is closed and message thrown.
    [[noreturn]] void refuseEmpty(const QString &message);

    bool m_switchXY = false;
    int m_thinning = 1;

private:
    // The settings beside the data decide the options; without them the options
    // given are written into new settings.
    std::unique_ptr<ModelInfoFile> optionsFromFile(const QString &path);
    std::unique_ptr<ModelInfoFile> optionsFromArchive(QuaZip *archive, const QString &entryName,
                                                      const char *password);
    std::unique_ptr<ModelInfoFile> takeOptions(std::unique_ptr<ModelInfoFile> settings);
    void finishRead(std::unique_ptr<ModelInfoFile> settings);
    void readWithSettings(QIODevice *device, const QString &path, const QString &projectPath,
                          std::unique_ptr<ModelInfoFile> settings, bool fromEmbeddedProject);

    bool m_registerModel;
    // The read ended because the data held no points.
    bool m_nothingToShow = false;
};

#endif // POINTCLOUDINTERFACE_H
