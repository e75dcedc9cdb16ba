// Cls_CodeJock_ColCalc: one column a grid screen offers for calculation in frmCodeJock_ColCalc:
// its item index and caption in the caller's grid, what will be calculated, and the caller's
// distinguisher (0 for a plain column; any other value is what choosing the entry returns).
#pragma once

#include <string>

struct Cls_CodeJock_ColCalc {
  short ColumnIndex = 0;
  std::string ColumnName;
  std::string ColumnDesc;
  short ColumnDiferenciador = 0;
};
