#ifndef ENTERKEY_H
#define ENTERKEY_H

#include <QPushButton>
#include <QStringList>
#include <QTest>

// The object names of the push buttons of the field's window that Enter in
// the field clicked. Keep a ModalAnswerer alive: a clicked button may open a
// modal dialog.
inline QStringList buttonsEnterClicks(QWidget *field)
{
    QStringList clicked;
    QList<QMetaObject::Connection> connections;
    for (QPushButton *button : field->window()->findChildren<QPushButton *>()) {
        connections << QObject::connect(button, &QPushButton::clicked,
                                        [&clicked, button] { clicked << button->objectName(); });
    }
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    for (const QMetaObject::Connection &connection : connections)
        QObject::disconnect(connection);
    return clicked;
}

#endif // ENTERKEY_H
