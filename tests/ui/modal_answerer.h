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
    // `ready`: acts only once this holds of the dialog, looking on every pass of the event
    // loop, so that a test acts as early as a person could on what the dialog shows.
    explicit ModalAnswerer(std::function<void(QWidget&)> answer,
                           std::function<bool(QWidget&)> ready = nullptr)
        : answer_(std::move(answer)), ready_(std::move(ready))
    {
        timer_.setInterval(ready_ ? 0 : 10);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible() || (ready_ && !ready_(*modal))) {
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
    std::function<bool(QWidget&)> ready_;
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
