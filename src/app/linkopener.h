#ifndef LINKOPENER_H
#define LINKOPENER_H

#include <QString>

class AnalysisModel;
class MainWindow;
class QWidget;

// Opens files named by data (markers, information boxes, table cells) with
// the desktop's default application, only after the name is resolved to an
// existing file, and asks first when the file could run as a program.
namespace LinkOpener {

// The existing file a link name stands for: an absolute name as given (a
// drive-letter name is foreign here), a relative one inside folder with case
// ignored. Empty when there is no such file or the name leaves the folder.
QString resolve(const QString &folder, const QString &name);

// For a relative name of a model read from a project, the copy of the project's entry
// of that name extracted to the temporary folder (asking the archive's password as a
// project read does, through owner when there is one). Empty when the model is no
// project's or the project holds no such entry; SwException when the project cannot
// be read.
QString projectCopy(MainWindow *owner, AnalysisModel *model, const QString &name);

// True for files with the executable bit and for script and installer types.
bool mayRun(const QString &path);

enum Result { Opened, Declined, Failed };

// Opens an existing file; a file that may run is opened only when the user
// agrees. Failed when the file is missing or the desktop did not open it.
Result open(QWidget *parent, const QString &path);

} // namespace LinkOpener

#endif // LINKOPENER_H
