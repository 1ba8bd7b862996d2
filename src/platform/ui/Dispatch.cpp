#include "platform/ui/Dispatch.h"

#include <new>

#include "platform/ui/Error.h"
#include "platform/ui/Modal.h"

namespace ui {

void Dispatch(QWidget* parent, const std::function<void()>& command) {
    try {
        command();
    } catch (const EPlatformError& error) {
        ShowException(parent, error.Message());
    } catch (const std::bad_alloc&) {
        ShowException(parent, QStringLiteral("Nicht genügend Arbeitsspeicher."));
    } catch (const std::exception& error) {
        ShowException(parent, QString::fromUtf8(error.what()));
    }
}

}  // namespace ui
