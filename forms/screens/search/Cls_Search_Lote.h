// Cls_Search_Lote: the lot search (frmSearch_Lote) of a product in a warehouse, optionally with
// the lots of its technical-sheet components. After a search that chose a lot, Lote_Numero
// (trimmed), Lote_Comprimento and Lote_Largura describe it; otherwise Lote_Numero is empty.
#pragma once

#include <string>

class Cls_Search_Lote {
 public:
  // True when a lot was chosen.
  bool ShowSearch(const std::string& sProd_Pkey, bool bHerdar_Lote_Filho,
                  const std::string& sAlmx_Pkey);

  const std::string& Lote_Numero() const { return lote_numero_; }
  double Lote_Comprimento() const { return lote_comprimento_; }
  double Lote_Largura() const { return lote_largura_; }
  // The product of the chosen lot: no search fills it.
  const std::string& Lote_Prod_Pkey() const { return lote_prod_pkey_; }

 private:
  std::string lote_numero_;
  double lote_comprimento_ = 0;
  double lote_largura_ = 0;
  std::string lote_prod_pkey_;
};
