// The printed series "1" to "5" without a template of their own: each series routine picks,
// by the installation (the upper-cased name of the database chosen at login), the rental
// invoice "Fatura de Locação de Bens Móveis", the same invoice with its instalments, nothing,
// or a warning that no invoice layout is configured. The output file the print dialog passes
// is not used: the rental invoice is always previewed.
#pragma once

#include <string>

namespace invoicing::Mod_NotaFiscalOCX {

// True when the installation's choice counts as printed; false after the warning (nothing
// written) and for the installations whose choice is not to print.
bool Print_NF_Serie1(const std::string& sFiou_Pkey, const std::string& sOutput);
bool Print_NF_Serie2(const std::string& sFiou_Pkey, const std::string& sOutput);
bool Print_NF_Serie3(const std::string& sFiou_Pkey, const std::string& sOutput);
bool Print_NF_Serie4(const std::string& sFiou_Pkey, const std::string& sOutput);
bool Print_NF_Serie5(const std::string& sFiou_Pkey, const std::string& sOutput);

// Previews "Fiscal_Document_Out_Fatura.rpt" for the document; a document without a number
// bears the number being printed (zero-filled to 10) during the preview only. Always true.
bool Print_Fatura_Locacao(const std::string& sFiou_Pkey, const std::string& sOutput);
// The same with "f_dup_vencto_N" and "f_dup_valor_N" for every receivable title, by due date.
bool Print_Fatura_Locacao_Duplicatas(const std::string& sFiou_Pkey, const std::string& sOutput);

// The series routine of series 1 to 5; false for any other number.
bool print_series(int series, const std::string& sFiou_Pkey, const std::string& sOutput);

}  // namespace invoicing::Mod_NotaFiscalOCX
