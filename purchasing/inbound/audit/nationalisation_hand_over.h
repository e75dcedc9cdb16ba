// What the nationalisation screen hands to the manual fiscal document, which issues the inbound
// document: the lines of the ticked purchase-order items (one per run of rows of one product),
// the receipts of every ticked item, and the header choices. The manual document installs the
// hand-over into the session; until it is installed the screen says it is not available.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "purchasing/inbound/audit/Cls_DI.h"

namespace purchasing::nationalisation {

// One nationalisation line: a document line, or a receipt (which carries only the item, the
// product and the quantity received in the order's unit).
struct Cls_Nacionalization {
  double ICMS_Aliquota = 0, ICMS_Base_Valor = 0, ICMS_Valor = 0;
  double IPI_Aliquota = 0, IPI_Valor = 0;
  double PIS_Aliquota = 0, PIS_Base_Valor = 0, PIS_Valor = 0;
  double COFINS_Aliquota = 0, COFINS_Base_Valor = 0, COFINS_Valor = 0;
  double II_Base_Valor = 0, II_DA = 0, II_IOF = 0, II_Valor = 0;
  std::shared_ptr<import::Cls_DI> Declaracoes_DI;
  double Multiplicador_Mascara = 0;
  std::string CST_ICMS_A, CST_ICMS_B, CST_PIS, CST_COFINS, CST_IPI;
  std::string Prod_Desc, Docu_numb, Prod_Code;
  double Qtde_Recebida_Mascarada = 0;
  std::string Unidade;
  double Qtde = 0, Qtde_Recebida = 0;
  double Unitario_Estrangeiro = 0, Unitario_Local = 0;
  bool Alterar_Custo = false;
  std::string Buoi_Pkey, Prod_Pkey;
  // Of the line's product, read for the hand-over.
  std::string NCM, Ficha_Tecnica;
};

struct HandOver {
  std::string supplier_code;  // the supplier's key without its two-character prefix
  std::string movement_code;  // the four-character movement code chosen
  std::string series_key;     // the series key chosen, trimmed
  std::string cfop;           // `moty_cfop_ouco` of the movement type, for every item
  std::vector<Cls_Nacionalization> lines;
  std::vector<Cls_Nacionalization> receipts;
};

struct NationalisationServices {
  // Fills a fresh manual document with the hand-over and shows it; false when the open manual
  // document was kept (its closing question answered No) and nothing was handed over.
  std::function<bool(const HandOver&)> hand_over;
};
NationalisationServices& nationalisation_services();

}  // namespace purchasing::nationalisation
