/*
 * Shows the planned slots of one programming in a list that is never written back. VoqLoad clears
 * the list, asks the routing sheet store for the slots by the programming's key and adds a row for
 * each, in the order received.
 */
#include "production/screens/routings/frmOP_Prod_Plan.h"

#include "core/clock/Cls_DateTime.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "platform/ui/placement.h"
#include "platform/vb/format.h"
#include "production/routings/routing_sheet_store.h"

namespace production {

frmOP_Prod_Plan::frmOP_Prod_Plan() : ui::Form("frmOP_Prod_Plan") {
  SetCaption("Distribuição Prevista de Rota Crítica");
  lvwRota.SetView(ui::lvwReport);
  lvwRota.SetFullRowSelect(true);
  struct Col {
    const char* caption;
    int width, alignment;
  };
  // Column 0 is the item's own text, so the subitem numbers in VoqLoad follow this order: "Data"
  // is 3, "Equipamento" 7. The last column has no width and keeps the slot's key out of sight.
  for (const Col c :
       {Col{"OP", 700, ui::lvwColumnLeft}, Col{"Atividade", 2600, ui::lvwColumnLeft},
        Col{"Tempo Padrão", 1200, ui::lvwColumnRight}, Col{"Data", 1100, ui::lvwColumnCenter},
        Col{"Início", 800, ui::lvwColumnCenter}, Col{"Fim", 800, ui::lvwColumnCenter},
        Col{"Tempo Total", 1100, ui::lvwColumnRight}, Col{"Equipamento", 2600, ui::lvwColumnLeft},
        Col{"ppla_pkey", 0, ui::lvwColumnLeft}})
    lvwRota.AddColumn(-1, {}, c.caption, c.width, c.alignment);
  cmdFechar.Click = [this] { Unload(); };
  ui::Placement(*this).wide(lvwRota).buttons({cmdFechar});
}

void frmOP_Prod_Plan::Form_Load() { Voq_Proc::CenterForm(*this); }

void frmOP_Prod_Plan::VoqLoad(const std::string& prom_pkey) {
  lvwRota.ClearItems();
  const Cls_DateTime clock;
  for (const routing_sheet::PlannedSlot& s :
       routing_sheet::planned_slots(Session().Connection(), prom_pkey)) {
    ui::ListItem& item = lvwRota.AddItem(-1, {}, s.code);
    item.SetSubItems(1, s.operation_desc);
    item.SetSubItems(2, vb::Format(vb::Variant(s.standard_time), "0.####"));
    item.SetSubItems(3, vb::Format(vb::Variant(s.day), "dd/mm/yyyy"));
    // Start and end are counts of minutes, narrowed to the 16 bits Minutes_To_Hour takes. The
    // total below stays in plain minutes: a slot from 480 to 570 shows 90.
    item.SetSubItems(4, clock.Minutes_To_Hour(static_cast<std::int16_t>(s.start)));
    item.SetSubItems(5, clock.Minutes_To_Hour(static_cast<std::int16_t>(s.end)));
    item.SetSubItems(6, std::to_string(s.end - s.start));
    item.SetSubItems(7, s.equipment);
    item.SetSubItems(8, s.key);
  }
}

}  // namespace production
