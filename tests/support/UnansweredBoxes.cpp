/*
 * Registers a googletest listener whose message-box handler, installed at program start and
 * dropped at program end, fails whichever test raises an unanswered box and answers that box as
 * Escape would.
 */
#include "tests/support/UnansweredBoxes.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/msgbox/MessageBox.h"

namespace tvtest {

namespace {

// Holds the failing handler from the first test to the last.
class UnansweredBoxes : public ::testing::EmptyTestEventListener {
    void OnTestProgramStart(const ::testing::UnitTest&) override
    {
        m_scope = std::make_unique<ScopedMessageBoxHandler>([](const MessageBoxCall& call) {
            ADD_FAILURE() << "a message box that no test answers: \"" << call.caption << "\": "
                          << call.text;
            return MessageBoxEscapeAnswer(call.type);
        });
    }

    void OnTestProgramEnd(const ::testing::UnitTest&) override { m_scope.reset(); }

    std::unique_ptr<ScopedMessageBoxHandler> m_scope;
};

}  // namespace

// Googletest owns and deletes the appended listener, so the bare new is not leaked.
void FailUnansweredMessageBoxes()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnansweredBoxes);
}

}  // namespace tvtest
