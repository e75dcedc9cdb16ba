// Cls_Relato_Equifax: writes the credit bureau's positive-data file of a period: one line per
// receivable issued in the period and still open, or settled in it (387 characters for a
// company, 353 for a person; Windows-1252, CR LF), with the customer's identification, billing
// address, contacts and customer-since month, and the title's number, values and dates. The
// file appears whole or not at all; the titles left out for a registration number that is not
// a valid CNPJ or CPF are counted.
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace finance::bureau {

// The statement that reads the file's titles with their customers, first sales and payments:
// $1 the first day, $2 the day after the last.
const char* equifax_selection_sql();

class Cls_Relato_Equifax {
 public:
  // False when no title was selected (no file) or the file could not be written (said so).
  bool MakeFile(const std::string& sFilePath, const vb::DateTime& dDataInicial,
                const vb::DateTime& dDataFinal, bool bDebitoPendente);
  // The titles of the last file left out for an invalid CNPJ or CPF.
  int Skipped() const { return skipped_; }

 private:
  int skipped_ = 0;
};

}  // namespace finance::bureau
