/*
 * Lets one kardex row be corrected, moved or deleted by hand. VoqLoad keeps the row's key, date
 * and cost as shown, and the three handlers that write act on that key and leave at once while it
 * is empty. Each retests the user's right, then hands the change to a store function whose false
 * result means the row is gone. success_ turns true only after the work is done, and the form is
 * hidden, not unloaded, so the opener can still read the outcome and the adjusted date. A move
 * needs set_screen first, because the destination's replay uses its date and warehouse.
 */
#include "stock/screens/kardex/frmKardex_Edit.h"

#include <algorithm>
#include <exception>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "security/rights/Cls_Security.h"
#include "stock/kardex/kardex_store.h"
#include "stock/posting/Cls_Stock.h"

namespace stock {

namespace {

constexpr const char* kEditRight = "PERMITIR EDIÇÃO DE REGISTRO";
constexpr const char* kWarning =
    "Essa opção só deve ser utilizada por usuários avançados que possuam plena consciência da "
    "operação a ser realizada e só é indicada em casos muito específicos, como por exemplo "
    "registros alterações manuais de estoque onde a informação de data e custo foi equivocada, "
    "facilitando a correção. A orientação geral para movimentos que vieram de documentos formais "
    "(Nota Fiscal, Ordem de Produção, etc.) é a de corrigir o documento de origem para que este "
    "gere a informação correta na ficha kardex, evitando assim a alteração manual.";

int ask(const std::string& text) {
  return ui::MsgBox(text, ui::vbQuestion | ui::vbYesNo, core::kAppTitle);
}
void refuse(const std::string& text) { ui::MsgBox(text, ui::vbExclamation, core::kAppTitle); }

// The cost as the field keeps it: two decimals, as the shared number formatter writes them.
vb::Currency two_decimals(const db::Value& value) {
  // Text that does not parse gives a zero cost, not an error.
  return vb::Currency::parse(Marn_Generic::SqlNumber(value, 2)).value_or(vb::Currency());
}

}  // namespace

bool listed_in_setting(const std::string& setting_text, const std::string& key) {
  const std::string wanted = vb::Trim(key);
  // Doubled separators produce empty tokens, so an empty key must leave here or it would match one
  // of them.
  if (wanted.empty()) return false;
  std::string token;
  // The loop runs one step past the end and reads a blank there, so the last key is tested like
  // the others. With "12;123", key "12" matches the first token, "123" matches at that extra step,
  // and "23" matches nothing.
  for (std::size_t i = 0; i <= setting_text.size(); ++i) {
    const char c = i < setting_text.size() ? setting_text[i] : ' ';
    if (c == ',' || c == ';' || c == '|' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (token == wanted) return true;
      token.clear();
    } else {
      token += c;
    }
  }
  return false;
}

frmKardex_Edit::frmKardex_Edit() : ui::Form("frmKardex_Edit") {
  SetCaption("Alteração Manual de Ficha Kardex");
  lblAviso.SetCaption(kWarning);
  dtpHora.SetFormat(ui::dtpTime);
  // Move and deletion stay hidden until Form_Load has checked the user against the setting.
  cmdAlterar_Produto.SetVisible(false);
  cmdExcluir.SetVisible(false);
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdAlterar_Produto.Click = [this] { cmdAlterar_Produto_Click(); };
  cmdExcluir.Click = [this] { cmdExcluir_Click(); };
  cmdFechar.Click = [this] { cmdFechar_Click(); };
  ui::Placement form(*this);
  form.wide(lblAviso);
  form.row().field("Data do Movimento:", dtpData).field("Hora do Movimento:", dtpHora);
  form.field("Custo Unitário Movimentado:", txtCusto);
  form.field("Observações:", txtObservacoes);
  form.buttons({cmdSalvar, cmdAlterar_Produto, cmdExcluir, cmdFechar});
}

void frmKardex_Edit::Form_Load() {
  const bool listed = may_move_or_delete();
  cmdAlterar_Produto.SetVisible(listed);
  cmdExcluir.SetVisible(listed);
}

bool frmKardex_Edit::may_move_or_delete() const {
  return listed_in_setting(Marn_Generic::GetSetting("SOLDRAN_KARDEX_EDIT_USERS"),
                           Session().UserKey);
}

void frmKardex_Edit::set_screen(vb::DateTime row_date, std::string warehouse_key) {
  row_date_ = row_date;
  warehouse_ = std::move(warehouse_key);
}

void frmKardex_Edit::VoqLoad(const std::string& kard_pkey) {
  const std::optional<KardexEntry> e = kardex_entry(Session().Connection(), kard_pkey);
  if (!e) return;
  // The key is set only once the row is found. Without it the save, move and delete handlers do
  // nothing.
  key_ = kard_pkey;
  loaded_date_ = e->date;
  // Kept at two decimals, like the field, so that an untouched cost compares equal on saving even
  // when the stored one has more decimals.
  loaded_cost_ = two_decimals(e->cost);
  dtpData.SetValue(e->date.date_part());
  dtpHora.SetValue(e->date);
  txtCusto.SetValue(loaded_cost_.to_double());
  txtObservacoes.SetText(e->memo);
}

vb::DateTime frmKardex_Edit::Data_Ajustada() const {
  // The day comes from one picker and the time from the other. An empty picker falls back to its
  // part of the loaded date: with 10/03 14:30 loaded and only the day changed to 05/03, the result
  // is 05/03 14:30.
  const vb::DateTime day = dtpData.Value().value_or(loaded_date_).date_part();
  const vb::DateTime time = dtpHora.Value().value_or(loaded_date_);
  return vb::DateTime::from_parts(day.year(), day.month(), day.day(), time.hour(), time.minute(),
                                  time.second());
}

void frmKardex_Edit::cmdSalvar_Click() {
  if (key_.empty()) return;
  // Saving asks for the function right, while move and deletion depend on the setting's user list
  // instead.
  if (!Cls_Security().HasFunctionAcess(kEditRight, "frmKardex")) {
    refuse("Acesso Negado! Você não possui acesso ao recurso solicitado.");
    return;
  }
  if (ask("Confirma os dados acima e alteração do movimento?") != ui::vbYes) return;
  // The typed cost goes through the same conversion as the loaded one, so the comparison below is
  // between like values.
  const vb::Currency cost = two_decimals(db::Value(txtCusto.Value()));
  const vb::DateTime date = Data_Ajustada();
  // The stored cost keeps its decimals unless the user changed it; only a new date or cost
  // marks the row as changed by hand (a memo alone does not freeze its cost in replays).
  const bool cost_changed = cost != loaded_cost_;
  const bool date_changed = date != loaded_date_;
  bool saved = false;
  try {
    // An empty optional stands for an unchanged cost. A stored 12.5012 shows as 12.50; left alone,
    // it compares equal and 12.50 is not sent to overwrite it.
    saved = save_kardex_entry(Session().Connection(), key_, date,
                              cost_changed ? std::optional<vb::Currency>(cost) : std::nullopt,
                              vb::Trim(txtObservacoes.Text()), cost_changed || date_changed);
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frmKardex_Edit.cmdSalvar_Click()");
    return;
  }
  if (!saved) {
    refuse("O movimento não existe mais: foi excluído por outro usuário.");
    return;
  }
  success_ = true;
  Hide();
}

void frmKardex_Edit::cmdAlterar_Produto_Click() {
  // The list is checked again here, so the handler does not depend on the button being hidden.
  if (key_.empty() || !may_move_or_delete()) return;
  db::Connection& conn = Session().Connection();
  const std::optional<KardexEntry> e = kardex_entry(conn, key_);
  // A row with neither an outgoing nor an inbound document is refused. A row that no longer exists
  // passes this test and is reported when the move returns false.
  if (e && e->outgoing.empty() && e->inbound.empty()) {
    refuse(
        "Apenas movimentos vinculados a nota fiscal própria e de terceiros podem sofrer "
        "substituição.");
    return;
  }
  std::string product;
  {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.SetFilterEnabled(true, true, true, false, true, true, true);
    // A cancelled search leaves the product empty, and the handler then ends without a change.
    if (search.ShowSearch(false, false, true, true)) product = vb::Trim(search.ProductKey());
  }
  if (product.empty()) return;
  // Keys are compared without regard to case, so the same product written differently still counts
  // as the same.
  if (e && vb::UCase(product) == vb::UCase(e->product)) {
    refuse("Selecione um produto diferente.");
    return;
  }
  const vb::DateTime date = Data_Ajustada();
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    try {
      if (!move_kardex_entry(conn, key_, product, Session().SessionId)) {
        // The busy state ends before the message is shown; the failure path below does the same.
        busy.end();
        refuse("O movimento não existe mais: foi excluído por outro usuário.");
        return;
      }
      // The destination product replays from the earlier of the two days.
      const vb::DateTime day = std::min(row_date_.date_part(), date.date_part());
      // With a row date of 20/03 and 15/03 in the field, the day handed over is 15/03. An empty
      // warehouse_ means the screen showed all warehouses.
      Cls_Stock().Recalculate_Kardex(product, kardex_replay_start(conn, product, day), warehouse_);
    } catch (...) {
      busy.end();
      Marn_Generic::HandleError(true, false, "frmKardex_Edit.cmdAlterar_Produto_Click()");
      return;
    }
  }
  // Success also makes the opener replay the product the row has left.
  success_ = true;
  Hide();
}

