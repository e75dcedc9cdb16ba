// Registering products from the NF-e's items: one item through the product card (its save
// stores the issuer's code of the product), one item as a disposable product, or every
// unlinked item at once through the automatic registration, after which the NF-e is loaded
// again and the rows linked in the grid only keep their links.
#include <map>

#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/strings.h"
#include "products/screens/form/frmProduct_New.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML.h"
#include "purchasing/screens/inbound/xml_import/frm_Fiscal_Document_In_XML_Cad_Prod.h"
#include "sales/screens/direct_sale/Cls_Product_DirectSell.h"

namespace purchasing::xml_import {
namespace {

void warn(const std::string& text) {
  ui::MsgBox(text, ui::vbExclamation + ui::vbOKOnly, core::kAppTitle);
}

std::string text(const ui::ReportRecord& r, int column) {
  return r.Item(column).Value().text_or_empty();
}

}  // namespace

// Both single-item commands end here, while the automatic registration writes the same cells
// itself because it also has the movement type to bring back. The caller still has to populate the
// grid for the new values to show.
void frm_Fiscal_Document_In_XML::link_row(ui::ReportRecord& r, const store::ProductBrief& p) {
  r.Item(col::prod_pkey).SetValue(p.key);
  r.Item(col::Codigo_Sistema).SetValue(p.code);
  r.Item(col::Descricao_Sistema).SetValue(p.description);
  set_checked(r);
}

// Returns null after telling the user why, so callers just stop. Only the first selected row
// counts, and a group heading is refused like an empty selection because it stands for no item. A
// product key of blanks only counts as unlinked.
ui::ReportRecord* frm_Fiscal_Document_In_XML::item_to_register() {
  ui::ReportSelectedRows& selected = rptItens.SelectedRows();
  ui::ReportRecord* r =
      selected.Count() > 0 && !selected.Row(0).GroupRow() ? selected.Row(0).Record() : nullptr;
  if (!r) {
    warn("Selecione o item a ser cadastrado primeiro.");
    return nullptr;
  }
  if (!vb::Trim(text(*r, col::prod_pkey)).empty()) {
    warn(
        "O item selecionado já está vinculado a um produto do sistema. Se estiver vinculado a um "
        "produto errado, primeiro desvincule-o para então chamar a função de cadastro.");
    return nullptr;
  }
  return r;
}

// The card reports nothing back here: after it closes, the link is found by looking up the
// issuer's product code again. If that lookup finds no product, the row stays unlinked.
void frm_Fiscal_Document_In_XML::cmdCadastrar_Click() {
  if (!issuer_check()) return;
  ui::ReportRecord* r = item_to_register();
  if (!r) return;
  db::Connection& conn = Session().Connection();
  // The item may have no staged row; the card then opens without prefilled fields and the row is
  // not linked afterwards.
  const auto staged = store::staged_item(conn, r->Item(col::prod_id).Value().to_long());
  // Unloaded first so that the card doesn't open with what an earlier use left in it.
  Forms().unload<products::frmProduct_New>();
  products::frmProduct_New& card = Forms().get<products::frmProduct_New>();
  card.Load();
  card.VoqNew();
  if (staged) {
    card.optNatureza_Produto.SetValue(true);
    card.txtCodigo_GTIN.SetText(staged->cEAN);
    card.txtDescricao.SetText(staged->xProd);
    card.txtFantasia.SetText(vb::Left(staged->xProd, 80));
    Voq_Proc::SetMaskText(card.mskNCM, staged->NCM);
    ui::CodeDescription& party = modo_ == 1 ? card.perFornecedor : card.perCliente;
    // Mid counts from 1, so the first two characters of the issuer's key are dropped: "AB000123"
    // would give "000123". The lookup is raised by hand, before the Add handler below runs, so
    // that the party is set together with its code.
    party.SetCode(vb::Mid(issuer_key(), 3));
    party.RaiseLookup(ui::kLookupCode);
    if (modo_ == 1) {
      card.txtMascara_Fornecedor_Codigo.SetText(staged->cProd);
      card.cmdMascara_Fornecedor_Add_Click();
    } else {
      card.txtMascara_Cliente_Codigo.SetText(staged->cProd);
      card.cmdMascara_Cliente_Add_Click();
    }
  }
  card.ShowModal();
  // Uses the same issuer and product code that were put on the card, and needs the staged row for
  // that code.
  if (staged)
    if (const auto p =
            store::product_by_reference(conn, issuer_kind(), issuer_key(), staged->cProd))
      link_row(*r, *p);
  rptItens.Populate();
}

// The setting is tested before a row is even looked for, so a blocked user gets that message
// first. Without a staged row, the description and NCM are passed empty.
void frm_Fiscal_Document_In_XML::cmdCadastrar_Descartavel_Click() {
  if (!issuer_check()) return;
  if (vb::Trim(Marn_Generic::GetSetting("FIIN_NO_F6")) == "1")
    return warn(
        "Acesso Negado.\r\n\r\nO uso de produtos descartáveis na entrada de documentos está "
        "bloqueada de acordo com as configurações atuais.");
  ui::ReportRecord* r = item_to_register();
  if (!r) return;
  db::Connection& conn = Session().Connection();
  const auto staged = store::staged_item(conn, r->Item(col::prod_id).Value().to_long());
  sales::direct_sale::Cls_Product_DirectSell direct;
  std::string key;
  direct.Create(true, key, staged ? staged->xProd : std::string(),
                staged ? staged->NCM : std::string());
  // The product is read back from the store by its new key, so the row shows the stored code and
  // description.
  if (direct.Sucess())
    if (const auto p = store::product(conn, direct.CurrentKey())) link_row(*r, *p);
  rptItens.Populate();
}

void frm_Fiscal_Document_In_XML::cmdCadastrar_Automatico_Click() {
  if (!issuer_check()) return;
  // The third value tells the dialog whether the row already has a product.
  std::vector<frm_Fiscal_Document_In_XML_Cad_Prod::Item> items;
  for (ui::ReportRecord* r : item_records())
    items.push_back({r->Item(col::prod_id).Value().to_long(), text(*r, col::Codigo_Forn),
                     !vb::Trim(text(*r, col::prod_pkey)).empty()});
  Forms().unload<frm_Fiscal_Document_In_XML_Cad_Prod>();
  auto& dialog = Forms().get<frm_Fiscal_Document_In_XML_Cad_Prod>();
  dialog.Load();
  dialog.set_Dist_Pkey(dist_pkey_);
  dialog.set_Cust_Pkey(cust_pkey_);
  dialog.set_Items(std::move(items), chkIgnorar_Zeros_Referencia.Value() == 1);
  dialog.ShowModal();
  // Read before the unload, after which the dialog reference must not be used.
  const bool registered = dialog.Success();
  Forms().unload<frm_Fiscal_Document_In_XML_Cad_Prod>();
  if (!registered) return;
  // The rows linked in the grid only (a disposable product, an equal code) would lose their
  // link with the reload: each keeps it unless the reload links the row itself.
  struct GridLink {
    std::string product, code, description, checked, moty, moty_text;
  };
  // Keyed by the item's id, so a link can find its row again without relying on record pointers
  // across the reload.
  std::map<std::int64_t, GridLink> links;
  for (ui::ReportRecord* r : item_records())
    if (!vb::Trim(text(*r, col::prod_pkey)).empty())
      links[r->Item(col::prod_id).Value().to_long()] = {
          text(*r, col::prod_pkey),         text(*r, col::Codigo_Sistema),
          text(*r, col::Descricao_Sistema), text(*r, col::Conferido),
          text(*r, col::Tipo_Movimento),    r->Item(col::Tipo_Movimento).Caption()};
  // A copy, so the argument stays the same even if the load writes ide_id_ while it runs.
  const std::string fiscal_id = ide_id_;
  Load_Staged_NFe(fiscal_id);
  for (ui::ReportRecord* r : item_records()) {
    const auto kept = links.find(r->Item(col::prod_id).Value().to_long());
    // A link made by the reload wins: if item 7 was linked to X in the grid and comes back linked
    // to Y, it keeps Y.
    if (kept == links.end() || !vb::Trim(text(*r, col::prod_pkey)).empty()) continue;
    r->Item(col::prod_pkey).SetValue(kept->second.product);
    r->Item(col::Codigo_Sistema).SetValue(kept->second.code);
    r->Item(col::Descricao_Sistema).SetValue(kept->second.description);
    // An empty movement type is not written back, so whatever the reload set there stays.
    if (!kept->second.moty.empty()) {
      r->Item(col::Tipo_Movimento).SetValue(kept->second.moty);
      r->Item(col::Tipo_Movimento).SetCaption(kept->second.moty_text);
    }
    // A link that was not yet marked as checked gets the yellow icon, so the restore doesn't
    // confirm it on the user's behalf.
    if (kept->second.checked.empty())
      set_icon(*r, "Amarelo");
    else
      set_checked(*r);
  }
  rptItens.Populate();
}

}  // namespace purchasing::xml_import
