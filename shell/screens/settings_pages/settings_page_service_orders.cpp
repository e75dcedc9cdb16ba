/*
 * Builds, fills and reads back the service order settings. The constructor ties the controls to
 * the editor's change notice, lay_out places them on a tab, load fills them from the stored
 * settings and collect appends their values to the shared save. The setting keys link load and
 * collect: a check box's key is its control name without the chk_ prefix, and both methods have to
 * spell it alike.
 */
#include "shell/screens/settings_pages/settings_page_service_orders.h"

#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "shell/screens/settings_pages/settings_fields.h"
#include "shell/screens/settings_pages/settings_lookup.h"

namespace shell {

ServiceOrdersSettingsPage::ServiceOrdersSettingsPage(frmControl_Panel_Settings& editor)
    : SettingsPage(editor) {
  for (ui::CheckBox* box :
       {&chk_OS_LOCK_REGI_DATE, &chk_OS_TIPO_DEFEITO_OBRIGATORIO, &chk_OS_CAUSA_DEFEITO_OBRIGATORIO,
        &chk_OS_LOCK_CLOSE_DATE, &chk_OS_PREV_ATEND_OBRIGATORIO, &chk_OS_PERG_RESP_TODOS_OBRIG}) {
    // The handler outlives this constructor but refers to the editor itself, not to the parameter,
    // so it stays valid as long as the editor lives.
    box->Click = [&editor] { editor.NoteChange(); };
  }
  bind_lookup(per_OS_CAFL_RECEBER, editor);
  txtSMS_OSER_NOVO.SetMultiLine(true);
  txtSMS_OSER_NOVO.Change = [&editor] { editor.NoteChange(); };
}

void ServiceOrdersSettingsPage::lay_out() {
  // Index 3 selects the tab page. Check boxes carry their own captions, so only the lookup is
  // given one here.
  ui::Placement(editor().tabSett_Vendas, 3)
      .wide(chk_OS_LOCK_REGI_DATE)
      .wide(chk_OS_TIPO_DEFEITO_OBRIGATORIO)
      .wide(chk_OS_CAUSA_DEFEITO_OBRIGATORIO)
      .wide(chk_OS_LOCK_CLOSE_DATE)
      .wide(chk_OS_PREV_ATEND_OBRIGATORIO)
      .wide(chk_OS_PERG_RESP_TODOS_OBRIG)
      .field("Conta Fluxo de Caixa para Título a Receber gerado via OS:", per_OS_CAFL_RECEBER)
      .wide(txtSMS_OSER_NOVO)
      .wide(lblSMS_OSER_NOVO);
}

void ServiceOrdersSettingsPage::load() {
  load_check(chk_OS_LOCK_REGI_DATE, "OS_LOCK_REGI_DATE");
  load_check(chk_OS_TIPO_DEFEITO_OBRIGATORIO, "OS_TIPO_DEFEITO_OBRIGATORIO");
  load_check(chk_OS_CAUSA_DEFEITO_OBRIGATORIO, "OS_CAUSA_DEFEITO_OBRIGATORIO");
  // Unlike load_check, this gets no key, just the control; collect names OS_CAFL_RECEBER
  // explicitly.
  load_lookup(per_OS_CAFL_RECEBER);
  load_check(chk_OS_LOCK_CLOSE_DATE, "OS_LOCK_CLOSE_DATE");
  load_check(chk_OS_PREV_ATEND_OBRIGATORIO, "OS_PREV_ATEND_OBRIGATORIO");
  load_check(chk_OS_PERG_RESP_TODOS_OBRIG, "OS_PERG_RESP_TODOS_OBRIG");
  txtSMS_OSER_NOVO.SetText(read_setting("SMS_OSER_NOVO"));
}

void ServiceOrdersSettingsPage::collect(SettingsSave& save) const {
  // Appends without clearing, so entries already in the save are kept. All eight settings go in,
  // changed or not.
  auto& out = save.settings;
  out.push_back(setting("OS_LOCK_REGI_DATE", check_value(chk_OS_LOCK_REGI_DATE)));
  out.push_back(
      setting("OS_TIPO_DEFEITO_OBRIGATORIO", check_value(chk_OS_TIPO_DEFEITO_OBRIGATORIO)));
  out.push_back(
      setting("OS_CAUSA_DEFEITO_OBRIGATORIO", check_value(chk_OS_CAUSA_DEFEITO_OBRIGATORIO)));
  out.push_back(setting("OS_CAFL_RECEBER", lookup_value(per_OS_CAFL_RECEBER)));
  out.push_back(setting("OS_LOCK_CLOSE_DATE", check_value(chk_OS_LOCK_CLOSE_DATE)));
  out.push_back(setting("OS_PREV_ATEND_OBRIGATORIO", check_value(chk_OS_PREV_ATEND_OBRIGATORIO)));
  out.push_back(setting("OS_PERG_RESP_TODOS_OBRIG", check_value(chk_OS_PERG_RESP_TODOS_OBRIG)));
  // Outer blanks are dropped, so " OS aberta " is stored as "OS aberta".
  out.push_back(setting("SMS_OSER_NOVO", vb::Trim(txtSMS_OSER_NOVO.Text())));
}

}  // namespace shell