void frmKardex_Edit::cmdExcluir_Click() {
  if (key_.empty() || !may_move_or_delete()) return;
  db::Connection& conn = Session().Connection();
  const std::optional<KardexEntry> e = kardex_entry(conn, key_);
  if (!e) return;
  // Only listed movement types may be deleted, so an empty setting refuses every type.
  if (!listed_in_setting(Marn_Generic::GetSetting("SOLDRAN_MOTY_KARD_EXCLUSAO"),
                         e->movement_type)) {
    refuse("Esse tipo de movimento não pode ser excluído.");
    return;
  }
  // These two types need a second test, since the row may belong to an inventory; other types skip
  // the query.
  if ((e->movement_type == "010113" || e->movement_type == "010114") &&
      kardex_entry_in_inventory(conn, key_)) {
    refuse(
        "Este movimento está atrelado a um processo formal de inventário e não pode ser "
        "excluído.");
    return;
  }
  // Asked only after all refusals, so the user never confirms a deletion that the rules above
  // forbid.
  if (ask("Confirma exclusão do movimento? ATENÇÃO, operação irreversível.") != ui::vbYes) return;
  bool deleted = false;
  {
    Marn_Generic::BusyWork busy("Aguarde...");
    try {
      deleted = delete_kardex_entry(conn, key_, Session().SessionId);
    } catch (...) {
      busy.end();
      Marn_Generic::HandleError(true, false, "frmKardex_Edit.cmdExcluir_Click()");
      return;
    }
  }
  // Tested outside the block above, so the busy state is over before the message appears.
  if (!deleted) {
    refuse("O movimento não existe mais: foi excluído por outro usuário.");
    return;
  }
  success_ = true;
  Hide();
}

void frmKardex_Edit::cmdFechar_Click() {
  success_ = false;
  Hide();
}

}  // namespace stock
