// Message boxes and file dialogs answered as a test scripts them.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "platform/file_dialog.h"
#include "platform/message_box.h"

// A message box hook that hands each box to `record` and answers it with the
// next of `answers`, or with `otherwise` once they are used up.
inline qv::MessageBoxHook AnswerInTurn(std::deque<int>& answers, int otherwise,
                                       std::function<void(const qv::MessageBoxRequest&)> record)
{
    return [&answers, otherwise, record = std::move(record)](const qv::MessageBoxRequest& request) {
        record(request);
        if (answers.empty())
            return otherwise;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    };
}

// A file dialog hook that hands each request to `record` and chooses
// `chosen` (the test may change it between dialogs), or cancels while it is
// empty.
inline qv::FileDialogHook ChooseFile(const std::string& chosen,
                                     std::function<void(const qv::FileDialogRequest&)> record = {})
{
    return [&chosen, record = std::move(record)](const qv::FileDialogRequest& request, std::string& path) {
        if (record)
            record(request);
        if (chosen.empty())
            return false;
        path = chosen;
        return true;
    };
}
