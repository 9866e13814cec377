/*
 * Hands an alert's style, text, box and labels to the toolkit and returns its answer.
 */
#include "files/file_commands.h"
#include "ui/toolkit.h"

namespace veldaru {

int ShowFileAlert(const Alert& alert) {
  return ui::ShowAlertBox(alert.style, alert.text, alert.box.top, alert.box.left, alert.box.bottom,
                          alert.box.right, alert.label1, alert.label2, alert.label3);
}

}  // namespace veldaru
