/*
 * Builds two kinds of dialog, a question with one or two buttons and a list of choices, and shows
 * them without blocking. Buttons end a dialog through its accept or reject, and the answer is
 * posted to the current loop rather than given inside the signal. A callback may therefore drop
 * the dialog without destroying it in the middle of its own signal.
 */
#include "runtime/desktop/toolkit/Prompt.h"

#include "runtime/base/Loop.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

namespace runtime {

namespace {

constexpr int MARGIN = 18;
constexpr int MESSAGE_WIDTH = 320;
constexpr QSize CHOICE_SIZE{260, 38};

/// The toolkit's parents own their children.
template <class Child>
Child& addTo(QWidget& parent)
{
    return *std::make_unique<Child>(&parent).release();
}

// The kind decides which signal of the box a press sends: Yes and Ok send accepted, No and Close
// send rejected. With an empty text the button keeps the toolkit's wording for its kind.
void addButton(QDialogButtonBox& buttons, QDialogButtonBox::StandardButton kind, const std::string& text)
{
    auto* button = buttons.addButton(kind);
    button->setIcon({});
    if (!text.empty())
        button->setText(QString::fromStdString(text));
}

void showAbove(QDialog& dialog, QWindow& window)
{
    // Only a dialog that has its native window can be tied to ours.
    dialog.winId();
    dialog.windowHandle()->setTransientParent(&window);
    dialog.show();
}

} // namespace

std::unique_ptr<QDialog> openPrompt(const Prompt& prompt, QWindow& window, Callback<bool> onAnswer)
{
    // A message box would take the dismissal of a prompt with one button for a press of that button.
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QString::fromStdString(prompt.title));

    auto& message = addTo<QLabel>(*dialog);
    // Otherwise the label would guess the format, and a message that looks like markup would lose
    // its tags.
    message.setTextFormat(Qt::PlainText);
    message.setText(QString::fromStdString(prompt.message));
    message.setWordWrap(true);
    message.setMinimumWidth(MESSAGE_WIDTH);

    auto& buttons = addTo<QDialogButtonBox>(*dialog);
    addButton(buttons, prompt.canDecline ? QDialogButtonBox::Yes : QDialogButtonBox::Ok, prompt.acceptText);
    if (prompt.canDecline)
        addButton(buttons, QDialogButtonBox::No, prompt.declineText);

    // A layout made with a widget as its parent becomes that widget's layout, so no setLayout is
    // needed.
    auto& layout = addTo<QVBoxLayout>(*dialog);
    layout.setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    layout.setSpacing(MARGIN);
    layout.addWidget(&message);
    layout.addWidget(&buttons);

    QObject::connect(&buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(&buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    // Accepting, declining, pressing Escape and closing the window all end in this one signal, so
    // one connection covers them. Any result but Accepted gives false, even when the prompt has
    // just an Ok button.
    QObject::connect(dialog.get(), &QDialog::finished, [onAnswer](int result) {
        Loop::current().post([onAnswer, result] { onAnswer(result == QDialog::Accepted); });
    });

    showAbove(*dialog, window);
    return dialog;
}

std::unique_ptr<QDialog> openChoice(
    const std::string& title, const std::vector<std::string>& choices, QWindow& window, Callback<std::size_t> onChoice)
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QString::fromStdString(title));
    auto& layout = addTo<QVBoxLayout>(*dialog);
    layout.setContentsMargins(MARGIN, MARGIN, MARGIN, MARGIN);
    // Keeps the dialog at the size its buttons need, so the user cannot resize it.
    layout.setSizeConstraint(QLayout::SetFixedSize);

    for (std::size_t index = 0; index < choices.size(); ++index) {
        auto& button = addTo<QPushButton>(*dialog);
        // A lone ampersand would mark a shortcut.
        button.setText(QString::fromStdString(choices[index]).replace("&", "&&"));
        button.setMinimumSize(CHOICE_SIZE);
        layout.addWidget(&button);
        // A click closes the dialog and, through the second connection, posts the index, which is
        // captured by value: the second of three buttons reports 1. The callback hangs on the
        // clicks and not on finished, so a dismissal stays silent.
        QObject::connect(&button, &QPushButton::clicked, dialog.get(), &QDialog::accept);
        QObject::connect(&button, &QPushButton::clicked,
            [onChoice, index] { Loop::current().post([onChoice, index] { onChoice(index); }); });
    }

    auto& buttons = addTo<QDialogButtonBox>(*dialog);
    addButton(buttons, QDialogButtonBox::Close, {});
    layout.addSpacing(MARGIN / 2);
    layout.addWidget(&buttons);
    QObject::connect(&buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);

    showAbove(*dialog, window);
    return dialog;
}

} // namespace runtime
