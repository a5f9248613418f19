#include "support/recording_frontend.h"

#include "gamefile/cp1251.h"

namespace testing_support {

void RecordingFrontend::ShowMessage(const std::string& text, const std::string& title,
                                    orb::MessageIcon icon) {
    messages.push_back({gamefile::Utf8FromCp1251(text), gamefile::Utf8FromCp1251(title), icon});
}

void RecordingFrontend::ShowScriptError(int code, const std::string& report) {
    errorCodes.push_back(code);
    errorReports.push_back(gamefile::Utf8FromCp1251(report));
}

} // namespace testing_support
