// The firm's sellers, participations and professionals. A seller code, typed or searched, is a
// seller of the session's branch (the document keeps the code with that branch), and sellers 1
// and 2 are only active ones. Choosing seller 2 proposes its rate as its participation, and the
// two participations always add up to 100. A professional's commission is from 0 to below 100%,
// a zero one only when confirmed.
#include <cmath>
#include <string>

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "custom/quenda/quenda_seller_store.h"
#include "custom/screens/quenda/frmPedVenda_Quenda.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/order_entry_cells.h"

namespace custom {

namespace oe = sales::order_entry;
namespace qs = quenda::store;
using namespace sales::order_entry::cells;

namespace {

double two_decimals(double v) { return std::round(v * 100) / 100; }

}  // namespace

ui::CodeDescription& frmPedVenda_Quenda::quenda_seller_field(int seller) {
  ui::CodeDescription* fields[] = {&perSeller_1, &perSeller_2, &perSeller_3, &perSeller_4};
  return *fields[seller - 1];
}

void frmPedVenda_Quenda::wire_seller_events() {
  for (int seller = 1; seller <= 4; ++seller) {
    quenda_seller_field(seller).Search = [this, seller](std::string& k, bool& f, int m) {
      Quenda_Seller_Search(seller, k, f, m);
    };
    quenda_seller_field(seller).Reset = [this, seller] { Quenda_Seller_Reset(seller); };
  }
  txtParticipacao_V1_Perc.LostFocus = [this] {
    txtParticipacao_LostFocus(txtParticipacao_V1_Perc);
  };
  txtParticipacao_V2_Perc.LostFocus = [this] {
    txtParticipacao_LostFocus(txtParticipacao_V2_Perc);
  };
  cmdAdd_Profissional.Click = [this] { cmdAdd_Profissional_Quenda_Click(); };
  cmdPrint.Click = [this] { cmdPrint_Quenda_Click(); };
  cmdSomar_Historico.Click = [this] { cmdSomar_Historico_Quenda_Click(); };
  txtProfissional_Comissao.KeyPress = [this](int& key) {
    if (key != ui::vbKeyReturn) return;
    key = 0;
    cmdAdd_Profissional_Quenda_Click();
  };
}

void frmPedVenda_Quenda::Quenda_Seller_Search(int seller, std::string& key, bool& found, int mode) {
  ui::CodeDescription& field = quenda_seller_field(seller);
  const bool active_only = seller <= 2;
  const std::string branch = Session().CompanyCode + Session().SiteCode;
  if (mode != ui::kLookupSearch) {
    key = branch + vb::Trim(field.Code());
    // The customer's own seller, read with the customer being picked.
    const qs::CustomerSeller* picked =
        picked_sellers_ && seller <= 2 ? &(*picked_sellers_)[seller - 1] : nullptr;
    if (picked != nullptr && !picked->key.empty() && picked->key == key)
      field.SetDescription(active_only && !picked->active ? std::string() : picked->alias);
    else
      field.SetDescription(qs::seller_alias(key, active_only));
  } else {
    const std::string chosen = search_register("Seller", "sell_alia", "sell_pkey",
                                               qs::seller_search_condition(branch, active_only));
    if (!chosen.empty() && vb::Left(chosen, static_cast<long>(branch.size())) == branch) {
      field.SetCode(chosen.substr(branch.size()));
      field.SetDescription(qs::seller_alias(chosen, active_only));
      key = chosen;
    }
  }
  found = !field.Description().empty();
  if (seller == 1) panVendedor_1.SetCaption(field.Description());
  if (seller == 2) panVendedor_2.SetCaption(field.Description());
  if (!found || seller == 1) return;
  ui::TextBox& preset = seller == 2   ? txtParticipacao_V2_Perc
                        : seller == 3 ? txtComissao_V3_Perc
                                      : txtComissao_V4_Perc;
  if (two_decimals(read_number(preset.Text())) == 0)
    preset.SetText(vb::Format(two_decimals(oe::seller_rate(key)), "Standard"));
}

void frmPedVenda_Quenda::Quenda_Seller_Reset(int seller) {
  switch (seller) {
    case 1:
      panVendedor_1.SetCaption("");
      break;
    case 2:
      panVendedor_2.SetCaption("");
      txtParticipacao_V2_Perc.SetText("0");
      break;
    case 3:
      txtComissao_V3_Perc.SetText("0");
      break;
    default:
      txtComissao_V4_Perc.SetText("0");
  }
}

// The other participation takes what the one left leaves of 100; a value that is not a number
// from 0 to 100 gives the whole sale back to seller 1.
void frmPedVenda_Quenda::txtParticipacao_LostFocus(ui::TextBox& left) {
  ui::TextBox& other =
      &left == &txtParticipacao_V1_Perc ? txtParticipacao_V2_Perc : txtParticipacao_V1_Perc;
  const std::string typed = vb::Trim(left.Text());
  const double v = two_decimals(read_number(typed));
  if ((typed.empty() || Voq_Proc::IsNumber(db::Value(typed))) && v >= 0 && v <= 100) {
    other.SetText(vb::Format(100 - v, "Standard"));
    return;
  }
  ui::MsgBox("O percentual deve estar entre 0% e 100%.", ui::vbOKOnly | ui::vbExclamation, kTitle);
  txtParticipacao_V1_Perc.SetText(vb::Format(100.0, "Standard"));
  txtParticipacao_V2_Perc.SetText(vb::Format(0.0, "Standard"));
  Voq_Proc::SafeSetFocus(&left);
}

// The standard add, after the firm's check of the percentage: a chosen professional of a
// professional supplier type gets a commission from 0 to below 100%, zero only when confirmed.
void frmPedVenda_Quenda::cmdAdd_Profissional_Quenda_Click() {
  const std::string type = oe::distributor_type(Session().CompanyCode + perProfissional.Code());
  if (!perProfissional.Description().empty() && (type == "00002" || type == "00003")) {
    const std::string typed = vb::Trim(txtProfissional_Comissao.Text());
    const double p = two_decimals(read_number(typed));
    if ((!typed.empty() && !Voq_Proc::IsNumber(db::Value(typed))) || p < 0 || p >= 100) {
      ui::MsgBox("Informe um percentual de comissão válido.", ui::vbOKOnly | ui::vbExclamation,
                 kTitle);
      return;
    }
    if (p == 0 && ui::MsgBox("Confirma lançamento de percentual zerado?",
                             ui::vbYesNo | ui::vbQuestion, kTitle) != ui::vbYes)
      return;
  }
  cmdAdd_Profissional_Click();
}

}  // namespace custom
