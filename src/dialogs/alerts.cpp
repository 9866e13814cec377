/*
 * Hands an Alert's style, text, box and labels to the toolkit and passes the button number back; a
 * number that has no message shows nothing and gives 0.
 */
#include "dialogs/alerts.h"

#include <optional>

#include "programming/messages.h"
#include "programming/programming_data.h"
#include "ui/toolkit.h"

namespace veldaru {

int ShowAlert(const Alert& alert) {
  return ui::ShowAlertBox(alert.style, alert.text, alert.box.top, alert.box.left, alert.box.bottom,
                          alert.box.right, alert.label1, alert.label2, alert.label3);
}

int ShowMessage(int n) {
  const std::optional<Alert> message = NumberedMessage(n);
  return message ? ShowAlert(*message) : 0;
}

}  // namespace veldaru
