/*
 * Shows the server's errorMessage in a dialog over the given parent, under the shared notification
 * title.
 */
#include "games/tienlen/ServerErrorDialog.h"

#include <string>

#include "core/ConstString.h"
#include "core/DialogFactory.h"
#include "net/connection_object.h"

namespace shedding {

void showServerError(engine::Node* parent, const connection_object& obj) {
    const ConstString* texts = ConstString::getInstance();
    // Serves as both callbacks, so either answer just removes the dialog; the string argument is
    // ignored.
    auto close = [](DialogFactory* dialog, std::string) { dialog->remove(); };
    auto* dialog = new DialogFactory(parent, 1001, true, texts->getString(texts->NOTIFYCATION),
                                     *obj.getString("errorMessage"), 0, close, close);
    dialog->show();
}

}  // namespace shedding
