// The entry form's grid columns, pending-entry kinds and the line and tax values its item
// routines hand each other (frmPedVenda and its files, and the forms that read its grids).
#pragma once

#include <string>

#include "platform/vb/datetime.h"

namespace sales {

// Column indexes of the item grid.
struct item_col {
  static constexpr int Codigo = 0, RefCliente = 1, Produto = 2, UN = 3, Qtde = 4, Convertido = 5,
                       Cancelado = 6, PrecoMoeda = 7, Cotacao = 8, PrecoLista = 9, Desconto = 10,
                       Unitario = 11, SubTotal = 12, ICMS = 13, BaseICMS = 14, IVA = 15,
                       BaseST = 16, ValorST = 17, IPI = 18, TotalComImpostos = 19, Entrega = 20,
                       PedCliente = 21, ItemPC = 22, Memo = 23, MemoEmbalagem = 24,
                       DescTecnica = 25, Almoxarifado = 26, FreteRat = 27, DespRat = 28,
                       SeguroRat = 29, DescontoRat = 30, BaseICMSValor = 31, ValorICMS = 32,
                       BaseIPI = 33, ValorIPI = 34, Projeto = 35, ProdKey = 36, ItemKey = 37,
                       Composicao = 38, ListaPreco = 39, FichaTecnica = 40, Servico = 41,
                       AlmxKey = 42, KitPai = 43, KitChave = 44, KitPaiQtde = 45, Joke01 = 46,
                       Count = 66;
};
// Kinds of the pending entries the form raises: released by a manager, or not permitted.
struct pending_kind {
  static constexpr int Authorise = 1, Block = 2;
};
// Column indexes of the installment grid.
struct dup_col {
  static constexpr int Dias = 0, Vencimento = 1, Valor = 2, Perc = 3, TipoPagamento = 4;
};

// What one new item line carries (the arguments of Add_Item_Row).
struct ItemLine {
  std::string code, description;
  double qty = 0, discount = 0, icms = 0, icms_base = 0, ipi = 0, total = 0, total_taxes = 0;
  vb::DateTime delivery_date;
  int delivery_days = 0;
  std::string customer_order;
  double unit_price = 0, list_price = 0;
  int price_list = 0;
  std::string product_key, composition_key, sheet_key;
  double foreign_price = 0, exchange_rate = 0;
  std::string memo, packaging_memo;
  double mva = 0, st_base = 0, st_value = 0;
  std::string warehouse_key, item_pc, kit_product, kit_key;
  double kit_qty = 0;
  double joke[20] = {};
};

// What Calculate_Item_Taxes gives back for one line.
struct ItemTaxes {
  double unit_price = 0, discount = 0, total = 0, ipi_value = 0, total_taxes = 0, st_value = 0,
         st_base = 0, mva = 0, icms = 0;
};

}  // namespace sales
