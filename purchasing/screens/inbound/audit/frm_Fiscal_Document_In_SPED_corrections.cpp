// The corrections of the audit screen that are written at once: the movement type of items,
// the emitter, the product and emitter cards, and the supplier's NF-e XML.
#include <filesystem>

#include "core/data/marn_generic_error.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/search/Cls_Search_Customer.h"
#include "forms/screens/search/Cls_Search_Distributor.h"
#include "forms/screens/search/Cls_Search_Generic.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/vb/strings.h"
#include "products/screens/form/product_form_commands.h"
#include "purchasing/inbound/audit/audit_corrections.h"
#include "purchasing/screens/inbound/audit/frm_Fiscal_Document_In_SPED.h"
#include "purchasing/screens/inbound/inbound_xml.h"
#include "registers/screens/customer/frmCustomer.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "security/rights/record_rights.h"

namespace purchasing::audit {

namespace {

bool ask(const char* text) {
  return ui::MsgBox(text, ui::vbYesNo | ui::vbQuestion, core::kAppTitle) == ui::vbYes;
}

// Turns a correction's result into go or stop: anything but Done shows the no-rights message and
// returns false, so callers leave before they touch the fields or the grid.
bool corrected(CorrectionResult r) {
  if (r == CorrectionResult::Done) return true;
  ui::MsgBox(kNoAuditRightText, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
  return false;
}

}  // namespace

std::string frm_Fiscal_Document_In_SPED::current_item() const {
  auto& grid = const_cast<ui::ReportControl&>(rptImpostos);
  if (grid.SelectedRows().Count() == 0) return "";
  const ui::ReportRecord* record = grid.SelectedRows().Row(0).Record();
  // The selection can hold a record the grid no longer owns. The index is tested first so that the
  // lookup stays in range, then the addresses are compared, because the same position may by now
  // belong to another record.
  if (record == nullptr || record->Index() >= grid.Records().Count() ||
      &grid.Records().Record(record->Index()) != record)
    return "";
  return record->Item(kFiitPkey).Value().text_or_empty();
}

// Stores the new movement type and CFOP first and brings the screen in line afterwards, so a
// refusal or an exception in the store leaves the grid as it was.
void frm_Fiscal_Document_In_SPED::cmdAlterar_Click() {
  // Read before the search opens, so the target row stays fixed whatever happens to the selection
  // in the meantime.
  const std::string current = current_item();
  Cls_Search_Generic search;
  search.Table = "moviment_type";
  search.SearchField = "moty_desc";
  search.ReturnField = "moty_pkey";
  search.WHEREClause = "moty_tipo = 'E' AND moty_stat = 0";
  if (!search.ShowSearch("", false) || search.GenericPkey().empty()) return;
  const std::optional<MovementChoice> movement = read_movement(search.GenericPkey());
  if (!movement) return;
  // The same rule as the recalculation's, so that what is stored is what the screen shows.
  const std::string cfop = cfop_for(*movement, sUF_Emitente, Session().BranchState);
  if (!ask("Confirma alteração do movimento?")) return;
  // Marks win over the selection: with rows A and B marked and C selected, A and B change and C
  // does not. Without marks only the selected row changes.
  const bool marked = Existe_Item_Marcado();
  std::vector<std::string> items;
  ui::ReportRecords& records = rptImpostos.Records();
  for (int r = 0; r < records.Count(); ++r) {
    ui::ReportRecord& record = records.Record(r);
    const std::string key = record.Item(kFiitPkey).Value().text_or_empty();
    if (marked ? record.Item(kMark).Checked() : key == current) items.push_back(key);
  }
  // With nothing marked and nothing selected, the current key is empty and matches no row that has
  // a key, so the list ends up empty and nothing is written.
  if (items.empty()) return;
  try {
    ui::BusyPointer busy;
    if (!corrected(change_movement(sFiin_Pkey, items, *movement, cfop))) return;
  } catch (...) {
    Marn_Generic::HandleError(true, false, "frm_Fiscal_Document_In_SPED.cmdAlterar_Click()");
    return;
  }
  // Several rows are refreshed by loading the document again; a single row is patched in place,
  // without a reload.
  if (marked) {
    VoqLoad(sFiin_Pkey);
  } else {
    for (int r = 0; r < records.Count(); ++r) {
      ui::ReportRecord& record = records.Record(r);
      if (record.Item(kFiitPkey).Value().text_or_empty() != current) continue;
      const std::string shown = movement->code + " - " + movement->desc;
      // Value and caption are set together so that the cell's data and its displayed text agree;
      // code 12 with description Compra gives "12 - Compra" in both.
      record.Item(kMovimento).SetValue(vb::Variant(shown));
      record.Item(kMovimento).SetCaption(shown);
      record.Item(kCfop).SetValue(vb::Variant(cfop));
      record.Item(kCfop).SetCaption(cfop);
    }
  }
  // Has to follow the grid update, since it works from the movement type. Totals and validation
  // come last because they depend on the recalculated amounts.
  Recalcular_Tributos(true, true, true, true);
  rptImpostos.Populate();
  Calcula_Totais();
  Validar_Nota();
}

// Replaces the emitter with another of the same kind: a customer by a customer, a supplier by a
// supplier. A customer key is looked at first; with neither key set, nothing happens after the
// confirmation.
void frm_Fiscal_Document_In_SPED::cmdAlterarEmitente_Click() {
  if (!ask("ATENÇÃO! Confirma alteração do emitente?")) return;
  try {
    if (!sCust_Pkey.empty()) {
      Cls_Search_Customer search;
      if (!search.ShowSearch(false) || vb::Trim(search.CustomerKey()).empty()) return;
      const std::string key = vb::Trim(search.CustomerKey());
      if (!corrected(change_customer(sFiin_Pkey, key))) return;
      // The member follows the store, so a refused change keeps the old key, name and address on
      // screen.
      sCust_Pkey = key;
      panEmitente.SetCaption(party_name(key, false));
      Carrega_Endereco_Emitente(key, "");
    } else if (!sDist_Pkey.empty()) {
      Cls_Search_Distributor search;
      if (!search.ShowSearch() || vb::Trim(search.DistributorKey()).empty()) return;
      const std::string key = vb::Trim(search.DistributorKey());
      if (!corrected(change_supplier(sFiin_Pkey, key))) return;
      sDist_Pkey = key;
      panEmitente.SetCaption(party_name(key, true));
      Carrega_Endereco_Emitente("", key);
    }
  } catch (...) {
    Marn_Generic::HandleError(true, false,
                              "frm_Fiscal_Document_In_SPED.cmdAlterarEmitente_Click()");
  }
}

void frm_Fiscal_Document_In_SPED::cmdDet_Produto_Click() {
  const std::string product = item_product(current_item());
  // No selected row, or an item without a product, ends here and no card opens.
  if (product.empty()) return;
  products::show_product_card(product);
}

void frm_Fiscal_Document_In_SPED::cmdDetalhes_Click() {
  if (!sCust_Pkey.empty()) {
    auto card = std::make_unique<registers::frmCustomer>();
    card->Load();
    card->VoqLoad(sCust_Pkey);
    card->ShowModal();
    // Closing the card may already have unloaded it, hence the test before unloading.
    if (card->loaded()) card->Unload();
    // Read again because the address may have been edited while the modal card was open.
    Carrega_Endereco_Emitente(sCust_Pkey, "");
  } else if (!sDist_Pkey.empty()) {
    auto card = std::make_unique<registers::frmDistributor>();
    card->Load();
    card->VoqLoad(sDist_Pkey);
    card->ShowModal();
    if (card->loaded()) card->Unload();
    Carrega_Endereco_Emitente("", sDist_Pkey);
  }
}

void frm_Fiscal_Document_In_SPED::cmdNFE_ImportXML_Click() {
  // The right is tested before the file dialog, so a user without it never gets to choose a file.
  if (!security::holds_record_right(kInboundForm, security::RecordChange::Edit)) {
    ui::MsgBox(kNoAuditRightText, ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return;
  }
  CommonDialog.SetFilter("Arquivos XML de NF-e (*.xml)|*.xml");
  CommonDialog.SetDialogTitle("Selecione a Nota Eletrônica correspondente...");
  CommonDialog.SetFileName("");
  if (!CommonDialog.ShowOpen() || CommonDialog.FileName().empty()) return;
  const std::string path = inbound::with_xml_extension(CommonDialog.FileName());
  const std::string name =
      inbound::with_xml_extension(std::filesystem::path(CommonDialog.FileName()).filename());
  // Attached only once its signature, chain, key and the authority's situation prove it.
  const std::optional<inbound::InboundXml> xml = inbound::attach_inbound_xml(
      path, name, false, sFiin_Pkey, panNumero.Caption(), vb::Currency::from_double(dValor_Nota));
  // Without a result the fields below keep what they showed before.
  if (!xml) return;
  const std::string& protocol = xml->protocolo;
  const std::string& key = xml->chave_acesso;
  ui::MsgBox("A NF-e foi anexada com sucesso.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  panNFE_XML_File.SetCaption(name);
  // The caption shows only the file name; the tag keeps the full path.
  panNFE_XML_File.SetTag(path);
  txtNFE_Chave_Acesso.SetText(key);
  // The key now comes from the attached XML, so it is locked against typing that would make the
  // two differ.
  txtNFE_Chave_Acesso.SetLocked(true);
  txtNFE_Protocolo.SetText(protocol);
}

}  // namespace purchasing::audit
