#include "custom/screens/quenda/frmPedVenda_Quenda.h"

#include <cmath>
#include <memory>
#include <optional>

#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "sales/sell_orders/Cls_Sell_Order.h"
#include "security/rights/Cls_Security.h"

namespace custom {

namespace oe = sales::order_entry;
namespace qs = quenda::store;
using namespace sales::order_entry::cells;
using sales::item_col;
using sales::pending_kind;

namespace {

constexpr const char* kBlindsType = "00077";  // product type of blinds
constexpr const char* kRtPaymentType = "007";
constexpr const char* kDirectSaleMovement = "0062";
constexpr const char* kConsignmentMovement = "0072";

// A number as the user reads it: no thousands separator, a decimal comma only when needed.
std::string plain_number(double n) {
  std::string text = vb::Format(n, "0.##########");
  if (!text.empty() && (text.back() == ',' || text.back() == '.')) text.pop_back();
  return text;
}

}  // namespace

frmPedVenda_Quenda::frmPedVenda_Quenda() : sales::frmPedVenda("frmPedVenda_Quenda") {
  lay_out_quenda();
  lay_out_line_sellers();
  wire_line_seller_edits();
  perTerceiro_Emissor_Comissao.Search = [this](std::string& k, bool& f, int m) {
    perTerceiro_Emissor_Comissao_Search(k, f, m);
  };
  perCustomer.Search = [this, standard = perCustomer.Search](std::string& key, bool& found,
                                                             int mode) {
    if (standard) standard(key, found, mode);
    picked_sellers_.reset();
    if (found) customer_warnings(Session().CompanyCode + perCustomer.Code());
  };
  cmdDuplicar.Click = [this] { cmdDuplicar_Quenda_Click(); };
  lay_out_made_to_order();
  // The firm references the items of other sales orders straight away.
  cmdReferenciar.Click = [this] { mnuImportar_NF_Click(); };
  wire_order_type_events();
  wire_seller_events();
  wire_product_pick();
  scope_product_pick();
}

void frmPedVenda_Quenda::lay_out_quenda() {
  for (ui::TextBox* t : {&txtParticipacao_V1_Perc, &txtParticipacao_V2_Perc, &txtTerceiro_Comissao})
    t->SetMaxLength(8);
  perTerceiro_Emissor_Comissao.SetCodeWidth(6);
  perTerceiro_Emissor_Comissao.SetZeroFill(true);

  ui::Placement data(tabPedido_Orcamento, 0);
  data.row()
      .field("Participação Vendedor 1 (%):", txtParticipacao_V1_Perc)
      .field("Participação Vendedor 2 (%):", txtParticipacao_V2_Perc);

  // Sellers 1 and 2 are paid by their participations: their own commission fields are not
  // this form's.
  for (ui::Control* c : std::initializer_list<ui::Control*>{
           &txtComissao_V1_Perc, &txtComissao_V2_Perc, &panVendedor_1, &panVendedor_2})
    c->SetVisible(false);
  ui::Placement issuer(tabPedido_Orcamento, 6);
  issuer.field("Emissor da Comissão:", perTerceiro_Emissor_Comissao);
  issuer.field("% Comissão sobre o Custo:", txtTerceiro_Comissao);
  lay_out_issuer_installments(issuer);
}

void frmPedVenda_Quenda::Form_Load() { sales::frmPedVenda::Form_Load(); }

// ---- the commission issuer ----

void frmPedVenda_Quenda::perTerceiro_Emissor_Comissao_Search(std::string& key, bool& found,
                                                             int mode) {
  if (mode != ui::kLookupCode) return;
  std::string code = vb::Trim(perTerceiro_Emissor_Comissao.Code());
  if (code.empty()) {
    perTerceiro_Emissor_Comissao.SetDescription("");
    found = false;
    return;
  }
  if (static_cast<int>(code.size()) < perTerceiro_Emissor_Comissao.CodeWidth())
    code = std::string(perTerceiro_Emissor_Comissao.CodeWidth() - code.size(), '0') + code;
  perTerceiro_Emissor_Comissao.SetCode(code);
  key = Session().CompanyCode + code;
  const std::string name = oe::customer_description(key);
  perTerceiro_Emissor_Comissao.SetDescription(name);
  found = !name.empty();
}

void frmPedVenda_Quenda::installation_customer_reads(const std::string& key,
                                                     std::vector<core::CarriedRead>& reads) {
  picked_warnings_.reset();
  picked_sellers_.reset();
  auto sellers = [this](const std::array<qs::CustomerSeller, 2>& s) { picked_sellers_ = s; };
  if (Session().DatabaseUpper() != "QUENDA_CAMBUI") {
    reads.push_back(qs::customer_sellers_read(key, sellers));
    return;
  }
  // The warnings and the sellers in one read of the customer's row.
  const bool budget = TipoDocumento() == 1;
  reads.push_back(qs::customer_warnings_read(
      key, site_code(), budget, CurrentKey(), budget && CurrentKey().empty(),
      [this, key](const qs::CustomerWarnings& w) {
        picked_warnings_ = PickedWarnings{key, w, customer_cards_shown()};
      },
      sellers));
}

void frmPedVenda_Quenda::customer_warnings(const std::string& key) {
  if (Session().DatabaseUpper() != "QUENDA_CAMBUI") return;
  const bool budget = TipoDocumento() == 1;
  // Read by the pick's own statement, unless the pick did not carry them or the customer's card
  // was shown since.
  const bool picked = picked_warnings_ && picked_warnings_->key == key &&
                      picked_warnings_->cards_shown == customer_cards_shown();
  const qs::CustomerWarnings w = picked
                                     ? picked_warnings_->warnings
                                     : qs::customer_warnings(key, site_code(), budget, CurrentKey(),
                                                             budget && CurrentKey().empty());
  picked_warnings_.reset();
  if (!w.crm_profile)
    ui::MsgBox(
        "ATENÇÃO: É necessário preencher a ficha \"CRM - Ficha Perfil\" no cadastro do cliente "
        "para poder utilizá-lo.",
        ui::vbOKOnly | ui::vbExclamation, kTitle);
  if (const auto& other = w.other_branch)
    ui::MsgBox(
        "Atenção, esse cliente possui orçamento em negociação em outra unidade:\r\n\r\n"
        "Unidade: " +
            other->branch_alias + "\r\nDocumento: " + other->number +
            "\r\nVendedor: " + other->seller_alias,
        ui::vbOKOnly | ui::vbInformation, kTitle);
  if (!budget) return;
  if (const auto& same = w.same_branch)
    ui::MsgBox(
        "Atenção, esse cliente já possui orçamento em negociação nesta mesma unidade:\r\n\r\n"
        "Documento: " +
            same->number + "\r\nVendedor: " + same->seller_alias,
        ui::vbOKOnly | ui::vbInformation, kTitle);
  if (CurrentKey().empty() && w.pending_credits > 0)
    ui::MsgBox("Atenção, o cliente selecionado possui créditos pendentes.",
               ui::vbOKOnly | ui::vbExclamation, kTitle);
}

bool frmPedVenda_Quenda::issuer_given() const {
  return !vb::Trim(perTerceiro_Emissor_Comissao.Description()).empty();
}

// ---- new and stored documents ----

// A new document: the whole share to seller 1, who is the user's own seller (fixed unless
// the user is of level 99), and the freight payer the company sets for the type.
void frmPedVenda_Quenda::installation_new_document() {
  txtParticipacao_V1_Perc.SetText("100,00");
  txtParticipacao_V2_Perc.SetText("0,00");
  line_sellers_.clear();
  Fill_Seller2_Grid();
  if (site_code().empty()) return;
  const bool cif =
      Marn_Generic::GetSetting(std::string(settings_prefix()) + "FRETE_CIF_DEFAULT") == "1";
  for (int i = 0; i < cboModalidade_Frete.ListCount(); ++i)
    if (vb::Trim(vb::Left(cboModalidade_Frete.List(i), 2)) == (cif ? "0" : "1"))
      cboModalidade_Frete.SetListIndex(i);
  const std::optional<qs::UserSeller> own = qs::user_seller(Session().UserKey);
  if (!own) return;
  perSeller_1.SetCode(vb::Mid(own->seller_key, 6));
  perSeller_1.RaiseLookup(ui::kLookupCode);
  if (own->level != 99) perSeller_1.SetEnabled(false);
}

void frmPedVenda_Quenda::enable_issuer(bool enabled) {
  const bool on = enabled && Updatable() && !issuer_billed_;
  for (ui::Control* c :
       std::initializer_list<ui::Control*>{&perTerceiro_Emissor_Comissao, &txtTerceiro_Comissao})
    c->SetEnabled(on);
  Pagto_Terceiros().SetEnabled(on);
  Atualizar_Custo_Total();
}

// The stored participations are shares of the issuer's commission when there is one: shown
// as the sellers' own percentages again.
void frmPedVenda_Quenda::installation_loaded(const std::string& key) {
  const long type = TipoDocumento();
  const qs::HeaderShares h = qs::header_shares(type, key);
  const double scale = !h.issuer.empty() && h.issuer_percent > 0 ? h.issuer_percent / 100 : 1;
  txtParticipacao_V1_Perc.SetText(vb::Format(h.seller1 / scale, "Standard"));
  txtParticipacao_V2_Perc.SetText(vb::Format(h.seller2 / scale, "Standard"));
  Pagto_Terceiros().Limpar();
  perTerceiro_Emissor_Comissao.ClearField();
  txtTerceiro_Comissao.SetText("");
  issuer_billed_ = false;
  if (!h.issuer.empty()) {
    perTerceiro_Emissor_Comissao.SetCode(vb::Mid(h.issuer, Session().CompanyCode.size() + 1));
    perTerceiro_Emissor_Comissao.RaiseLookup(ui::kLookupCode);
    txtTerceiro_Comissao.SetText(vb::Format(h.issuer_percent, "Standard"));
  }
  Carregar_Terceiros_Parcelas(key);
  enable_issuer(order_type_code() == "003");
  // The lines' sellers as stored: shares of the issuer's commission when it has one.
  line_sellers_.clear();
  if (type == 1) {
    line_sellers_ = qs::budget_line_sellers(key);
    for (auto& [line, seller] : line_sellers_) seller.share /= scale;
  }
  Fill_Seller2_Grid();  // an order's items show their lines
}

// ---- checks before saving ----

std::string frmPedVenda_Quenda::movement_code() const {
  return cboTipoMovimento.ListIndex() < 0 ? std::string() : vb::Left(cboTipoMovimento.Text(), 4);
}

std::vector<std::string> frmPedVenda_Quenda::item_products() const {
  std::vector<std::string> keys;
  for (const ui::ReportRecord* r : item_rows_in_order())
    if (r != nullptr) keys.push_back(vb::Trim(text(*r, item_col::ProdKey)));
  return keys;
}

// Order type "001" sells ready stock as it is: its memo carries the phrase, other types not.
void frmPedVenda_Quenda::keep_ready_stock_phrase() {
  if (cboTipoPedido.ListIndex() < 0) return;
  std::string memo = txtMemo.Text();
  const bool ready_stock = vb::Left(cboTipoPedido.Text(), 3) == "001";
  const bool has = vb::InStr(vb::UCase(memo), vb::UCase(kReadyStockPhrase)) > 0;
  if (ready_stock && !has)
    memo = std::string(kReadyStockPhrase) + "\r\n" + memo;
  else if (!ready_stock && has)
    memo = vb::Replace(memo, kReadyStockPhrase, "");
  memo = vb::Replace(memo, "\r\n\r\n", "\r\n");
  txtMemo.SetText(memo);
}

void frmPedVenda_Quenda::installation_checks(Cls_Security& security) {
  keep_ready_stock_phrase();
  if (!qs::has_crm_profile(customer_key()))
    security.AddPendencia(
        "É necessário preencher a ficha \"CRM - Ficha Perfil\" no cadastro do cliente para poder "
        "utilizá-lo.",
        pending_kind::Block, "");
  const bool seller1 = !vb::Trim(perSeller_1.Description()).empty();
  const bool seller2 = !vb::Trim(perSeller_2.Description()).empty();
  if (seller1 && seller2 && vb::Trim(perSeller_1.Code()) == vb::Trim(perSeller_2.Code()))
    security.AddPendencia("Vendedor 1 e Vendedor 2 não podem ser a mesma pessoa",
                          pending_kind::Block, "");
  check_seller_shares(security);
  check_line_sellers(security);
  check_rt_payments(security);
  check_issuer_and_professionals(security);
  // Saving the first consignment document rewrites its products' prices: the user must be
  // allowed to change the product card, or have it released.
  if (CurrentKey().empty() && movement_code() == kConsignmentMovement &&
      !Cls_Security().rights_on_form("frmProduct_New", Session().UserKey).Edicao)
    security.AddPendencia(
        "O movimento 0072 (Consignado) atualiza os preços de venda dos produtos, o que exige "
        "permissão de alteração no cadastro de produtos.",
        pending_kind::Authorise, "");
}

// Seller 2 shares at least the installation's limit, or needs the sharing release; without a
// share below the limit the two shares make 100 %.
void frmPedVenda_Quenda::check_seller_shares(Cls_Security& security) {
  const std::string limit_text =
      vb::Trim(Marn_Generic::GetSetting("QUENDA_LIMITE_COMPARTILHAMENTO"));
  const bool limit_valid = limit_text.empty() || vb::IsNumeric(limit_text);
  const double limit = limit_text.empty() || !limit_valid ? 0 : read_number(limit_text);
  const double p1 = read_number(txtParticipacao_V1_Perc.Text());
  const double p2 = read_number(txtParticipacao_V2_Perc.Text());
  const bool seller2 = !vb::Trim(perSeller_2.Description()).empty();
  if (!limit_valid)
    security.AddPendencia(
        "O limite de compartilhamento entre vendedores (QUENDA_LIMITE_"
        "COMPARTILHAMENTO) não é um número válido: \"" +
            limit_text + "\".",
        pending_kind::Block, "");
  if (seller2 && p2 == 0)
    security.AddPendencia(
        "O Vendedor 2 foi informado mas seu percentual de participação está zerado.",
        pending_kind::Block, "");
  else if (seller2 && p2 < limit)
    security.AddPendencia(
        "O Vendedor 2 foi informado mas seu percentual de participação está inferior à " +
            plain_number(limit) + "%.",
        pending_kind::Authorise, "QUENDA_PV_LIB_COMPARTILHAMENTO");
  else if (!seller2 && p2 != 0)
    security.AddPendencia(
        "Foi informado um percentual de participação para o Vendedor 2 mas nenhum vendedor foi "
        "informado.",
        pending_kind::Block, "");
  else if (std::fabs(p1 + p2 - 100) > 0.000001)
    security.AddPendencia("O percentual de participação do vendedor 1 e 2 deve somar 100%.",
                          pending_kind::Block, "");
}

// A "RT" installment is the professional's: there must be one, with the same value.
void frmPedVenda_Quenda::check_rt_payments(Cls_Security& security) {
  if (Marn_Generic::GetSetting(std::string(settings_prefix()) + "FORCAR_TIPO_PAGAMENTO") != "1")
    return;
  for (int i = 0; i < rptDuplicatas.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptDuplicatas.Records().Record(i);
    const std::string type = vb::Left(vb::Trim(text(r, sales::dup_col::TipoPagamento)), 3);
    if (type.empty()) return;  // the standard checks already refuse it
    if (type != kRtPaymentType) continue;
    if (rptProfissionais.Records().Count() == 0) {
      security.AddPendencia(
          "O uso do tipo de pagamento \"RT\" exige a indicação de um profissional participante.",
          pending_kind::Block, "");
      continue;
    }
    const double value = number(r, sales::dup_col::Valor);
    const double professional = number(rptProfissionais.Records().Record(0), 3);
    if (vb::Format(value, "Standard") != vb::Format(professional, "Standard"))
      security.AddPendencia("O valor da parcela \"RT\" (" + vb::Format(value, "Currency") +
                                ") não pode divergir do valor do profissional (" +
                                vb::Format(professional, "Currency") + ").",
                            pending_kind::Block, "");
  }
}

void frmPedVenda_Quenda::check_issuer_and_professionals(Cls_Security& security) {
  if (cboTipoPedido.ListIndex() < 0) return;
  if (movement_code() == kDirectSaleMovement) {
    if (!issuer_given())
      security.AddPendencia(
          "O tipo de movimento [0062 - VENDA DIRETA (TREVANDOLIO)] obriga especificar o Emissor "
          "da Comissao.",
          pending_kind::Block, "");
    else if (vb::Trim(perTerceiro_Emissor_Comissao.Code()) == vb::Trim(perCustomer.Code()))
      security.AddPendencia(
          "O Emissor da Comissao (Serviço de Terceiros) e o Cliente do pedido não podem ser "
          "iguais.",
          pending_kind::Block, "");
    const double percent = read_number(txtTerceiro_Comissao.Text());
    if (percent < 0 || percent >= 100)
      security.AddPendencia("O Percentual de Comissão de Terceiros informado é inválido (" +
                                plain_number(percent) + "%)",
                            pending_kind::Block, "");
  }
  if (rptProfissionais.Records().Count() > 0) {
    for (const std::string& product : item_products()) {
      if (qs::product_type(product) == kBlindsType) {
        security.AddPendencia("Não é possível apontar profissional nas vendas de PERSIANAS.",
                              pending_kind::Block, "");
        break;
      }
    }
  }
}

// ---- saving ----

// With a commission issuer the participations are shares of its commission; the commission
// rates stay the sellers' own percentages.
frmPedVenda_Quenda::Shares frmPedVenda_Quenda::shares() const {
  Shares s;
  const double v1 = read_number(txtParticipacao_V1_Perc.Text());
  const double v2 = read_number(txtParticipacao_V2_Perc.Text());
  s.seller1 = v1;
  s.seller2 = v2;
  if (issuer_given()) {
    const double c = read_number(txtTerceiro_Comissao.Text());
    if (c > 0) {
      s.seller1 = v1 * (c / 100);
      s.seller2 = v2 * (c / 100);
    }
    s.issuer = Session().CompanyCode + vb::Trim(perTerceiro_Emissor_Comissao.Code());
    s.issuer_percent = c;
  }
  return s;
}

namespace {

// The shares as the budget and the order objects keep them; the commission rates are the
// sellers' own percentages.
template <class Document>
void fill_shares(Document& d, const frmPedVenda_Quenda::Shares& s, double v1, double v2) {
  d.Sell_1_participacao_perc = s.seller1;
  d.Sell_2_participacao_perc = s.seller2;
  d.Emitente_Comissao_Cust_Fkey = s.issuer;
  d.Emitente_Comissao_Percentual = s.issuer_percent;
  d.Sell_1_comissao_perc = v1;
  d.Sell_2_comissao_perc = v2;
}

}  // namespace

void frmPedVenda_Quenda::installation_fill(Cls_Sell_Order& order) {
  order.Negative_Lines = negative_lines();
  fill_shares(order, shares(), read_number(txtParticipacao_V1_Perc.Text()),
              read_number(txtParticipacao_V2_Perc.Text()));
  order.Also_Save = [rows = Issuer_Installments_To_Save(),
                     consignment = consignment_to_reset()](const std::string& key) {
    qs::save_issuer_installments(2, key, rows);
    if (!consignment.empty()) qs::reset_consignment_prices(consignment);
  };
  // The second seller's share is billed by the branch of the user that seller is.
  order.Filial_2 = perSeller_2.Description().empty()
                       ? site_code()
                       : qs::seller_user_branch(seller_key(perSeller_2));
}

void frmPedVenda_Quenda::installation_fill(Cls_Sell_Order_Budget& budget) {
  budget.Negative_Lines = negative_lines();
  fill_shares(budget, shares(), read_number(txtParticipacao_V1_Perc.Text()),
              read_number(txtParticipacao_V2_Perc.Text()));
  apply_line_sellers(budget);
  budget.Also_Save = [rows = Issuer_Installments_To_Save(),
                      consignment = consignment_to_reset()](const std::string& key) {
    qs::save_issuer_installments(1, key, rows);
    qs::save_budget_seller_split(key);
    if (!consignment.empty()) qs::reset_consignment_prices(consignment);
  };
}

// The products whose consignment prices the first save of a consignment (movement 0072)
// document resets; none otherwise.
std::vector<std::string> frmPedVenda_Quenda::consignment_to_reset() const {
  if (!CurrentKey().empty() || movement_code() != kConsignmentMovement) return {};
  return item_products();
}

// After the document's own transaction: the chosen product lines. The issuer installments, the
// budget's seller split and the consignment prices of a first save were stored in that
// transaction, so a save that fails or is refused leaves none of them.
void frmPedVenda_Quenda::installation_saved(bool, const std::string&) {
  after_commit("a linha de produto dos itens", [&] { store_chosen_product_lines(); });
}

}  // namespace custom
