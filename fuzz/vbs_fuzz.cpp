// Any text given to the script engine compiles and runs, or fails with an
// error of its own; nothing crashes, hangs or leaks.
#include "player/script/vbs_errors.h"
#include "player/script/vbs_interpreter.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    orb::vbs::Interpreter in;
    in.SetTimeout(std::chrono::milliseconds(20));
    try {
        in.AddCode(text);
    } catch (const orb::vbs::VbsError&) {
    }
    try {
        in.Evaluate(text);
    } catch (const orb::vbs::VbsError&) {
    }
    return 0;
}
