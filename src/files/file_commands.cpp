#include "files/file_commands.h"

namespace veldaru {

// The commands' dialogs are still to come; until then they do nothing.
void LoadDataFile() {}
void SaveDataFile() {}
void DeleteDataFile() {}

}  // namespace veldaru
