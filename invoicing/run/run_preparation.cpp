// Before the run's transaction: the settlement settings, the first order and the movement type
// (a first order with negative quantities to invoice is a return), the recipient and the
// billing branch. Nothing here writes.
#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "core/data/marn_generic_work.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "invoicing/run/run_dialogs.h"
#include "invoicing/run/run_state.h"
#include "platform/vb/convert.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"

namespace invoicing {

std::string RunState::first_text(const char* field) const {
  return core::text_of(first_order, field);
}
double RunState::first_number(const char* field) const {
  const db::Value v = first_order.Fields(field).Value();
  return v.is_null() || v.is_empty() ? 0.0 : v.to_double();
}
std::string RunState::moty_text(const char* field) const {
  return core::text_of(movement_type, field);
}
bool RunState::moty_flag(const char* field) const { return core::flag(movement_type, field); }

db::Recordset open_with_keys(db::Connection& conn, const std::vector<std::string>& keys,
                             const std::string& before, const std::string& after) {
  std::vector<db::Value> p;
  const std::string in = key_params(p, keys);
  return conn.open(before + in + after, std::span<const db::Value>(p));
}

std::string key_params(std::vector<db::Value>& params, const std::vector<std::string>& keys) {
  std::string out;
  for (const std::string& k : keys) {
    params.emplace_back(k);
    if (!out.empty()) out += ", ";
    out += fmt::format("${}", params.size());
  }
  return out;
}

vb::Currency round_cents(vb::Currency value) {
  const std::int64_t raw = value.raw();
  const std::int64_t half = raw >= 0 ? 50 : -50;
  return vb::Currency::from_raw((raw + half) / 100 * 100);
}

vb::Currency cut_cents(vb::Currency value) {
  return vb::Currency::from_raw(value.raw() / 100 * 100);
}

std::string title_date(vb::DateTime d) {
  return fmt::format("{:02d}/{:02d}/{:04d}", d.day(), d.month(), d.year());
}

namespace {

// A settlement setting: blank is off; a number other than 0 is on; other text stops the run.
bool numeric_switch(const char* key) {
  const std::string value = vb::Trim(Marn_Generic::GetSetting(key));
  if (value.empty()) return false;
  const std::optional<double> n = vb::parse_number(value);
  if (!n) {
    throw RunStop(fmt::format(
        "A configuração \"{}\" deve ser um número (valor atual: \"{}\"). Nada foi faturado.", key,
        value));
  }
  return *n != 0;
}

// The branch the document is billed from: the order's, or the one the user confirms in the
// branch dialog when the installation offers it and has several branches. The entries end in
// the branch code after 200 blanks, of which the last 10 characters are read back.
std::string choose_billing_branch(const RunState& s, db::Connection& conn) {
  const std::string order_branch = vb::Trim(s.first_text("vivi_site"));
  if (Session().Silent || Marn_Generic::GetSetting("FAT_CHANGE_SITE") != "1") return order_branch;
  db::Recordset sites = conn.open("SELECT site_alia, site_site FROM Site ORDER BY site_code");
  if (sites.RecordCount() <= 1) return order_branch;
  std::vector<std::string> entries;
  int selected = -1;
  for (; !sites.EOF_(); sites.MoveNext()) {
    entries.push_back(core::text_of(sites, 0) + std::string(200, ' ') + core::text_of(sites, 1));
    if (core::text_of(sites, 1) == s.first_text("vivi_site"))
      selected = static_cast<int>(entries.size()) - 1;
  }
  Marn_Generic::EndWork();
  const std::optional<std::string> entry = run_dialogs().billing_branch(entries, selected);
  if (!entry) throw RunCancelled{};
  Marn_Generic::ShowWorkForm("Verificando pedido(s)...");
  return vb::Trim(vb::Right(*entry, 10));
}

}  // namespace

void prepare_run(RunState& s) {
  db::Connection& conn = Session().Connection();
  s.settle_instant = numeric_switch("SELLER_QUITAR_DUPLICATA_AV");
  const std::string db_name = Session().DatabaseUpper();
  s.settle_term = vb::Val(Marn_Generic::GetSetting("SELLER_QUITAR_DUPLICATA_PRAZO")) != 0 ||
                  db_name == "QIX_SOVRENA" || db_name == "TRELMO";

  s.first_order =
      conn.open("SELECT * FROM Sell_Order WHERE vivi_pkey = $1", {db::Value(s.orders.front())});
  if (s.first_order.EOF_()) throw RunStop(kNoItemsMessage);

  s.return_mode = !conn.open(
                           "SELECT 1 FROM Sell_Order_Iten WHERE seli_vivi_fkey = $1"
                           " AND seli_qty_faturar < 0 LIMIT 1",
                           {db::Value(s.orders.front())})
                       .EOF_();
  s.moty_key = s.return_mode
                   ? vb::Trim(Marn_Generic::GetSetting("VIVI_MOTY_FAT_DEVO_QTDE_NEGATIVA"))
                   : s.first_text("vivi_moty_fkey");
  s.movement_type =
      conn.open("SELECT * FROM Moviment_Type WHERE moty_pkey = $1", {db::Value(s.moty_key)});
  if (s.movement_type.EOF_()) {
    throw RunStop(fmt::format(
        "O tipo de movimento \"{}\" do faturamento não está cadastrado. Nada foi faturado.",
        s.moty_key));
  }
  s.makes_receivables = s.moty_flag("moty_gera_dupl");

  check_joint_invoicing(s);
  s.customer = s.recipient.empty() ? vb::Trim(s.first_text("vivi_cust_fkey")) : s.recipient;
  if (s.customer.empty()) {
    throw RunStop("O pedido não tem cliente: informe o cliente do pedido antes de faturá-lo.");
  }
  db::Recordset credit = conn.open("SELECT cust_cred_valo FROM Customer WHERE cust_pkey = $1",
                                   {db::Value(s.customer)});
  if (!credit.EOF_() && !credit.Fields(0).Value().is_null() &&
      credit.Fields(0).Value().to_double() > 0 && !Session().Silent) {
    vb::MsgBox("ATENÇÃO! O cliente possui crédito disponível.", vb::vbOKOnly | vb::vbInformation,
               core::kAppTitle);
  }
  check_similar_products(s);
  if (s.moty_flag("moty_vale")) {
    s.voucher = true;
    return;
  }
  s.billing_branch = choose_billing_branch(s, conn);
  if (s.billing_branch.empty()) s.billing_branch = Session().BranchCode;
}

}  // namespace invoicing
