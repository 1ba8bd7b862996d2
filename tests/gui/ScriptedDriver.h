#pragma once
// Answers the program's prompts from a script and records what the user would have seen.

#include <gtest/gtest.h>

#include <QDialog>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Modal.h"

class TScriptedDriver : public ui::TModalDriver {
  public:
    TScriptedDriver() { ui::SetModalDriver(this); }
    ~TScriptedDriver() override {
        ui::SetModalDriver(nullptr);
        EXPECT_TRUE(answers.empty()) << "unused message answers";
        EXPECT_TRUE(saveAnswers.empty()) << "unused save dialog answers";
        EXPECT_TRUE(openAnswers.empty()) << "unused open dialog answers";
        EXPECT_TRUE(fontAnswers.empty()) << "unused font dialog answers";
        EXPECT_TRUE(printAnswers.empty()) << "unused print dialog answers";
        EXPECT_TRUE(printerSetupAnswers.empty()) << "unused printer set-up answers";
    }

    // Boxes with only "OK" need no answer; questions take the next one.
    ui::TModalResult Message(const ui::TMessage& message) override {
        messages.push_back(message);
        RunWhileOpen();
        if (message.buttons == ui::TMsgDlgButtons::mbOK) return ui::TModalResult::mrOk;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << message.text.toStdString();
            return ui::TModalResult::mrCancel;
        }
        const ui::TModalResult answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<ui::TFileDialogAnswer> OpenFile(const ui::TFileDialogRequest& request) override {
        openRequests.push_back(request);
        RunWhileOpen();
        return Next(openAnswers, "open dialog");
    }

    std::optional<ui::TFileDialogAnswer> SaveFile(const ui::TFileDialogRequest& request) override {
        saveRequests.push_back(request);
        RunWhileOpen();
        return Next(saveAnswers, "save dialog");
    }

    // The form is shown, as a modal run would, so it fills itself; the script then acts on
    // its controls, and whatever is still open afterwards is closed as if cancelled.
    int ShowModal(QDialog& form) override {
        form.setResult(QDialog::Rejected);
        form.show();
        RunWhileOpen();
        if (forms.empty()) {
            ADD_FAILURE() << "unexpected form: " << form.objectName().toStdString();
            form.hide();
            return QDialog::Rejected;
        }
        auto script = forms.front();
        forms.pop_front();
        const int result = script(form);
        form.hide();
        return result;
    }

    std::optional<QFont> ChooseFont(const QFont& initial) override {
        fontRequests.push_back(initial);
        RunWhileOpen();
        if (fontAnswers.empty()) {
            ADD_FAILURE() << "unexpected font dialog";
            return {};
        }
        const std::optional<QFont> answer = fontAnswers.front();
        fontAnswers.pop_front();
        return answer;
    }

    // The answer is the range chosen, or nullopt for "Abbrechen".
    std::optional<ui::TPrintRange> PrintDialog(QPrinter&) override {
        ++printDialogs;
        RunWhileOpen();
        return Next(printAnswers, "print dialog");
    }

    bool PrinterSetupDialog(QPrinter& printer) override {
        RunWhileOpen();
        if (printerSetupAnswers.empty()) {
            ADD_FAILURE() << "unexpected printer set-up";
            return false;
        }
        auto answer = printerSetupAnswers.front();
        printerSetupAnswers.pop_front();
        return answer(printer);
    }

    QStringList Texts() const {
        QStringList texts;
        for (const ui::TMessage& m : messages) texts << m.text;
        return texts;
    }

    std::deque<ui::TModalResult> answers;
    std::deque<std::optional<ui::TFileDialogAnswer>> openAnswers;
    std::deque<std::optional<ui::TFileDialogAnswer>> saveAnswers;
    std::deque<std::function<int(QDialog&)>> forms;
    std::deque<std::optional<QFont>> fontAnswers;  // none: cancelled
    std::vector<QFont> fontRequests;               // the preset font of each showing
    std::deque<std::optional<ui::TPrintRange>> printAnswers;
    std::deque<std::function<bool(QPrinter&)>> printerSetupAnswers;  // as the user sets it up
    int printDialogs = 0;
    std::vector<ui::TMessage> messages;
    std::vector<ui::TFileDialogRequest> openRequests;
    std::vector<ui::TFileDialogRequest> saveRequests;
    // What happens while the next prompt of any kind is open, as a user or another program
    // could make it happen in the prompt's event loop.
    std::function<void()> whileNextPromptIsOpen;

  private:
    void RunWhileOpen() {
        if (auto work = std::exchange(whileNextPromptIsOpen, nullptr)) work();
    }

    template <typename T>
    static std::optional<T> Next(std::deque<std::optional<T>>& queue, const char* what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return {};
        }
        std::optional<T> answer;
        answer.swap(queue.front());
        queue.pop_front();
        return answer;
    }
};
