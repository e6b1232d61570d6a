/*
 * Keeps one handler for the whole process and turns a failed check into a call to it, then an
 * exception.
 */
#include "base/errors.h"

#include <string>

namespace obk {

namespace {
FatalHandler installed_handler = nullptr;
}  // namespace

// The text reads "module/line". The module pointer itself is kept, so its string must outlive the
// exception.
FatalError::FatalError(const char* module_name, long line_number)
    : std::runtime_error(std::string(module_name) + "/" + std::to_string(line_number)),
      module(module_name), line(line_number) {}

void set_fatal_handler(FatalHandler handler) {
    installed_handler = handler;
}

FatalHandler fatal_handler() {
    return installed_handler;
}

void fail(int message, const char* module, long line) {
    if (installed_handler != nullptr) {
        installed_handler(message, module, line);
    }
    throw FatalError(module, line);
}

}  // namespace obk
