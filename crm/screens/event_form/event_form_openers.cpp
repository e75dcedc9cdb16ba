/*
 * Opens the event form for the other areas. Every opener goes through run, which loads a fresh
 * form in a mode, lets the opener's lambda bind keys and fill fields, shows the form modally and
 * answers whether an event was saved. The lambda therefore works on a loaded form whose mode is
 * already applied, and what it writes replaces the defaults of the load. Keys are bound before the
 * layout is chosen, because layout 20 loads the history at once.
 */
#include "crm/screens/event_form/event_form_openers.h"

#include <functional>
#include <initializer_list>

#include "core/session/app_title.h"
#include "crm/screens/event_form/frmCRM_Follow_UP.h"
#include "platform/ui/desktop.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"

namespace crm {
namespace {

// Runs one opening on a fresh form; a refused load is told, never left to the caller.
bool run(int mode, const std::function<void(frmCRM_Follow_UP&)>& set_up) {
  frmCRM_Follow_UP form;
  try {
    // Event_Mode loads the form and throws for a mode below 1; errors from the later steps are not
    // caught here.
    form.Event_Mode(mode);
  } catch (const vb::RuntimeError& e) {
    ui::MsgBox(e.description(), ui::vbExclamation, core::kAppTitle);
    return false;
  }
  set_up(form);
  form.ShowModal();
  const bool saved = form.Success();
  if (form.loaded()) form.Unload();
  return saved;
}

void apply(frmCRM_Follow_UP& f, const EventPresets& p) {
  if (p.place) f.txtLocal.SetText(*p.place);
  if (p.start && p.end) {
    // The whole-day box is cleared before the dates: while it is ticked, a change of the start
    // date zeroes both hours and moves the end to the next day. Calling its handler also enables
    // the hour pickers.
    f.chkSemPeriodo.SetValue(0);
    f.chkSemPeriodo_Click();
    f.dtpInicio_Data.SetValue(*p.start);
    f.dtpInicio_Hora.SetValue(*p.start);
    f.dtpTermino_Data.SetValue(*p.end);
    f.dtpTermino_Hora.SetValue(*p.end);
  }
  if (p.recurring) f.Recorrente(true);
}

void bind_key_of_mode(frmCRM_Follow_UP& f, int mode, const std::string& key) {
  switch (mode) {
    case 2:
      return f.Oser_Pkey(key);
    case 3:
      return f.Cust_Pkey(key);
    case 4:
      return f.Vivi_Pkey(key);
    case 5:
      return f.Sebu_Pkey(key);
    case 6:
      return f.Fiou_Pkey(key);
    case 7:
      return f.Buyo_Pkey(key);
    case 8:
      return f.Dist_Pkey(key);
    case 9:
      return f.Pror_Pkey(key);
    case 10:
      return f.Topa_Pkey(key);
    case 11:
      return f.Tore_Pkey(key);
    default:
      return;
  }
}

}  // namespace

bool open_new_event(const EventPresets& presets) {
  return run(1, [&](frmCRM_Follow_UP& f) {
    f.Preenche_Entidades();
    apply(f, presets);
    f.CRM_Layout(10);
  });
}

bool open_transfer_protocol_event(const std::string& protocol, vb::DateTime now) {
  return run(1, [&](frmCRM_Follow_UP& f) {
    f.Preenche_Entidades();
    f.CRM_Layout(10);
    f.txtAssunto.SetText("PROTOCOLO DE TRANSFERÊNCIA ENTRE ALMOXARIFADOS");
    f.txtAssunto.SetLocked(true);
    f.txtMemo.SetText(protocol);
    f.txtMemo.SetLocked(true);
    if (f.cboLembrete.ListCount() > 1) f.cboLembrete.SetListIndex(1);
    f.cboLembrete.SetEnabled(false);
    f.chkSemPeriodo.SetValue(0);
    f.chkSemPeriodo_Click();
    f.chkSemPeriodo.SetEnabled(false);
    for (ui::DatePicker* d :
         {&f.dtpInicio_Data, &f.dtpInicio_Hora, &f.dtpTermino_Data, &f.dtpTermino_Hora})
      d->SetValue(now);
    for (ui::Control* c :
         std::initializer_list<ui::Control*>{&f.cmdFechar, &f.cmdImprimir, &f.cboEntidade})
      c->SetEnabled(false);
  });
}

bool open_document_events(int mode, const std::string& key) {
  if (mode >= 1 && vb::Trim(key).empty()) return open_new_event();
  return run(mode, [&](frmCRM_Follow_UP& f) {
    bind_key_of_mode(f, mode, vb::Trim(key));
    f.CRM_Layout(20);
  });
}

bool open_document_event(int mode, const std::string& key, const EventPresets& presets) {
  return run(mode, [&](frmCRM_Follow_UP& f) {
    if (presets.place) f.txtLocal.SetText(*presets.place);
    bind_key_of_mode(f, mode, vb::Trim(key));
    apply(f, presets);
    f.Adjust_Like_Mode();
    // Adjust_Like_Mode rewrites subject and place in modes 2, 4 to 7 and 9, so the preset place is
    // written once more after it. Mode 2 is left out, keeping the service order's alias as the
    // place.
    if (presets.place && mode != 2) f.txtLocal.SetText(*presets.place);
    f.CRM_Layout(10);
  });
}

bool open_buy_orders_event(const std::vector<std::string>& buy_order_keys) {
  return run(7, [&](frmCRM_Follow_UP& f) {
    f.Col_Buyo_Pkey(buy_order_keys);
    f.CRM_Layout(10);
  });
}

bool open_saved_event(int mode, const std::string& event_key, bool recurring) {
  // A mode below 1 becomes 1 here, so a saved event opens instead of being refused.
  return run(mode < 1 ? 1 : mode, [&](frmCRM_Follow_UP& f) {
    if (recurring) f.Recorrente(true);
    f.VoqLoad(event_key);
    f.CRM_Layout(10);
  });
}

}  // namespace crm
