#ifndef INPUTNAMEDIALOG_H
#define INPUTNAMEDIALOG_H

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;

// Asks for a name; refuses an empty one and the names already in use.
class InputNameDialog : public QDialog
{
    Q_OBJECT

public:
    InputNameDialog(const QString &title, QWidget *parent);

    void setItemName(const QString &itemName);
    void setName(const QString &name);
    void setUnusableNames(const QStringList &names);
    QString name() const;

public slots:
    void okClicked();

private:
    QLineEdit *m_lineEdit;
    QLabel *m_promptLabel;
    QString m_name;
    QString m_itemName;
    QStringList m_unusableNames;
};

#endif // INPUTNAMEDIALOG_H
