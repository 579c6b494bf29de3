#pragma once
// Sees every message box the program opens and answers it with OK, so that a
// test never blocks on a modal box. The boxes are real QMessageBoxes running
// their own modal loop; this only watches for them being shown.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    bool applicationModal = false;
};

class MessageBoxes : public QObject
{
public:
    MessageBoxes() { qApp->installEventFilter(this); }
    ~MessageBoxes() override { qApp->removeEventFilter(this); }

    QList<SeenBox> seen;
    // Runs while a box is open, before it is answered.
    std::function<void(const SeenBox&)> whileOpen;

    QStringList texts() const
    {
        QStringList out;
        for (const SeenBox& b : seen)
            out << b.text;
        return out;
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto* box = qobject_cast<QMessageBox*>(object)) {
                SeenBox b{box->windowTitle(), box->text(), box->icon(), box->standardButtons(),
                          box->isModal() && box->windowModality() == Qt::ApplicationModal};
                seen << b;
                if (whileOpen)
                    whileOpen(b);
                QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
            }
        }
        return QObject::eventFilter(object, event);
    }
};
