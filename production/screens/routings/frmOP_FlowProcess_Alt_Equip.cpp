/*
 * Offers the equipment alternatives of one route step and keeps the chosen one in fields for the
 * caller to read. The caller runs VoqLoad, shows the dialog modally, checks Success and only then
 * reads the values. Both ways out hide the form instead of unloading it, so the fields are still
 * there when the modal call returns.
 */
#include "production/screens/routings/frmOP_FlowProcess_Alt_Equip.h"

#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "platform/ui/constants.h"
#include "platform/ui/placement.h"
#include "platform/ui/report_column.h"
#include "platform/ui/report_record.h"
#include "platform/ui/report_row.h"
#include "platform/vb/format.h"

namespace production {

// Creates the columns once, while VoqLoad replaces only the records. Their order fixes the item
// numbers used when saving: 1 is the text, 2 the standard time, 3 the setup time and 4 the hidden
// equipment key.
frmOP_FlowProcess_Alt_Equip::frmOP_FlowProcess_Alt_Equip()
    : ui::Form("frmOP_FlowProcess_Alt_Equip") {
  SetCaption("Alteração do Equipamento da Atividade");
  cmdSalvar.Click = [this] { cmdSalvar_Click(); };
  cmdSair.Click = [this] { cmdSair_Click(); };
  ui::Placement(*this).wide(rptEquip).buttons({cmdSalvar, cmdSair});
  struct Col {
    const char* caption;
    int width, alignment;
  };
  const Col cols[] = {{"Prioridade", 10, ui::vbLeftJustify},
                      {"Equipamento", 60, ui::vbLeftJustify},
                      {"Tempo Padrão", 20, ui::vbCenter},
                      {"Tempo Setup", 20, ui::vbRightJustify},
                      {"ouqu_pkey", 0, ui::vbLeftJustify}};
  int index = 0;
  for (const Col& c : cols) {
    ui::ReportColumn& col = rptEquip.Columns().Add(index++, c.caption, c.width);
    col.SetAlignment(c.alignment);
    col.SetHeaderAlignment(c.alignment);
    col.SetVisible(c.width > 0);
  }
}

void frmOP_FlowProcess_Alt_Equip::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmOP_FlowProcess_Alt_Equip::Form_QueryUnload(int& Cancel, int UnloadMode) {
  // Closing by the frame counts as "Cancelar": the dialog hides for its caller to read.
  if (UnloadMode == ui::vbFormControlMenu) {
    // Cancelling the unload keeps the object alive for the caller. Other unload modes pass
    // through, so the caller can still unload the form itself.
    Cancel = 1;
    cmdSair_Click();
  }
}

// Times are stored as numbers with a formatted caption, so cmdSalvar_Click reads the full value
// and not the two decimals shown.
void frmOP_FlowProcess_Alt_Equip::VoqLoad(const std::string& prfl_pkey) {
  rows_ = routing_sheet::alternatives(Session().Connection(), prfl_pkey);
  rptEquip.Records().DeleteAll();
  for (const routing_sheet::Alternative& a : rows_) {
    ui::ReportRecord& r = rptEquip.Records().Add();
    r.AddItem(vb::Variant(a.priority));
    r.AddItem(vb::Variant(a.text));
    r.AddItem(vb::Variant(a.standard_time))
        .SetCaption(vb::Format(vb::Variant(a.standard_time), "Standard"));
    r.AddItem(vb::Variant(a.setup_time))
        .SetCaption(vb::Format(vb::Variant(a.setup_time), "Standard"));
    r.AddItem(vb::Variant(a.equipment));
  }
  rptEquip.Populate();
}

void frmOP_FlowProcess_Alt_Equip::cmdSalvar_Click() {
  const ui::ReportRow* row =
      rptEquip.SelectedRows().Count() > 0 ? &rptEquip.SelectedRows().Row(0) : nullptr;
  const ui::ReportRecord* record = row ? row->Record() : nullptr;
  const std::string key = record ? record->Item(4).Value().text_or_empty() : std::string();
  // No selected row, a row without a record and an empty key all arrive here; the dialog stays
  // open for another choice.
  if (key.empty()) {
    Voq_Proc::ShowTaskDialog(&tskDialog, "Equipamento Inválido",
                             "Selecione corretamente um dos equipamentos disponíveis para esta "
                             "atividade.",
                             "", core::kAppTitle, Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
    return;
  }
  // The fields are filled before Hide, because the caller reads them once the modal call ends.
  tempo_padrao_ = record->Item(2).Value().to_double();
  tempo_setup_ = record->Item(3).Value().to_double();
  ouqu_desc_ = record->Item(1).Value().text_or_empty();
  ouqu_pkey_ = key;
  success_ = true;
  Hide();
}

// Clears the results as well as the flag, so a cancelled dialog leaves no earlier choice behind.
void frmOP_FlowProcess_Alt_Equip::cmdSair_Click() {
  ouqu_pkey_.clear();
  ouqu_desc_.clear();
  tempo_padrao_ = tempo_setup_ = 0;
  success_ = false;
  Hide();
}

}  // namespace production
