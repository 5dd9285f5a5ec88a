#ifndef MODELINFOFILE_H
#define MODELINFOFILE_H

class AnalysisModel;

// A model's display-settings file held in memory.
class ModelInfoFile
{
public:
    explicit ModelInfoFile(AnalysisModel *owner = nullptr);
    ~ModelInfoFile();

    AnalysisModel *model() const { return m_model; }

private:
    AnalysisModel *m_model;
};

#endif // MODELINFOFILE_H
