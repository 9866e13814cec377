// The File menu's commands on data files: Load (F4), Save (F2) and Delete.
#pragma once

namespace veldaru {

void LoadDataFile();
void SaveDataFile();
void DeleteDataFile();

}  // namespace veldaru
