/*
 * Edits a row of OS_Status through text boxes, check boxes and four key lists. fill_lists loads
 * the lists from the setup store; show, values and reset_untagged then work on the entries they
 * hold, the first entry of each list standing for NULL. The status list depends on the type list,
 * so after a change of cboOS_Tipo, cboOS_Tipo_Click has to run before a status is selected: it
 * refills cboOS_Status and drops its selection.
 */
#include "services/screens/setup/frmCad_OS_Status.h"

#include "core/data/recordset_fields.h"
#include "core/text/voq_proc_text.h"
#include "platform/ui/keyed_entries.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "registers/screens/common/colour_field.h"
#include "services/setup/service_setup_store.h"

namespace services::setup {

namespace {

// Entry 0 of the movement, type and status lists. Its key is empty, and chosen saves it as NULL.
constexpr const char* kIgnore = "<IGNORAR ESTA OPÇÃO>";
constexpr const char* kEveryUser = "<TODOS OS USUÁRIOS>";
// White, for a cleared form and for a row whose osst_color is NULL. values sends a colour on each
// save, so saving such a row stores the white.
constexpr ui::Color kNewColour = 0xFFFFFF;

// The fixed choice takes index 0 with an empty key and the rows follow from index 1, so three rows
// give a ListCount of 4. The list ends on entry 0, which discards any earlier selection.
void fill(ui::ComboBox& combo, const char* first, const std::vector<KeyedText>& rows) {
  combo.Clear();
  ui::add_keyed(combo, first, "");
  for (const KeyedText& r : rows) ui::add_keyed(combo, r.text, r.key);
  combo.SetListIndex(0);
}

// The entry of `key` (compared in any case), or the first one (the NULL choice) when the key is
// empty or no longer listed.
void select_key(ui::ComboBox& combo, const std::string& key) {
  int index = 0;
  // Starts at 1 to pass over the fixed entry. Only the entry's key is trimmed here, so the key
  // asked for has to arrive trimmed, as show's core::trimmed values do.
  for (int i = 1; !key.empty() && i < combo.ListCount(); ++i) {
    if (vb::UCase(vb::Trim(ui::key_of(combo, i))) == vb::UCase(key)) {
      index = i;
      break;
    }
  }
  if (combo.ListCount() > 0) combo.SetListIndex(index);
}

// The chosen key, or NULL for the first entry.
db::Value chosen(const ui::ComboBox& combo, bool upper = false) {
  // An index of -1, with nothing selected, counts as NULL too.
  if (combo.ListIndex() <= 0) return db::Value::null();
  const std::string key = vb::Trim(ui::selected_key(combo));
  return db::Value(upper ? vb::UCase(key) : key);
}

}  // namespace

// Each of the five references names a table, the column in it that holds a status key, and a
// caption. OS_Status_Destino stands twice because a status can be either end of a transition, and
// OS_Status refers to itself through the status suggested on a remittance.
frmCad_OS_Status::frmCad_OS_Status()
    : SimpleRegisterForm(
          {"frmCad_OS_Status", "Status de Ordem de Serviço", "OS_Status", "osst", "osst_desc",
           "osst_pkey"},
          {"OS_Status",
           "osst_pkey",
           registers::KeyScope::Code,
           3,
           {{"OS", "oser_osst_fkey", "Ordens de Serviço"},
            {"OS_Status_Tipo", "osxx_osst_fkey", "Status de OS por Tipo"},
            {"OS_Status_Destino", "ostd_origem_osst_pkey", "Status de Destino"},
            {"OS_Status_Destino", "ostd_destino_osst_pkey", "Status de Destino"},
            {"OS_Status", "osst_remessa_osst_fkey", "Status de Ordem de Serviço"}}}) {
  lblLabel.SetCaption(
      "Utilize este cadastro para criar Status que definam a posição de suas Ordens de Serviço.\n"
      "Exemplos: Em Aberto; Concluída; Em Andamento; etc.");
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtCode.SetBackColor(ui::RGB(192, 255, 192));
  txtDesc.SetTag("LMRSO");
  txtDesc.SetMaxLength(60);
  txtDesc.SetBackColor(ui::RGB(255, 255, 192));
  cpkColor.SetCaption(std::string(12, ' '));  // a swatch of the colour, with no text
  lblRemessaMoty.SetCaption("Sugerir o tipo de movimento abaixo no ato da Remessa:");
  lblRemessaTipo.SetCaption(
      "Alterar o Tipo e Status da OS para o que consta abaixo no ato da Remessa:");
  txtSMS.SetTag("LMR");
  txtSMS.SetMultiLine(true);
  lblSMS1.SetCaption("@OS_NUMERO = Número da OS | @OS_CLIENTE_APL = Fantasia do Cliente");
  lblSMS2.SetCaption("@FILIAL_APELIDO = Apelido da Filial | @FILIAL_FONE = Telefone da Filial");
  // This style takes no typed text, so each of the four lists holds a listed entry or nothing,
  // which is what chosen expects.
  for (ui::ComboBox* c : {&cboMoty, &cboOS_Tipo, &cboOS_Status, &cboGrupo})
    c->SetStyle(ui::vbComboDropdownList);
  cboOS_Tipo.Click = [this] { cboOS_Tipo_Click(); };
  cmdColor.Click = [this] { registers::pick_colour(Cm, cpkColor); };
  cmdClose.Click = [this] { cmdClose_Click(); };

  ui::Placement form(*this);
  form.wide(tlbToolBar)
      .wide(lblLabel)
      .field("&Código", txtCode)
      .field("&Nome", txtDesc)
      .row()
      .field("Cor na Manutenção de OS", cpkColor)
      .field(cmdColor)
      .done()
      .field(chkFinalizaOS)
      .field(chkPreencheRetirada)
      .field(chkDefault)
      .wide(fraRemessa)
      .wide(fraGrupo)
      .wide(fraSMS)
      .buttons({cmdClose});
  ui::Placement(fraRemessa)
      .wide(lblRemessaMoty)
      .field(cboMoty)
      .wide(lblRemessaTipo)
      .row()
      .field(cboOS_Tipo)
      .field(cboOS_Status);
  ui::Placement(fraGrupo).field(cboGrupo);
  ui::Placement(fraSMS).wide(txtSMS).wide(lblSMS1).wide(lblSMS2);
}

void frmCad_OS_Status::fill_lists() {
  fill(cboMoty, kIgnore, remittance_movement_types());
  fill(cboOS_Tipo, kIgnore, order_types());
  // The fill has just put cboOS_Tipo on entry 0, so this loads the statuses for an empty type.
  cboOS_Tipo_Click();
  fill(cboGrupo, kEveryUser, active_groups());
}

void frmCad_OS_Status::Form_Load() {
  // The lists are filled before the base load, because a record shown or cleared during it would
  // need their entries for select_key.
  fill_lists();
  SimpleRegisterForm::Form_Load();
}

bool frmCad_OS_Status::VoqBeforeAction(const std::string& sAction) {
  if (vb::UCase(sAction) == "BNEW") {
    // A new record reads the lists from the store again, which also puts each of them back on
    // entry 0.
    fill_lists();
    chkFinalizaOS.SetValue(0);
    chkPreencheRetirada.SetValue(0);
  }
  return SimpleRegisterForm::VoqBeforeAction(sAction);
}

void frmCad_OS_Status::cboOS_Tipo_Click() {
  // No type, or the fixed entry, passes an empty type on to statuses_for_type. The fill below then
  // loses any status chosen under the previous type.
  const std::string type = cboOS_Tipo.ListIndex() > 0 ? ui::selected_key(cboOS_Tipo) : "";
  fill(cboOS_Status, kIgnore, statuses_for_type(type));
}

void frmCad_OS_Status::reset_untagged() {
  cpkColor.SetBackColor(kNewColour);
  chkFinalizaOS.SetValue(0);
  chkPreencheRetirada.SetValue(0);
  select_key(cboMoty, "");
  // The type is cleared before the refill, so that the statuses are those for no type.
  // cboOS_Status needs no select_key of its own, as the refill leaves it on entry 0.
  select_key(cboOS_Tipo, "");
  cboOS_Tipo_Click();
  select_key(cboGrupo, "");
}

void frmCad_OS_Status::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, "osst_code"));
  txtDesc.SetText(core::text_of(row, "osst_desc"));
  const db::Value colour = row.Fields("osst_color").Value();
  cpkColor.SetBackColor(colour.is_null() ? kNewColour : static_cast<ui::Color>(colour.to_long()));
  chkFinalizaOS.SetValue(core::flag(row, "osst_encerra_os") ? 1 : 0);
  chkPreencheRetirada.SetValue(core::flag(row, "osst_preenche_data_retirada") ? 1 : 0);
  chkDefault.SetValue(core::flag(row, "osst_default") ? 1 : 0);
  txtSMS.SetText(core::trimmed(row, "osst_mensagem_sms"));
  // Type, then its statuses, then the status: a status selected before the refill would be lost
  // when the list returns to entry 0.
  select_key(cboOS_Tipo, core::trimmed(row, "osst_remessa_osti_fkey"));
  cboOS_Tipo_Click();  // the statuses of that type; a status no longer listed shows the first
  select_key(cboOS_Status, core::trimmed(row, "osst_remessa_osst_fkey"));
  select_key(cboMoty, core::trimmed(row, "osst_remessa_moty_fkey"));
  select_key(cboGrupo, core::trimmed(row, "osst_cgrp_fkey"));
}

