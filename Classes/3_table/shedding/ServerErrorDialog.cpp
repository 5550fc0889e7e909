/*
 * Builds a dialog on the parent and shows it; both callbacks are the same lambda, which removes
 * the dialog it is given, so the caller has nothing to keep or close.
 */
#include "3_table/shedding/ServerErrorDialog.h"

#include <string>

#include "5_services/ConstString.h"
#include "5_services/dialogs/DialogFactory.h"
#include "7_wire/connection_object.h"

namespace shedding {

void showServerError(engine::Node* parent, const connection_object& obj) {
    const ConstString* texts = ConstString::getInstance();
    auto close = [](DialogFactory* dialog, std::string) { dialog->remove(); };
    auto* dialog = new DialogFactory(parent, 1001, true, texts->getString(texts->NOTIFYCATION),
                                     *obj.getString("errorMessage"), 0, close, close);
    dialog->show();
}

}  // namespace shedding
