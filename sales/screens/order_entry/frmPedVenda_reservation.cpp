// The document's code is held reserved while an entry form shows it, so that a second user
// does not edit the same budget or order: the first activation claims the code (refusing the
// document when another user claimed it within 30 minutes), unloading releases it. The codes
// the session's open entry forms hold are kept in the session, so that opening another form
// drops only reservations no open form still needs.
#include <algorithm>
#include <utility>
#include <vector>

#include "core/numbering/marn_generic_codes.h"
#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "platform/vb/strings.h"
#include "sales/order_entry/store/order_entry_store.h"
#include "sales/screens/order_entry/frmPedVenda.h"

namespace sales {

namespace {

// A reservation older than this no longer keeps others out.
constexpr int kFreshMinutes = 30;

// The names the entry form reserves codes under: the two documents and the numberings that
// budgets and orders share in some installations.
constexpr const char* kOwnTables[] = {"Sell_Order", "Sell_Order_Budget", "VIVI_SEBU_PALUN",
                                      "VIVI_SEBU_RUVO", "VIVI_SEBU_QXV"};

// The codes each open entry form of the session holds.
struct HeldEntryCodes {
  struct Held {
    const frmPedVenda* form;
    std::string table, code;
  };
  std::vector<Held> rows;

  void forget(const frmPedVenda* form) {
    std::erase_if(rows, [form](const Held& h) { return h.form == form; });
  }
};

HeldEntryCodes& held() { return Session().State<HeldEntryCodes>(); }

}  // namespace

std::string frmPedVenda::reservation_table() const {
  if (lTipoDocumento == 2) return "Sell_Order";
  if (lTipoDocumento == 1) return "Sell_Order_Budget";
  return {};
}

// The name the next document number is reserved under.
std::string frmPedVenda::number_reservation_name() const {
  const std::string database = Session().DatabaseUpper();
  if (database == "PALUNDOREX") return "VIVI_SEBU_PALUN";
  if (database == "GANDREL") return "VIVI_SEBU_QXV";
  return reservation_table();
}

void frmPedVenda::forget_held_codes() { held().forget(this); }

void frmPedVenda::remember_held_code(const std::string& table, const std::string& code) {
  HeldEntryCodes& h = held();
  std::erase_if(h.rows, [&](const HeldEntryCodes::Held& r) {
    return r.form == this && vb::UCase(r.table) == vb::UCase(table);
  });
  if (!code.empty()) h.rows.push_back({this, table, code});
}

// Start-up: this workstation's reservations of the entry form's names that no open entry form
// holds are left over from forms closed without releasing them; the others stay.
void frmPedVenda::release_stale_reservations() {
  held().forget(this);
  for (const char* table : kOwnTables) {
    std::vector<std::string> keep;
    for (const auto& r : held().rows)
      if (vb::UCase(r.table) == vb::UCase(table)) keep.push_back(r.code);
    Marn_Generic::release_holder_codes(table, keep);
  }
}

// A new number replaces the holder's earlier reservation under its name; the codes the other
// open forms hold under that name are claimed back at once.
void frmPedVenda::reclaim_other_windows_codes() {
  for (const auto& r : held().rows) {
    if (r.form == this) continue;
    Marn_Generic::claim_code(r.table, r.code, kFreshMinutes);
  }
}

void frmPedVenda::Form_Activate() {
  const std::string database = Session().DatabaseUpper();
  const bool unchecked = database == "TROSKANE" || database == "VELMORUSK";
  if (!unchecked && !bCodigoReservado) {
    const std::string table = reservation_table();
    const std::string code = txtCodigo.Text();
    const Marn_Generic::CodeClaim claim = Marn_Generic::claim_code(table, code, kFreshMinutes);
    if (!claim.held) {
      const std::string user = vb::Trim(order_entry::user_description(claim.other_user));
      vb::MsgBox(std::string("O ") + (lTipoDocumento == 2 ? " Pedido " : " Orçamento ") +
                     " atual está em edição no momento pelo usuário [" + user +
                     "]. Aguarde que o usuário saia do pedido para poder editá-lo.",
                 vb::vbOKOnly | vb::vbExclamation, kTitle);
      Unload();
      return;
    }
    bCodigoReservado = true;
    remember_held_code(table, code);
  }
  if (unchecked || Session().CustomizationId == "ZUN") txtCodigo.SetLocked(true);
  // Series and movement types saved meanwhile in another window are offered now.
  if (!lists_watch_)
    lists_watch_.emplace(std::initializer_list<std::string_view>{"Fiscal_Series", "Moviment_Type"});
  else if (lists_watch_->changed())
    refresh_register_lists();
}

void frmPedVenda::Form_Unload(int& /*Cancel*/) {
  const std::string code = txtCodigo.Text();
  for (const char* shared : {"VIVI_SEBU_PALUN", "VIVI_SEBU_RUVO", "VIVI_SEBU_QXV"})
    Marn_Generic::release_own_code(shared, code);
  if (bCodigoReservado) {
    Marn_Generic::release_own_code("Sell_Order", code);
    Marn_Generic::release_own_code("Sell_Order_Budget", code);
    bCodigoReservado = false;
  }
  held().forget(this);
}

}  // namespace sales
