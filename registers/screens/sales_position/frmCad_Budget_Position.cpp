/*
 * Edits a budget position through the overrides that SimpleRegisterForm asks for. The show method
 * fills the controls from a row, values turns them back into columns, and reset_untagged puts the
 * colour, flags and group at their defaults. The constructor gives the base class the table, its
 * key and the tables that refer to a position. Entry 0 of the group combo stands for every user
 * and is stored as null, a convention that loading, showing and saving all share.
 */
#include "registers/screens/sales_position/frmCad_Budget_Position.h"

#include "core/data/recordset_fields.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/colour_field.h"

namespace registers {

namespace {

constexpr const char* kEveryUser = "<TODOS OS USUÁRIOS>";
constexpr ui::Color kNewColour = 0xFFFFFF;

}  // namespace

frmCad_Budget_Position::frmCad_Budget_Position()
    : SimpleRegisterForm(
          {"frmCad_Budget_Position", "Posição de Orçamentos", "Budget_Position", "bupo",
           "bupo_desc", "bupo_pkey"},
          {"Budget_Position",
           "bupo_pkey",
           KeyScope::Company,
           3,
           {{"Sell_Order_Budget", "sebu_bupo_fkey", "Orçamentos"},
            {"Sell_Order_Budget_History", "sbpo_bupo_fkey", "Históricos de Orçamentos"}}}) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(0xC0FFC0);
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(40);
  txtDesc.SetBackColor(0xCEFDFD);
  chkParcialFechado.Click = [this] { chkParcialFechado_Click(); };
  chkTotalFechado.Click = [this] { chkTotalFechado_Click(); };
  panColor.SetCaption(std::string(12, ' '));  // a swatch of the colour, with no text
  cmdClose.Click = [this] { cmdClose_Click(); };
  cmdBrowse.Click = [this] { pick_colour(Cm, panColor); };
  ui::Placement form(*this);
  form.wide(tlbToolBar)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .row()
      .field("Cor na Manutenção de Orçamentos", panColor)
      .field(cmdBrowse)
      .done()
      .field(chkAberto)
      .field(chkParcialFechado)
      .field(chkTotalFechado)
      .field("Usuários que podem utilizar esta posição (Grupo de Usuários):", cboGrupo)
      .buttons({cmdClose});
}

void frmCad_Budget_Position::Form_Load() {
  cboGrupo.Clear();
  ui::add_keyed(cboGrupo, kEveryUser, "");
  for (const KeyedName& g : lists_.groups()) ui::add_keyed(cboGrupo, g.text, g.key);
  // The base load comes last because show and reset_untagged select an entry in cboGrupo, which
  // has to be filled by then.
  SimpleRegisterForm::Form_Load();
}

// A position is never both partly and totally closed.
void frmCad_Budget_Position::chkParcialFechado_Click() {
  // Only a ticked box acts. If clearing the other box raises its Click, that handler finds 0 and
  // stops, so the two cannot keep calling each other.
  if (chkParcialFechado.Value() == 1) chkTotalFechado.SetValue(0);
}
void frmCad_Budget_Position::chkTotalFechado_Click() {
  if (chkTotalFechado.Value() == 1) chkParcialFechado.SetValue(0);
}

void frmCad_Budget_Position::reset_untagged() {
  panColor.SetBackColor(kNewColour);
  chkAberto.SetValue(0);
  chkParcialFechado.SetValue(0);
  chkTotalFechado.SetValue(0);
  // The count test keeps a reset from selecting an entry in a combo that is still empty.
  if (cboGrupo.ListCount() > 0) cboGrupo.SetListIndex(0);
}

void frmCad_Budget_Position::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "bupo_code"));
  txtDesc.SetText(core::text_of(row, "bupo_desc"));
  const db::Value colour = row.Fields("bupo_color").Value();
  // A null colour shows as white, the same as a new record.
  panColor.SetBackColor(colour.is_null() ? kNewColour : static_cast<ui::Color>(colour.to_long()));
  chkAberto.SetValue(core::flag(row, "bupo_sebu_aberto") ? 1 : 0);
  chkParcialFechado.SetValue(core::flag(row, "bupo_sebu_parcial") ? 1 : 0);
  chkTotalFechado.SetValue(core::flag(row, "bupo_sebu_fechado") ? 1 : 0);
  // A group that no longer exists shows every user.
  const std::string group = vb::UCase(core::trimmed(row, "bupo_cgrp_fkey"));
  int index = 0;
  // The search starts at 1 because entry 0 is every user, and index stays 0 when nothing matches.
  // Both sides are trimmed and upper-cased, so a stored "ab " finds the key "AB".
  for (int i = 1; !group.empty() && i < cboGrupo.ListCount(); ++i) {
    if (vb::UCase(vb::Trim(ui::key_of(cboGrupo, i))) == group) {
      index = i;
      break;
    }
  }
  if (cboGrupo.ListCount() > 0) cboGrupo.SetListIndex(index);
}

ColumnValues frmCad_Budget_Position::values(bool inserting) {
  ColumnValues v;
  // Company and code are written only on insert; an update leaves the stored ones untouched.
  if (inserting) {
    v.emplace_back("bupo_ente", db::Value(Session().CompanyCode));
    v.emplace_back("bupo_code", db::Value(typed_code()));
  }
  // Index 0 (every user) and -1 (no selection) both give an empty group, which is stored as null
  // below.
  const std::string group = cboGrupo.ListIndex() > 0 ? ui::selected_key(cboGrupo) : "";
  v.emplace_back("bupo_desc", db::Value(vb::Trim(txtDesc.Text())));
  v.emplace_back("bupo_color", db::Value(static_cast<long>(panColor.BackColor())));
  v.emplace_back("bupo_sebu_fechado", db::Value(chkTotalFechado.Value() == 1 ? 1 : 0));
  v.emplace_back("bupo_sebu_parcial", db::Value(chkParcialFechado.Value() == 1 ? 1 : 0));
  v.emplace_back("bupo_sebu_aberto", db::Value(chkAberto.Value() == 1 ? 1 : 0));
  v.emplace_back("bupo_cgrp_fkey", group.empty() ? db::Value::null() : db::Value(group));
  return v;
}

std::vector<std::string> frmCad_Budget_Position::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace registers
