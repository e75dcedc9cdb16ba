// The Tolva installation's price formation of the whole document: the user's pricing mode from
// his groups, every line handed to the formation dialog with its inputs (extension numbers 1 to
// 9), and, once accepted, the lines the user changed take their new unit price and inputs and
// are taxed again; then the totals and installments.
#include <memory>

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_work.h"
#include "core/money/Cls_Monetary.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/price_formation_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/screens/order_entry/pricing/frmFormar_Preco_Venda_Tolva_Multiplo.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

namespace {

// The item members that carry extension numbers 1 to 9, in that order.
double* inputs(Cls_Formar_Preco_TOLVAFIRE_Item& i, int n) {
  double* members[] = {
      &i.Entrada_Custo_Net_Fabricante, &i.Entrada_Fator_Importacao,  &i.Entrada_Markup,
      &i.Entrada_Cotacao_Moeda,        &i.Entrada_Margem_Negociacao, &i.Entrada_Perc_Comissao_V1,
      &i.Entrada_Perc_Comissao_V2,     &i.Entrada_Perc_Comissao_V3,  &i.Entrada_Perc_Comissao_V4};
  return members[n - 1];
}

}  // namespace

void frmPedVenda::Price_Items_Tolva() {
  const bool exporting = chkExportacao.Value() == 1;
  Marn_Generic::BeginWork("Aguarde...");
  const std::string free_group = Marn_Generic::GetSetting("TOLVAFIRE_FORM_PRECO_LIVRE");
  const bool free_mode = oe::user_in_group(Session().UserKey, free_group);
  const bool restricted =
      !free_mode && oe::user_in_group(Session().UserKey,
                                      Marn_Generic::GetSetting("TOLVAFIRE_FORM_PRECO_RESTRITO"));
  const double base_quotation =
      Cls_Monetary().GetLastQuotation("002", Marn_Generic::GetServerDate()).to_double();
  auto dialog = std::make_unique<frmFormar_Preco_Venda_Tolva_Multiplo>();
  dialog->Load();
  dialog->Modo_Exportacao = exporting;
  dialog->Grupo_Livre = free_group;
  dialog->Inicializar_Parametros();
  const std::vector<ui::ReportRecord*> lines = item_rows_in_order();
  for (const ui::ReportRecord* r : lines) {
    Cls_Formar_Preco_TOLVAFIRE_Item item;
    for (int n = 1; n <= 9; ++n) *inputs(item, n) = number(*r, item_col::Joke01 + n - 1);
    item.Entrada_Autorizado_Livre = free_mode;
    item.Entrada_Autorizado_Restrito = restricted;
    item.Entrada_Cotacao_Base = base_quotation;
    item.Entrada_Cust_Pkey = customer_key();
    item.Entrada_Moty_Pkey = movement_key();
    item.Entrada_Prod_Pkey = vb::Trim(text(*r, item_col::ProdKey));
    const oe::TolvaProduct product = oe::tolva_product(item.Entrada_Prod_Pkey);
    item.Entrada_CST_Origem = product.tax_origin;
    item.Entrada_Markup_Base = read_number(vb::Format(product.family_markup, "General Number"));
    item.Entrada_Codigo = text(*r, item_col::Codigo);
    item.Entrada_Descricao = text(*r, item_col::Produto);
    item.Entrada_UN = text(*r, item_col::UN);
    item.Entrada_Quantidade = r->Item(item_col::Qtde).Caption();
    item.Entrada_ICMS_Perc_Aliq = number(*r, item_col::ICMS);
    item.Saida_ICMS_Perc_BC = number(*r, item_col::BaseICMS);
    item.Entrada_ICMS_Perc_Aliq_Efetiva = 0;
    item.Entrada_PIS_COFINS_Perc_Aliq = 9.25;
    (exporting ? item.Saida_Preco_Venda_EX : item.Saida_Preco_Venda_Nacional) =
        number(*r, item_col::Unitario);
    dialog->Adicionar(std::move(item));
  }
  dialog->Totalizar_Grid();
  Marn_Generic::EndWork();
  dialog->ShowModal();
  if (dialog->Sucess) {
    Marn_Generic::BeginWork("Aguarde...");
    for (size_t i = 0; i < lines.size(); ++i) {
      Cls_Formar_Preco_TOLVAFIRE_Item item = dialog->Pegar_Item(static_cast<int>(i));
      if (!item.Saida_Item_Alterado) continue;
      ui::ReportRecord& r = *lines[i];
      for (int n = 1; n <= 9; ++n)
        set_cell(r, item_col::Joke01 + n - 1, *inputs(item, n), "Standard");
      set_cell(r, item_col::Unitario,
               exporting ? item.Saida_Preco_Venda_EX : item.Saida_Preco_Venda_Nacional,
               kForeignPriceFormat);
      retax_line(r);
      // The stored line keeps its key: a new price is no reason to store the line anew and
      // remake its reservations.
    }
    rptItens.Populate();
    CalculaTotais(true);
    Marn_Generic::EndWork();
  }
  dialog->Unload();
}

}  // namespace sales
