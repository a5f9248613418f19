// The editor's modal dialogs: those both programs show. Each runs its own
// event loop; tests answer them by finding the active modal widget.
#pragma once

#include "qt_common/dialogs.h"

namespace kiln::ui {

class Dialogs : public qt_common::Dialogs {
public:
    using qt_common::Dialogs::Dialogs;
};

} // namespace kiln::ui
