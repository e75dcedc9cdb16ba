/*
 * Connects the code, label and equipment screens to their callers: some openers are registered as
 * commands, two are installed as callbacks of the product card, and the unit-mask dialog is called
 * directly. The two modal dialogs opened here share one cycle: unload a leftover instance, take a
 * new one, set its inputs, load, show, read the answer and unload. Without success the optional
 * stays empty, so a caller has to test it before use.
 */
#include "products/screens/codes/code_commands.h"

#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "platform/ui/form_registry.h"
#include "products/form/product_card_hooks.h"
#include "products/screens/attributes/frmProduct_Inteligent_Code.h"
#include "products/screens/codes/frmPadroesCodigo.h"
#include "products/screens/codes/frmProduct_Configuracao_Grade.h"
#include "products/screens/codes/frmUnit_Mask.h"
#include "products/screens/descriptions/frmProduct_Composicao_Descricao.h"
#include "products/screens/equipment/frmEquipment_Prod_Cust.h"
#include "products/screens/labels/frmEtiquetas_New.h"

namespace products::codes {

void add_product_code_commands(shell::CommandRegistry& registry) {
  registry.add("CALL_Estoque_Etiquetas", [] { labels::show_label_form(); });
  registry.add("CALL_Estoque_Codigo_Inteligente",
               [] { attributes::show_intelligent_code_editor(); });
  registry.add("CALL_Cadastro_Padroes_Codigo", [] { show_code_patterns(); });
  registry.add("CALL_Crm_Equipamentos", [] { equipment::show_equipment_links(); });
}

std::optional<UnitMaskAnswer> show_unit_mask(const std::string& current_key,
                                             const std::string& origin_unit,
                                             const std::string& item_key,
                                             const std::string& item_table, bool can_save) {
  // Dropping any earlier instance first keeps an old answer or old inputs out of this run.
  Forms().unload<frmUnit_Mask>();
  frmUnit_Mask& dialog = Forms().renew<frmUnit_Mask>();
  // The inputs go in before Load, so they are already there when the form's load code runs.
  dialog.CurrentKey = current_key;
  dialog.UnidadeOrigem = origin_unit;
  dialog.ItenPkey = item_key;
  dialog.ItenTable = item_table;
  dialog.Load();
  dialog.cmdSalvar.SetVisible(can_save);
  dialog.ShowModal();
  std::optional<UnitMaskAnswer> out;
  // The answer is copied out before the unload below, because it lives in the dialog's own fields
  // and controls.
  if (dialog.Success()) out = UnitMaskAnswer{dialog.CurrentKey, dialog.chkUsarMascara.Value() == 1};
  Forms().unload<frmUnit_Mask>();
  return out;
}

void install_grade_register() {
  product_card::install_grade_register([] { show_grade_register(); });
}

void install_description_composer() {
  // Only the callback is handed over here; the composer is created when the product card calls it.
  product_card::install_description_composer(
      []() -> std::optional<product_card::ComposedDescription> {
        using descriptions::frmProduct_Composicao_Descricao;
        Forms().unload<frmProduct_Composicao_Descricao>();
        frmProduct_Composicao_Descricao& composer =
            Forms().renew<frmProduct_Composicao_Descricao>();
        composer.Origem(1);
        composer.Load();
        composer.ShowModal();
        std::optional<product_card::ComposedDescription> out;
        if (composer.Success()) {
          out = product_card::ComposedDescription{composer.txtDescricao.Text(),
                                                  composer.txtApelido.Text(),
                                                  composer.txtDescricao_Tecnica.Text()};
        }
        Forms().unload<frmProduct_Composicao_Descricao>();
        return out;
      });
}

}  // namespace products::codes
