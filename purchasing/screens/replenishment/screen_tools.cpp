/*
 * Carries out the toolbar and grid work that the replenishment screens have in common. The
 * functions keep no state of their own: each works on the controls, dialogs and keys its caller
 * passes in, and the product type look-up reads through the session's connection. A screen builds
 * its toolbar from a table of buttons, each carrying a text key, and run_product_command turns
 * such a key into an action on a product. The grid helpers export or print whatever report control
 * they are given.
 */
#include "purchasing/screens/replenishment/screen_tools.h"

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/screens/grids/grid_print.h"
#include "core/screens/reports/Cls_CodeJock.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/command_bars.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/image_list.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/report_control.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/task_dialog.h"
#include "products/screens/form/frmProduct_New.h"
#include "purchasing/production_link.h"
#include "purchasing/replenishment/need_screen_store.h"
#include "purchasing/screens/buy_orders/browse/buy_order_browse_commands.h"
#include "stock/queries/kardex_screen_hook.h"

namespace purchasing::replenishment::tools {

// The result tells whether the key was recognised, not whether a window opened: "KARDEX" with an
// empty product does nothing and still gives true, so the caller need not look further for a
// handler.
bool run_product_command(const std::string& key, const std::string& product) {
  if (key == "DETALHES") {
    products::frmProduct_New& card = Forms().get<products::frmProduct_New>();
    card.Load();
    if (!product.empty()) card.VoqLoad(product);
    card.ShowModal();
    // The card comes from the shared form registry, so it is unloaded once the modal call returns;
    // the next "DETALHES" then does not start from the product shown here.
    Forms().unload<products::frmProduct_New>();
  } else if (key == "EMPENHOS") {
    if (product.empty()) return true;
    production_screens().reservations(product);
  } else if (key == "PEDIDO_COMPRA") {
    if (!product.empty()) open_orders_of_product(product, true);
  } else if (key == "KARDEX") {
    if (!product.empty()) stock::open_kardex(product);
  } else {
    return false;
  }
  return true;
}

void resolve_product_type(ui::PersistCombo& picker, std::string& key, bool& found, int mode) {
  // Cleared first, so that leaving early on a cancelled search reports nothing found. In that case
  // the key and the picker keep what they held.
  found = false;
  db::Connection& conn = Session().Connection();
  if (mode == ui::kLookupSearch) {
    Cls_Search_Generic search;
    search.Table = "Product_Type";
    search.SearchField = "tipr_desc";
    search.ReturnField = "tipr_code";
    if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
    key = search.GenericPkey();
    // The type is read again by its key, so code and description come from the same record. If no
    // record answers, both are emptied, though the key stays set.
    const auto type = screen::product_type(conn, key);
    picker.SetCode(type ? type->code : std::string());
    picker.SetDescription(type ? type->description : std::string());
  } else {
    // A typed "12" becomes "00012" in both the key and the picker, even when no such type exists;
    // only the description and the found flag show the miss.
    key = Voq_Proc::ZeroFill(picker.Code(), 5);
    picker.SetCode(key);
    const auto type = screen::product_type(conn, key);
    picker.SetDescription(type ? type->description : std::string());
  }
  // The description decides in both modes, so a type stored with an empty description counts as
  // not found.
  found = !picker.Description().empty();
}

void export_csv(ui::CommonDialog& dialog, ui::TaskDialog& task, ui::ReportControl& grid) {
  dialog.SetDialogTitle("Indique o local para salvar o arquivo...");
  dialog.SetFilter("Arquivo de Valores Separados por Vírgulas|*.csv");
  // An empty name or title after ShowSave is taken as a cancelled dialog, so the name is cleared
  // beforehand to keep an earlier export's file from passing for a new choice.
  dialog.SetFileName("");
  dialog.ShowSave();
  std::string path = dialog.FileName();
  if (dialog.FileTitle().empty() || path.empty()) return;
  ui::BusyPointer busy;
  if (Cls_CodeJock().ExportCSV(grid, path))
    Voq_Proc::ShowTaskDialog(&task, "Exportação Concluída!",
                             "O arquivo CSV foi gerado com sucesso!", "", core::kAppTitle,
                             Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                             Voq_Proc::kTaskIconInformation, Voq_Proc::kTaskIconInformation);
}

void preview(ui::ReportControl& grid, const std::string& title, const std::string& caption,
             bool hide_mark) {
  // The count check keeps Column(0) from being asked of a grid without columns. The column is made
  // visible again afterwards whatever its state was, so pass hide_mark only for a grid that
  // normally shows it.
  const bool has_mark = hide_mark && grid.Columns().Count() > 0;
  if (has_mark) grid.Columns().Column(0).SetVisible(false);
  grid_print::GridPrintOptions options;
  options.title = title;
  options.landscape = true;
  options.preview_caption = caption;
  try {
    grid_print::print_grid(grid, options);
  } catch (...) {
    if (has_mark) grid.Columns().Column(0).SetVisible(true);
    throw;
  }
  if (has_mark) grid.Columns().Column(0).SetVisible(true);
}

void build_toolbar(ui::CommandBars& bars, ui::ImageList& images,
                   std::span<const ToolbarButton> buttons) {
  // Starting from an empty set lets the toolbar be built again without doubling its buttons.
  bars.DeleteAll();
  bars.SetIcons(&images);
  ui::CommandBar& bar = bars.Add("Necessidade", ui::xtpBarTop);
  bar.SetIconSize(32, 32);
  bar.SetShowTextBelowIcons(true);
  for (const ToolbarButton& b : buttons) {
    ui::CommandBarControl& c = bar.Controls().Add(ui::xtpControlButton, b.id, b.caption);
    c.SetParameter(b.key);
    // The icon is resolved by name at this moment, so the image list must be filled before the
    // toolbar is built.
    c.SetIconId(images.IndexOf(b.image));
    c.SetStyle(ui::xtpButtonIconAndCaption);
    c.SetBeginGroup(b.group);
    c.SetVisible(b.visible);
  }
}

// Only an explicit Yes goes on; any other result of the dialog counts as a refusal.
bool confirm_processing(ui::TaskDialog& task) {
  return Voq_Proc::ShowTaskDialog(&task, "Necessidade de Reposição",
                                  "Confirma processamento que apura a necessidade de reposição?\n\n"
                                  "ATENÇÃO: Aguarde, essa operação pode levar vários minutos...",
                                  "", core::kAppTitle, Voq_Proc::kTaskDialogFooter,
                                  Voq_Proc::kTaskYesNo, Voq_Proc::kTaskIconWarning,
                                  Voq_Proc::kTaskIconInformation) == Voq_Proc::kTaskYes;
}

void show_count(ui::StatusBar& status, int count) {
  // A panel is added only when the bar has none, so repeated calls rewrite the same text. Panels
  // are numbered from 1.
  if (status.PanelCount() == 0) status.AddPanel();
  status.Panel(1).SetText(std::to_string(count) + " registros...");
}

}  // namespace purchasing::replenishment::tools
