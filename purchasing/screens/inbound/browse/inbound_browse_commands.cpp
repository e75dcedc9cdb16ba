#include "purchasing/screens/inbound/browse/inbound_browse_commands.h"

#include "core/screens/forms/form_instances.h"
#include "platform/ui/form_registry.h"
#include "purchasing/inbound/browse/inbound_browse_services.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Maint.h"
#include "purchasing/screens/inbound/browse/frm_Fiscal_Document_In_Report.h"

namespace purchasing::inbound {

void add_inbound_browse_commands(shell::CommandRegistry& registry) {
  // The browse's one shared instance, modeless; its views stay empty until the first refresh.
  registry.add("CALL_Estoque_Manutencao_Fiin",
               [] { Forms().get<frm_Fiscal_Document_In_Maint>().Show(); });
  // The reports' one shared instance, modeless, its filters kept from one print to the next.
  registry.add("CALL_Rpt_Fiin", [] { Forms().get<frm_Fiscal_Document_In_Report>().Show(); });
}

void open_inbound_documents_of_order(const std::string& buyo_docu_numb) {
  Forms().unload<frm_Fiscal_Document_In_Maint>();
  frm_Fiscal_Document_In_Maint& f = Forms().get<frm_Fiscal_Document_In_Maint>();
  f.Load();
  f.txtPedido_Compra.SetText(buyo_docu_numb);
  f.dtrPeriodo.SetStartDate(std::nullopt);
  f.RefreshGrid();
  f.Show();
}

void open_inbound_documents_of_supplier(const std::string& dist_pkey,
                                        const std::string& trade_name) {
  Forms().unload<frm_Fiscal_Document_In_Maint>();
  frm_Fiscal_Document_In_Maint& f = Forms().get<frm_Fiscal_Document_In_Maint>();
  f.Load();
  f.optFornecedor.SetValue(true);
  f.perEmitente.AddEntry(dist_pkey, trade_name);
  f.dtrPeriodo.SetStartDate(std::nullopt);
  f.RefreshGrid();
  f.Show();
}

}  // namespace purchasing::inbound