registers::ColumnValues frmCad_OS_Status::values(bool inserting) {
  registers::ColumnValues v;
  if (inserting) v.emplace_back("osst_code", db::Value(typed_code()));
  v.emplace_back("osst_desc", db::Value(vb::Trim(txtDesc.Text())));
  v.emplace_back("osst_mensagem_sms", db::Value(vb::Trim(txtSMS.Text())));
  // The colour is stored as a plain number; white, 0xFFFFFF, goes out as 16777215, and show casts
  // it back.
  v.emplace_back("osst_color", db::Value(static_cast<long>(cpkColor.BackColor())));
  v.emplace_back("osst_encerra_os", db::Value(chkFinalizaOS.Value() == 1 ? 1 : 0));
  v.emplace_back("osst_preenche_data_retirada",
                 db::Value(chkPreencheRetirada.Value() == 1 ? 1 : 0));
  v.emplace_back("osst_default", db::Value(chkDefault.Value() == 1 ? 1 : 0));
  v.emplace_back("osst_remessa_osti_fkey", chosen(cboOS_Tipo));
  v.emplace_back("osst_remessa_osst_fkey", chosen(cboOS_Status));
  v.emplace_back("osst_remessa_moty_fkey", chosen(cboMoty));
  // Only the group key is put in upper case. select_key compares both sides in upper case, so the
  // saved key still finds its entry.
  v.emplace_back("osst_cgrp_fkey", chosen(cboGrupo, true));
  return v;
}

std::vector<std::string> frmCad_OS_Status::invalid_fields() {
  return invalid_numeric_code_and_name(txtCode, txtDesc);
}

}  // namespace services::setup
