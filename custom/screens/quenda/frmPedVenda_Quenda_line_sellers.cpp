// A budget's second seller per product line: lines enabled for other branches only are sold
// with a second seller's share, chosen per line; each item takes the seller of its line when
// the budget is saved.
#include <algorithm>
#include <string>

#include "core/session/session_context.h"
#include "custom/quenda/quenda_seller_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/budgets/Cls_Sell_Order_Budget.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/order_entry_cells.h"
#include "security/rights/Cls_Security.h"

namespace custom {

namespace qs = quenda::store;
using namespace sales::order_entry::cells;
using sales::pending_kind;

namespace {

// Columns of the second-seller grid.
struct line_col {
  static constexpr int Linha = 0, Vendedor = 1, Participacao = 2;
};
constexpr const char* kOwnLineTag = "X";  // the row of the branch's own line

bool own_line(const ui::ReportRecord& r) { return r.Tag().to_text() == kOwnLineTag; }

}  // namespace

void frmPedVenda_Quenda::lay_out_line_sellers() {
  ui::Placement(tabPedido_Orcamento, 0).wide(grpVendedor2);
  ui::Placement(grpVendedor2).wide(rptVendedor_2);
  rptVendedor_2.Columns().Add(line_col::Linha, "Linha", 2500);
  rptVendedor_2.Columns().Add(line_col::Vendedor, "Vendedor 2", 2500);
  rptVendedor_2.Columns()
      .Add(line_col::Participacao, "%Participação", 1200)
      .SetAlignment(ui::vbRightJustify);
  rptVendedor_2.Populate();
  rptVendedor_2.InplaceButtonDown = [this](ui::ReportRow& row, ui::ReportColumn&,
                                           ui::ReportRecordItem&) {
    rptVendedor_2_InplaceButtonDown(row);
  };
}

void frmPedVenda_Quenda::installation_type_layout() {
  grpVendedor2.SetVisible(TipoDocumento() == 1);
}

void frmPedVenda_Quenda::add_line_row(const std::string& value, const std::string& name,
                                      const std::string& seller, const std::string& seller_name,
                                      double share) {
  ui::ReportRecord& r = rptVendedor_2.Records().Add();
  set_cell(r, line_col::Linha, value);
  r.Item(line_col::Linha).SetCaption(name);
  set_cell(r, line_col::Vendedor, seller);
  r.Item(line_col::Vendedor).SetCaption(seller_name);
  r.Item(line_col::Vendedor).SetButtonCaption("Definir");
  set_cell(r, line_col::Participacao, share, "Standard");
}

void frmPedVenda_Quenda::Fill_Seller2_Grid() {
  refresh_line_columns();
  if (TipoDocumento() != 1) return;
  rptVendedor_2.Records().DeleteAll();
  const std::string own = qs::branch_line_name(site_code());
  const bool seller2 = !perSeller_2.Description().empty();
  add_line_row(own, own, seller2 ? seller_key(perSeller_2) : std::string(),
               seller2 ? perSeller_2.Description() : std::string(),
               read_number(txtParticipacao_V2_Perc.Text()));
  ui::ReportRecord& first = rptVendedor_2.Records().Record(0);
  first.SetTag(kOwnLineTag);
  for (int i = 0; i < 3; ++i) first.Item(i).SetBold(true);
  std::map<long, bool> listed;
  for (const std::string& product : item_products()) {
    const qs::ProductLine line = line_of(product);
    if (!line.needs_second_seller() || listed[line.id]) continue;
    listed[line.id] = true;
    const qs::LineSeller& chosen = line_sellers_[line.id];
    add_line_row(std::to_string(line.id), line.name.empty() ? std::to_string(line.id) : line.name,
                 chosen.seller,
                 chosen.seller.empty() ? std::string()
                                       : sales::order_entry::seller_description(chosen.seller),
                 chosen.share);
  }
  rptVendedor_2.Populate();
}

void frmPedVenda_Quenda::Get_Line_Seller2(const std::string& product_key, std::string& seller_key,
                                          double& share) const {
  seller_key.clear();
  share = 0;
  const qs::ProductLine line = line_of(product_key);
  if (!line.needs_second_seller()) return;
  const auto chosen = line_sellers_.find(line.id);
  if (chosen == line_sellers_.end()) return;
  seller_key = chosen->second.seller;
  share = chosen->second.share;
}

// The row's seller from the seller search: for the branch's own row a seller of the session's
// branch, who becomes the document's seller 2; for a line of another branch one of the sellers
// of the branches that share it. The share is typed into its cell.
void frmPedVenda_Quenda::rptVendedor_2_InplaceButtonDown(ui::ReportRow& row) {
  ui::ReportRecord* r = row.Record();
  if (r == nullptr || !Updatable()) return;
  if (vb::UCase(r->Item(line_col::Vendedor).ButtonCaption()) != "DEFINIR") return;
  const long line = static_cast<long>(vb::Val(text(*r, line_col::Linha)));
  const std::string condition =
      own_line(*r) ? qs::seller_search_condition(Session().CompanyCode + Session().SiteCode, true)
                   : qs::line_seller_search_condition(line);
  const std::string key = vb::Trim(search_register("Seller", "sell_alia", "sell_pkey", condition));
  if (key.empty()) return;
  if (own_line(*r)) {
    perSeller_2.SetCode(
        key.substr(std::min(key.size(), (Session().CompanyCode + Session().SiteCode).size())));
    perSeller_2.RaiseLookup(ui::kLookupCode);
  } else {
    line_sellers_[line].seller = key;
  }
  Fill_Seller2_Grid();
}

// Every line sold by another branch has a second seller, who is not seller 1, with a share
// above 0 and below 100; an order sold without seller 2 has no item of such a line.
void frmPedVenda_Quenda::check_line_sellers(Cls_Security& security) {
  const bool default_sale = movement_code() == "0001";
  if (TipoDocumento() == 2) {
    if (!default_sale || !vb::Trim(perSeller_2.Description()).empty()) return;
    for (const ui::ReportRecord* r : item_rows_in_order()) {
      if (r != nullptr && line_of(text(*r, sales::item_col::ProdKey)).needs_second_seller())
        security.AddPendencia("O item [" + text(*r, sales::item_col::Codigo) +
                                  "] pertence a uma linha de outra filial, obrigando "
                                  "preenchimento do Vendedor 2.",
                              pending_kind::Block, "");
    }
    return;
  }
  Fill_Seller2_Grid();
  const std::string seller1 = seller_key(perSeller_1);
  for (int i = 0; i < rptVendedor_2.Records().Count(); ++i) {
    const ui::ReportRecord& r = rptVendedor_2.Records().Record(i);
    if (own_line(r)) continue;
    const std::string line = r.Item(line_col::Linha).Caption();
    const std::string seller = vb::Trim(text(r, line_col::Vendedor));
    const double share = number(r, line_col::Participacao);
    const std::string undefined =
        "A linha [" + line + "] não está com vendedor 2 e participação corretamente definidos.";
    if (seller.empty()) {
      if (default_sale) security.AddPendencia(undefined, pending_kind::Block, "");
    } else if (seller == seller1) {
      security.AddPendencia("A linha [" + line + "] não pode compartilhar com o mesmo Vendedor 1.",
                            pending_kind::Block, "");
    } else if (share <= 0 || share >= 100) {
      security.AddPendencia(undefined, pending_kind::Block, "");
    }
  }
}

// Each budget line takes the seller of its product line; with a commission issuer the share is
// a share of the issuer's commission.
void frmPedVenda_Quenda::apply_line_sellers(Cls_Sell_Order_Budget& budget) {
  const Shares s = shares();
  const double scale = s.issuer.empty() ? 1 : s.issuer_percent / 100;
  for (Cls_Sell_Order_Budget_Item& line : budget.lines) {
    double share = 0;
    Get_Line_Seller2(line.Prod_Fkey, line.Sell_2_Pkey, share);
    line.Sell_2_Participacao = share * scale;
  }
}

}  // namespace custom
