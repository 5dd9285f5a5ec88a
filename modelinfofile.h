/*
 * Declares a reader of key-value settings: load() fills two lower-cased tables, value() and
 * colorValue() read the view table, and pointCloudValue() reads the cloud table.
 */
#ifndef MODELINFOFILE_H
#define MODELINFOFILE_H
#include <QColor>
#include <QHash>
#include <QVariant>
class AnalysisModel;
class ModelInfoFile
{
public:
    /* The owner is only stored and handed back by model(). */
    explicit ModelInfoFile(AnalysisModel *owner = nullptr) : m_model(owner) {}
    AnalysisModel *model() const { return m_model; }
    void load(const QByteArray &data);
    QVariant value(const QString &key, const QVariant &defaultValue) const;
    QColor colorValue(const QString &key, const QColor &defaultColor) const;
    QVariant pointCloudValue(const QString &key, const QVariant &defaultValue);
private:
    AnalysisModel *m_model;
    /* Keys are lower-cased; each list holds a line's fields from the third onward. */
    QHash<QString, QStringList> m_view, m_cloud;
};
#endif
