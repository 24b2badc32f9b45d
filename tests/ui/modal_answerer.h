// Answers the next modal dialog of a test from inside its event loop: records what it
// showed, then acts on it (press a button, a key, or close it).
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>

namespace tavrel::testing {

class ModalAnswerer {
public:
    explicit ModalAnswerer(std::function<void(QWidget&)> answer) : answer_(std::move(answer))
    {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible()) {
                return;
            }
            timer_.stop();
            ++answered;
            answer_(*modal);
        });
        timer_.start();
    }

    int answered = 0;

private:
    std::function<void(QWidget&)> answer_;
    QTimer timer_;
};

// What an error dialog showed.
struct SeenDialog {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Records an error dialog and clicks its button with the given text.
inline std::function<void(QWidget&)> ClickButton(SeenDialog& seen, const QString& buttonText)
{
    return [&seen, buttonText](QWidget& widget) {
        auto& box = dynamic_cast<QMessageBox&>(widget);
        seen = {box.windowTitle(), box.text(), box.icon()};
        for (QAbstractButton* button : box.buttons()) {
            if (button->text() == buttonText) {
                button->click();
                return;
            }
        }
        box.reject();
    };
}

} // namespace tavrel::testing
