/*
 * Builds a modal name prompt in code: a label, a line edit and OK and Cancel buttons. okClicked
 * checks the typed name against emptiness and against the list from setUnusableNames, and accepts
 * only when both checks pass, so name() is meant to be read after exec returns Accepted.
 */
#include "inputnamedialog.h"

#include "messageboxes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

InputNameDialog::InputNameDialog(const QString &title, QWidget *parent)
    : QDialog(parent)
{
    m_promptLabel = new QLabel(this);
    m_lineEdit = new QLineEdit(this);
    m_lineEdit->setMinimumWidth(200);

    auto *okButton = new QPushButton(tr("OK"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    // As the default button, OK also takes Enter and so runs the same checks.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &InputNameDialog::okClicked);
    auto *cancelButton = new QPushButton(tr("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(10);
    buttons->addWidget(okButton);
    buttons->addSpacing(10);
    buttons->addWidget(cancelButton);
    buttons->addStretch(10);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_promptLabel);
    layout->addWidget(m_lineEdit);
    layout->addLayout(buttons);

    setWindowTitle(title);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setItemName(tr("Name"));
}

void InputNameDialog::setItemName(const QString &itemName)
{
    m_itemName = itemName;
    // "%0" is replaced by the item name, e.g. "Please type the Name."
    m_promptLabel->setText(tr("Please type the %0.").replace(QLatin1String("%0"), itemName));
}

void InputNameDialog::setName(const QString &name)
{
    m_lineEdit->setText(name);
    m_lineEdit->selectAll();
}

void InputNameDialog::setUnusableNames(const QStringList &names)
{
    m_unusableNames = names;
}

QString InputNameDialog::name() const
{
    return m_name;
}

void InputNameDialog::okClicked()
{
    // The text is stored before the checks, so after a refused attempt name() returns the refused
    // text.
    m_name = m_lineEdit->text();
    if (m_name.isEmpty()) {
        showWarning(this, tr("Please type the %0.").replace(QLatin1String("%0"), m_itemName),
                    applicationTitle);
        return;
    }
    // The match is case-sensitive: with "Layer" unusable, "layer" is accepted.
    if (m_unusableNames.contains(m_name, Qt::CaseSensitive)) {
        showWarning(this, tr("This %0 can not be used.").replace(QLatin1String("%0"), m_itemName),
                    applicationTitle);
        return;
    }
    accept();
}
