/*
 * Ties the menu's command names to the production screens by adding one small function per command
 * to the registry. Nothing opens while the commands are registered; a window is fetched from the
 * form registry, or a show function is called, only when its command runs. Consoles and registers
 * are shown modelessly on a shared instance, whereas the deviation complement and the reservations
 * run modally on an instance unloaded before and after use.
 */
#include "production/screens/production_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "forms/screens/search/Cls_Search.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/form_registry.h"
#include "production/screens/appointments/frmApontamentos_Lote.h"
#include "production/screens/appointments/frmOP_Apont_Report.h"
#include "production/screens/confection/frmProduct_Compose.h"
#include "production/screens/confection/frmProduct_Compose_In.h"
#include "production/screens/confection/frmProduct_Mount.h"
#include "production/screens/confection/frmProduct_Mount_In.h"
#include "production/screens/console/frmOP_Maintenance.h"
#include "production/screens/industrialization/frmIndustrialization_Group_Main.h"
#include "production/screens/industrialization/frmIndustrialization_Maint.h"
#include "production/screens/orders/frmOP_open.h"
#include "production/screens/programming/frmOP_Complemento_Desvio.h"
#include "production/screens/quality_reports/frmCad_Nao_Conformidades.h"
#include "production/screens/quality_reports/frmRQD_Maintenance.h"
#include "production/screens/registers/frmCad_Production_Order_Status.h"
#include "production/screens/registers/frmCad_Production_Order_Type.h"
#include "production/screens/reservation/frmEmpenhos.h"

namespace production {

// The lambdas capture nothing, so they stay valid after this function returns and hold no
// reference to the registry. The command names are the link to the callers: a changed name leaves
// its caller without a match.
void add_production_commands(shell::CommandRegistry& registry) {
  // The non-conformities register and the quality reports console: one modeless instance each.
  registry.add("CALL_Cadastro_NaoConf", [] { Forms().get<frmCad_Nao_Conformidades>().Show(); });
  registry.add("CALL_Qualidade_RQD", [] { Forms().get<frmRQD_Maintenance>().Show(); });
  // The industrialization groups and processes consoles: one modeless instance each.
  registry.add("CALL_Vendas_Grp_Industrializacoes",
               [] { Forms().get<frmIndustrialization_Group_Main>().Show(); });
  registry.add("CALL_Vendas_Industrializacoes",
               [] { Forms().get<frmIndustrialization_Maint>().Show(); });
  registry.add("CALL_Estoque_Confeccao", [] { confection::show_confection(); });
  registry.add("CALL_Estoque_Montagem", [] { confection::show_assembly(); });
  registry.add("CALL_Estoque_Entrada_Confeccao", [] { confection::show_confection_entry(); });
  registry.add("CALL_Estoque_Entrada_Montagem", [] { confection::show_assembly_entry(); });
  // The form's setup is left to show_new_production_order, so this command passes it nothing.
  registry.add("CALL_Producao_OP_Nova", [] { show_new_production_order(); });
  // The production order console is a shared instance shown without modality.
  registry.add("CALL_Producao_OP", [] { Forms().get<frmOP_Maintenance>().Show(); });
  // The batch appointments are a shared instance shown without modality.
  registry.add("CALL_Producao_Apontamentos", [] { Forms().get<frmApontamentos_Lote>().Show(); });
  registry.add("CALL_Rpt_Apontamentos", [] { Forms().get<frmOP_Apont_Report>().Show(); });
  registry.add("CALL_Producao_Complemento_Desvio", [] {
    // The first unload drops an instance left from before, so the dialog starts empty; the last
    // one releases it once ShowModal returns.
    Forms().unload<frmOP_Complemento_Desvio>();
    Forms().get<frmOP_Complemento_Desvio>().ShowModal();
    Forms().unload<frmOP_Complemento_Desvio>();
  });
  // The two registers are shared instances shown without modality.
  registry.add("CALL_Cadastro_Tipo_OP", [] { Forms().get<frmCad_Production_Order_Type>().Show(); });
  registry.add("CALL_Cadastro_Status_OP",
               [] { Forms().get<frmCad_Production_Order_Status>().Show(); });
  registry.add("CALL_Producao_Empenhos", [] {
    // The holder is declared in the lambda's own scope, so it outlives the search window and the
    // later reads of ProductKey().
    Cls_Search holder;
    Cls_Search_Product& search = holder.Of<Cls_Search_Product>();
    // The search starts on the description but returns the key, which is what the reservations
    // window takes.
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    // A search given up, or one that ends without a product key, opens no window and leaves a
    // loaded reservations window alone.
    if (!search.ShowSearch(false, false, false, false) || search.ProductKey().empty()) return;
    Forms().unload<frmEmpenhos>();
    frmEmpenhos& window = Forms().get<frmEmpenhos>();
    // The product must be set before ShowModal, which does not return until the window closes.
    window.Prod_Pkey(search.ProductKey());
    window.ShowModal();
    Forms().unload<frmEmpenhos>();
  });
}

}  // namespace production
