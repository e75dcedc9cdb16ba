// The promissory notes of an issued document's receivables whose payment type prints them:
// each receivable gets its amount in words (`tore_extenso`, in one transaction), then the notes
// ("Finance_Promissoria.rpt") and, when the report folder holds one, the confession-of-debt
// term ("Termo_Confissao_Dvida.rpt") are previewed, after the commit.
#pragma once

#include <string>

namespace fiscal {

// The selection formula of a report over one document's rows: the key as a formula text, its
// quotes doubled.
std::string formula_text(const std::string& text);

}  // namespace fiscal
