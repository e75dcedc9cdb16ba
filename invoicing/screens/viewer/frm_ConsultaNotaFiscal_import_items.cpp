// The viewer's import of items from another source: the items and quantities chosen in the
// reference dialog are taxed one by one under the movement type the user picks and inserted
// with keys from the core's numbering, and the header is summed again from all items, in one
// transaction asked for after every choice. A document whose movement type moves stock then
// offers the forced stock posting.
#include <fmt/format.h>

#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_transaction.h"
#include "core/numbering/numbering.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "fiscal/item_tax/Cls_NotaFiscal_Item.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/frm_ConsultaNotaFiscal_dialogs.h"
#include "invoicing/viewer/item_edit_store.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {
namespace {

namespace is = item_store;
constexpr const char* kImportSource = "frm_ConsultaNotaFiscal.cmdReferenciar_Click()";

// The movement type the new items are issued under, or "" when the choice was cancelled.
std::string choose_movement_type(const std::string& kind) {
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& dialog = Forms().get<frmGeneric_Combo>();
  dialog.SetCaption("Tipo de Movimento");
  dialog.panMessage.SetCaption("Selecione o tipo de movimento utilizado na operação.");
  for (const auto& [text, key] : is::import_movement_types(kind))
    ui::add_keyed(dialog.cboGeneric, text, key);
  dialog.ShowModal();
  const std::string key = dialog.Sucess() ? vb::Trim(ui::selected_key(dialog.cboGeneric)) : "";
  Forms().unload<frmGeneric_Combo>();
  return key;
}

}  // namespace

void frm_ConsultaNotaFiscal::cmdReferenciar_Click() {
  if (key_.empty()) return;
  if (!viewer_dialogs().reference_items)
    return void(ui::MsgBox("Este recurso ainda não está disponível nesta versão.",
                           ui::vbOKOnly | ui::vbExclamation, core::kAppTitle));
  const std::string customer = Session().CompanyCode + perCliente.Code();
  const bool final_consumer = !optFornecedor.Value() && is::customer_final_consumer(customer);
  const is::ImportContext context = is::import_context(key_);
  const std::optional<std::vector<ReferencedItem>> chosen = viewer_dialogs().reference_items();
  if (!chosen) return;
  const std::string moty = choose_movement_type(context.moty_kind);
  if (moty.empty()) return;
  try {
    Marn_Generic::TransactionScope tx(kImportSource);
    db::Connection& conn = Session().Connection();
    for (const ReferencedItem& source : *chosen) {
      if (source.quantity <= is::Money()) continue;
      fiscal::Cls_NotaFiscal model;
      model.Moty_Pkey(moty);
      model.Estado_Destino(cboEstado.Text());
      model.Pais_Destino(vb::Trim(txtPais.Text()));
      auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(model.Item_Document());
      item->Prod_Pkey(source.product);
      item->ICMS_Aliquota(source.icms_rate);
      item->ICMS_BaseCalculo_Aliquota(is::Money::from_units(100));
      item->IPI_Aliquota(source.ipi_rate);
      item->ISS_Aliquota(is::Money());
      // Taxed on the quantity as typed; stored with two decimals.
      item->Quantidade(source.quantity);
      item->Unitario(source.unit_price.to_double());
      item->Situacao_Tributaria_A("");
      item->Situacao_Tributaria_B("");
      model.Add_Item(item);
      model.CalculateBuffer(true, final_consumer, customer, is::Money(), true, context.site);
      fiscal::Cls_NotaFiscal_Item& c = *model.Item(1);
      is::ImportedItem row;
      // One key at a time, each inserted before the next is asked for.
      row.fiot_pkey =
          fmt::format("##{:032d}", core::next_number(conn, {.table = "Fiscal_Document_Out_Item",
                                                            .column = "fiot_pkey",
                                                            .kind = core::NumberColumn::DigitText,
                                                            .key_prefix = "##"}));
      row.product = source.product;
      row.moty = moty;
      row.qty = is::cut2(source.quantity);
      row.unit_price = is::cut2(source.unit_price);
      row.cfop = c.CFOP();
      row.icms_rate = c.ICMS_Aliquota();
      row.icms_redu = is::Money::from_units(100) - c.ICMS_BaseCalculo_Aliquota();
      row.ipi_rate = c.IPI_Aliquota();
      row.iss_rate = c.ISS_Aliquota();
      row.pis_rate = c.PIS_Aliquota();
      row.cofins_rate = c.COFINS_Aliquota();
      row.icms_base = c.ICMS_Valor_Base();
      row.icms = c.ICMS_Valor();
      row.ipi = c.IPI_Valor();
      row.pis_base = c.PIS_Valor_Base();
      row.pis = c.PIS_Valor();
      row.cofins_base = c.COFINS_Valor_Base();
      row.cofins = c.COFINS_Valor();
      row.iva = c.IVA_Aliquota();
      row.st_base = c.ICMS_Valor_Base_Subst_Tributaria();
      row.st = c.ICMS_Valor_Subst_Tributaria();
      row.cst_a = c.Situacao_Tributaria_A();
      row.cst_b = c.Situacao_Tributaria_B();
      row.csosn = c.CSOSN();
      row.cst_ipi = c.CST_IPI();
      row.cst_pis = c.CST_PIS();
      row.cst_cofins = c.CST_COFINS();
      is::insert_imported_item(key_, row);
    }
    const is::ItemSums sums = is::item_sums(key_);
    is::write_header_sums(key_, sums);
    is::write_total_from_columns(key_, is::Money());
    tx.commit();
  } catch (const std::exception&) {
    Marn_Generic::HandleError(true, true, kImportSource);
    return;
  }
  CarregaNotaFiscal(key_);
  if (context.moves_stock) cmdForcarEstoque_Click();
}

}  // namespace invoicing::viewer
