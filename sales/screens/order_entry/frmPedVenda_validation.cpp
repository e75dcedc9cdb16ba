// The checks of the document on the screen before it is saved: each problem becomes a pending
// entry of the save's security object (kind 1 releasable, kind 2 blocking); the sales
// validation object then adds the business rules' own.
#include <memory>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/pricing/Cls_Product.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/Cls_Sell_Validation.h"
#include "security/rights/Cls_Security.h"

namespace sales {

namespace oe = order_entry;
using namespace order_entry::cells;

// Problems are collected, not returned: no check ends the method, so the user sees them all at
// once. The object must exist on entry. The panels and dISS_Retido are read as they stand, so the
// totals have to be calculated before this is called.
void frmPedVenda::Validate_Document(std::unique_ptr<Cls_Security>& objSecurity, bool revision) {
  Cls_Security& security = *objSecurity;
  const bool budget = lTipoDocumento == 1;
  const std::string key = CurrentKey();
  const std::string site = site_code();
  const std::string customer = customer_key();
  const std::string db_name = vb::UCase(Session().Database);
  // For these installations the check for a number already used is skipped. Elsewhere it applies
  // only to a document without a key, since a stored one would find its own number in use.
  const bool numbered_by_object = db_name == "TROSKANE" || db_name == "VELMORUSK" ||
                                  vb::UCase(Session().CustomizationId) == "ZUN";

  // A number taken at the branch is refused here; the save takes its number again under the
  // branch's lock, so this reading only spares the user a surprise.
  if (key.empty() && !numbered_by_object &&
      oe::number_used(lTipoDocumento, site, vb::Trim(txtCodigo.Text()), "")) {
    security.AddPendencia(budget ? "Este Código de Orçamento já foi utilizado em outro documento."
                                 : "Este Código de Pedido já foi utilizado em outro documento.",
                          pending_kind::Block, "");
  }
  // Compares with the customer in the database, not with an earlier state of the screen. A new
  // document has no key and nothing to compare, so it passes.
  if (!key.empty() && oe::stored_customer(lTipoDocumento, key) != customer) {
    security.AddPendencia(
        "Alteração de cliente requer autorização.", pending_kind::Authorise,
        budget ? "ORÇAMENTO: PODE ALTERAR CLIENTE" : "PEDIDO: PODE ALTERAR CLIENTE");
  }
  // The database is asked whether the budget was printed only when all the cheaper conditions
  // hold. Saving as a revision is exempt, as that is the way out the message offers.
  if (budget && !key.empty() && !revision &&
      Marn_Generic::GetSetting("SEBU_FORCE_REVISION_ON_PRINT") == "1" && oe::budget_printed(key)) {
    security.AddPendencia(
        "As diretivas de segurança atuais impedem que um orçamento já impresso seja alterado. "
        "Para efetuar alterações, gere uma nova revisão.",
        pending_kind::Authorise, "ALTERA ORCAMENTO IMPRESSO");
  }
  if (db_name == "TROSKANE" || db_name == "VELMORUSK") {
    for (int i = 0; i < rptItens.Rows().Count(); ++i) {
      const ui::ReportRecord* r = rptItens.Rows().Row(i).Record();
      if (r == nullptr) continue;
      // The list price is rounded to cents first, so that hidden decimals in it cannot make a
      // price look too low.
      const double list4 = read_number(
          vb::Format(oe::list4_price(vb::Trim(text(*r, item_col::ProdKey))), "Standard"));
      const double unit = number(*r, item_col::Unitario);
      // Two cents of tolerance absorb rounding. Against a list price of 10.00, a unit price of
      // 9.99 passes, while 9.97 reaches only 9.99 and needs authorisation.
      if (unit + 0.02 < list4) {
        security.AddPendencia("Preço abaixo da Lista 4: " + vb::Format(list4, "Currency") +
                                  " | Praticado: " + vb::Format(unit, "Currency") + " | " +
                                  text(*r, item_col::Codigo) + " - " + text(*r, item_col::Produto),
                              pending_kind::Authorise, "");
      }
    }
  }
  // The company code is put in front even when no condition is chosen, so this text is never
  // empty. Test perInstallmenting.Code(), as both uses below do, and not this variable.
  const std::string condition = Session().CompanyCode + perInstallmenting.Code();
  if (!budget && !perInstallmenting.Code().empty() && oe::condition_needs_release(condition))
    security.AddPendencia("A Condição de Pagamento utilizada exige liberação",
                          pending_kind::Authorise, "");
  if (vb::Trim(perCustomer.Description()).empty())
    security.AddPendencia("Definição de Cliente é obrigatória", pending_kind::Block, "");
  if (vb::Trim(perSeller_1.Description()).empty())
    security.AddPendencia("Definição do Vendedor 1 é obrigatória", pending_kind::Block, "");
  // These lists report -1 when nothing is selected; index 0 is a real choice here.
  if (cboTipoMovimento.ListIndex() < 0)
    security.AddPendencia("Definição do Tipo de Movimento é obrigatória", pending_kind::Block, "");
  if (cboSerie.ListIndex() < 0)
    security.AddPendencia("Definição da Série é obrigatória", pending_kind::Block, "");
  if (cboModalidade_Frete.ListIndex() < 0)
    security.AddPendencia("Definição do Tipo de Frete é obrigatória", pending_kind::Block, "");
  if (rptItens.Records().Count() == 0)
    security.AddPendencia("A inclusão de um ou mais produtos é obrigatória", pending_kind::Block,
                          "");

  // Filled step by step down to the end of the method: installments, lines, then the header
  // fields. Nothing is judged by it until Validate is called.
  Cls_Sell_Validation validation;
  for (int i = 0; i < rptDuplicatas.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptDuplicatas.Records().Record(i);
    validation.AddTore(vb::Currency::from_double(number(r, dup_col::Valor)),
                       static_cast<int>(vb::Val(text(r, dup_col::Dias))));
  }
  // Both vectors grow together, so one index names the same line in the rows, the products and the
  // price lists found below. Rows without a record are left out of both.
  std::vector<const ui::ReportRecord*> item_rows;
  std::vector<std::string> item_products;
  for (int i = 0; i < rptItens.Rows().Count(); ++i) {
    if (const ui::ReportRecord* r = rptItens.Rows().Row(i).Record()) {
      item_rows.push_back(r);
      item_products.push_back(vb::Trim(text(*r, item_col::ProdKey)));
    }
  }
  // One call covers all products. The loop below takes answer i as belonging to product i, so the
  // products must not be sorted or stripped of duplicates on the way.
  const std::vector<products::Lista_Preco_Especifica> lists =
      products::Cls_Product().Listas_Preco_Especificas(customer, item_products, site);
  for (std::size_t i = 0; i < item_rows.size(); ++i) {
    const ui::ReportRecord* r = item_rows[i];
    validation.AddProduct(vb::Currency::from_double(number(*r, item_col::Unitario)),
                          vb::Currency::from_double(number(*r, item_col::PrecoLista)),
                          number(*r, item_col::Qtde), number(*r, item_col::Desconto));
    // Only a list that was found and is mandatory can block the line. If list 7 is mandatory and
    // the cell says 3, the line is blocked; an empty cell reads as 0 and is blocked as well.
    if (lists[i].found && lists[i].mandatory &&
        static_cast<long>(vb::Val(text(*r, item_col::ListaPreco))) != lists[i].list) {
      security.AddPendencia("A lista de preço adotada é inválidada para o item " +
                                text(*r, item_col::Codigo) +
                                ", conforme os dados do cliente utilizado.",
                            pending_kind::Block, "");
    }
    // Independent of the check above, so one line can receive both entries.
    if (Session().CustomizationId == "TROSKANE" && perCustomer.Code() == "000000" &&
        (site == "001" || site == "004") &&
        static_cast<long>(vb::Val(text(*r, item_col::ListaPreco))) == 4) {
      security.AddPendencia("O item " + text(*r, item_col::Codigo) +
                                " utiliza a Lista 04 que não é autorizada para cliente "
                                "000000-CONSUMIDOR.",
                            pending_kind::Block, "");
    }
  }
  if (Marn_Generic::GetSetting(std::string(settings_prefix()) + "FORCAR_TIPO_PAGAMENTO") == "1") {
    for (int i = 0; i < rptDuplicatas.Records().Count(); ++i) {
      if (vb::Trim(text(rptDuplicatas.Records().Record(i), dup_col::TipoPagamento)).empty()) {
        security.AddPendencia("A indicação do Tipo de Pagamento nas duplicatas é obrigatória.",
                              pending_kind::Block, "");
        // One entry is enough for the whole plan, however many installments lack a payment type.
        break;
      }
    }
  }
  if (perFluxoCaixa.Description().empty())
    security.AddPendencia(
        "O campo de Conta Fluxo de Caixa padrão para uso nas duplicatas não foi informada.",
        pending_kind::Block, "");
  // An order always needs the delivery address. For a budget the customer's facts decide, and they
  // are read only in that case because the test stops at the first true part.
  const bool address_required = !budget || oe::customer_facts(customer).address_required;
  if (address_required) {
    if (vb::Trim(txtDeli_Adrr.Text()).empty())
      security.AddPendencia("Endereço de Entrega é obrigatório", pending_kind::Block, "");
    if (vb::Trim(txtDeli_Numb.Text()).empty())
      security.AddPendencia("Número do Endereço de Entrega é obrigatório", pending_kind::Block, "");
    if (vb::Trim(txtDeli_City.Text()).empty())
      security.AddPendencia("Cidade do Endereço de Entrega é obrigatório", pending_kind::Block, "");
    if (vb::Trim(txtDeli_Coun.Text()).empty())
      security.AddPendencia("País do Endereço de Entrega é obrigatório", pending_kind::Block, "");
    if (cboStat.ListIndex() < 0)
      security.AddPendencia("UF do Endereço de Entrega é obrigatório", pending_kind::Block, "");
  }
  // Asked only when both customer and seller are given; if one is missing, its own entry above
  // already blocks the save.
  if (!vb::Trim(perCustomer.Description()).empty() &&
      !vb::Trim(perSeller_1.Description()).empty() &&
      oe::seller_barred_from_customer(seller_key(perSeller_1), customer)) {
    security.AddPendencia(
        "O cliente escolhido pertence a um ramo de atividade cujo vendedor selecionado não "
        "possui permissão para vender.",
        pending_kind::Block, "");
  }

  // From here a field is set only when the screen has a choice for it; otherwise it keeps the
  // validation object's initial value, which is how an absent choice reaches the business rules.
  if (!perCustomer.Description().empty()) validation.Cust_Pkey = customer;
  if (!perInstallmenting.Code().empty()) validation.Tall_Pkey = condition;
  if (!perCarrier.Description().empty())
    validation.Carr_Pkey = Session().CompanyCode + perCarrier.Code();
  if (cboTipoMovimento.ListIndex() >= 0) validation.Moty_Pkey = movement_key();
  if (cboSerie.ListIndex() >= 0) validation.Serie = vb::Left(cboSerie.Text(), 1);
  // In this list and the channel list, index 0 counts as no choice, unlike the movement and series
  // lists. The key is the last ten characters of the shown text, trimmed, so a change to how the
  // list is filled must keep that layout.
  if (cboTipoPedido.ListIndex() >= 1)
    validation.Sopo_Pkey = vb::Trim(vb::Right(cboTipoPedido.Text(), 10));
  if (!vb::Trim(perSeller_1.Description()).empty()) validation.Sell_Pkey = seller_key(perSeller_1);
  if (cboCanal.ListIndex() >= 1) validation.Cana_Pkey = vb::Left(cboCanal.Text(), 3);
  validation.Referencia_Cliente = vb::Trim(txtOrcamento_Referente.Text());
  validation.Tipo_Frete(cboModalidade_Frete.ListIndex() < 0
                            ? std::string()
                            : vb::Trim(vb::Left(cboModalidade_Frete.Text(), 2)));
  if (budget) validation.Nome_Pgto = vb::Trim(cboDET_Condicao_Personalizada.Text());
  // The rules see the amount net of withheld ISS: a panel of 1,000.00 with 50.00 withheld is
  // validated as 950.00. The panel itself keeps showing the gross total.
  validation.TotalDocumento =
      vb::Currency::from_double(read_number(panTotal_Pedido.Caption()) - dISS_Retido);
  // Has to be the last step, once lines, installments, header and total are all in place. Its
  // findings go into the same security object as the entries added above.
  validation.Validate(static_cast<int>(lTipoDocumento), objSecurity, "", "");
}

}  // namespace sales
