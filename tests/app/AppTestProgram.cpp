// The application-shell tests run inside a started toolkit (under Xvfb),
// with the application object in place but its start-up not run.
#include "app/TolvaneApp.h"
#include "tests/support/WxTestMain.h"

namespace {

const tvtest::WxTestProgram kProgram({[] { return new CTolvaneApp; }, {}, true});

}  // namespace
